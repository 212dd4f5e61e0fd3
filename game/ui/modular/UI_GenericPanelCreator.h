#pragma once
// Builds a modular panel at run time: the base panel, then every block at
// once into its content, then the open animation. A developer hook: only
// BuildTestPanel reaches it, and only the X-ray confirmation's settings are
// built; the panels the player sees come from the panel spawner.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GenericPanelType.h"
#include "game/ui/modular/ModularPanelSettingsSO.h"

class UI_GenericPanelCreator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> PanelParent;
    std::vector<std::shared_ptr<const ModularPanelSettingsSO>> AllPanelSettings;
    GenericPanelType TestPanel = GenericPanelType::PowerupsShouldEnableXray;

    void BuildTestPanel();
    // The first settings of that type; none, with "Panel does not exists", otherwise.
    std::shared_ptr<const ModularPanelSettingsSO> GetPanelFromType(GenericPanelType panelType) const;
    // Builds only the X-ray confirmation's settings; ends at once for any other.
    engine::Routine CreatePanel(std::shared_ptr<const ModularPanelSettingsSO> panelSettings);
    // name is not used.
    engine::Routine Build(std::shared_ptr<const ModularPanelSettingsSO> panelSettings,
                          engine::Ref<engine::RectTransform> PanelParent, std::string name);

    // Settings left empty in the scene come from the design data.
    void Awake() override;

private:
    static engine::Routine CreateRoutine(engine::Ref<UI_GenericPanelCreator> self,
                                         std::shared_ptr<const ModularPanelSettingsSO> panelSettings);
    static engine::Routine BuildRoutine(engine::Ref<UI_GenericPanelCreator> self,
                                        std::shared_ptr<const ModularPanelSettingsSO> panelSettings,
                                        engine::Ref<engine::RectTransform> parent);
};
