#pragma once
// The garage's heads-up display: hidden while the opponents are introduced,
// then shown in two stages; between units its badge says which unit is up.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimUiPanelOpenable.h"

class UI_GeneralUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> PartialMainUICanvasGroup;
    engine::Ref<engine::Text> StorageIndexText;
    engine::Ref<AnimUiPanelOpenable> StorageIndexPanel;
    engine::Ref<engine::CanvasGroup> diamondsCanvasGroup;
    engine::Ref<engine::CanvasGroup> LevelUpCanvasGroup;
    engine::Ref<engine::CanvasGroup> ResultMoneyCanvasGroup;  // shown with the result, beside the diamonds

    engine::Routine Run();
    engine::Routine UpdateStorageIndexUI(int CurrentIndex, int AllIndexes);
    engine::Routine RunAllPanels();

    static std::string StorageIndexLabel(int CurrentIndex, int AllIndexes);

    void Start() override;
};
