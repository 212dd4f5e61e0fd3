#pragma once
// The X-ray's confirmation: its button closes the panel and spends one
// X-ray; the close button closes it and spends nothing.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_ShouldEnableXray : public UI_Panel_Logic_Abstact {
public:
    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

private:
    static engine::Routine OneFrame();
    static engine::Routine CloseAtOnce(engine::Ref<UI_Panel_ShouldEnableXray> self);
    bool confirmed_ = false;
    bool spentOnce_ = false;
    bool badInput_ = false;
};
