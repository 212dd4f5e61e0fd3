#pragma once
// The appraisal's two panels. The confirmation asks; its button opens the
// result, fades itself out and spends one appraisal, in that order, and it
// stays (faded) until the result is closed. The result counts the unit's
// value up from $0 in one second of real time.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_StorageApprisal : public UI_Panel_Logic_Abstact {
public:
    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

    engine::Routine ClosePanel();
    engine::Routine RunTutorial();

private:
    static engine::Routine StartSteps(engine::Ref<UI_Panel_StorageApprisal> self);
    static engine::Routine OneFrame();
    static engine::Routine FadeOut(engine::Ref<UI_Panel_StorageApprisal> self);
    // Only the first press counts: a second one before the panel is gone opens and spends nothing.
    bool confirmed_ = false;
    bool spentOnce_ = false;
    bool badInput_ = false;
};

class UI_Panel_StorageApprisalComplete : public UI_Panel_Logic_Abstact {
public:
    static constexpr const char* PriceFormat = "${0}";

    engine::Ref<engine::Text> ShowingPriceText;
    int Price = 0;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

    engine::Routine RunTutorial();

private:
    static engine::Routine CountUp(engine::Ref<UI_Panel_StorageApprisalComplete> self);
    static engine::Routine EndSteps(engine::Ref<UI_Panel_StorageApprisalComplete> self);
};
