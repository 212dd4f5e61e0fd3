#pragma once
// The kick-out panel: the opponents of the unit as faces, the one chosen is
// named in the question, and the Kick button puts him out of this unit's
// auction (one kick-out spent in the same press); OK or the close button
// then closes it. Faces of opponents already out cannot be chosen.

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CharacterSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"
#include "game/ui/UI_Panel_SelectorController.h"
#include "game/ui/UI_SelectorPortrait.h"

class Player;

// One face of the kick-out panel, bound to the bidder it stands for.
class UI_KickoutFace : public UI_SelectorPortrait {
public:
    Player* ThisButtonRealPlayer = nullptr;  // a bidder of PlayerManager, which outlives the panel
    const CharacterSO* DisabledCharacter = nullptr;

    void FillOponentWithPlayer(Player* player, const CharacterSO* disabledCharacter);
    void FillOponent(const CharacterSO* characterData);
    void MakeNotSelectable();

    float KickoutSoundPitch() const override;
    void DeactivatePlayer() override;
    std::shared_ptr<const engine::Sprite> DisabledFace() const override;
};

class UI_Panel_KickOfOpponent : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<engine::RectTransform> CharactersParent;
    engine::Ref<UI_Panel_SelectorController> selector;
    engine::Ref<LocalizedTextmeshProInRuntime> TextLineField_L;
    engine::Ref<LocalizedTextmeshProInRuntime> ButtonText_L;
    engine::Ref<engine::LayoutGroup> ButtonFitterLayoutGroup;
    engine::Template FaceButtonPrefab;  // carries a UI_KickoutFace

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;

    void FillCharacter();
    void KickOfPlayer();
    engine::Routine RunTutorial();

private:
    static engine::Routine StartSteps(engine::Ref<UI_Panel_KickOfOpponent> self);
    static engine::Routine EndSteps();
    bool badInput_ = false;
};
