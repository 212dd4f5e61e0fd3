#pragma once
// The opponents' introduction before the first unit of a visit: the three
// opponents of the city as cards with portrait, name and a greeting; the
// visit goes on when the player presses start.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/CharacterSO.h"

class Player;

class UI_Opponent : public engine::Component {
public:
    engine::Ref<engine::Text> TMPText;
    engine::Ref<engine::UiImage> FaceImage;
    std::string OpponentName;

    void FillOponent(const CharacterSO* characterData);
    void SetOponentText(std::string myText);
    void SetTextTest();
    // The label's text for a name and a line, as SetOponentText writes it.
    static std::string CardText(const std::string& name, const std::string& line);
};

// A card that is also a button bound to one bidder (the kick-out list).
class UI_Opponent_Button : public UI_Opponent {
public:
    engine::Ref<engine::Button> ImageButton;
    engine::Ref<engine::RectTransform> Parent;
    Player* ThisButtonRealPlayer = nullptr;  // a bidder of PlayerManager, which outlives the list

    void FillOponentWithPlayer(Player* player);
    void MakeNotSelectable();
    void SelectButton();
    void DeSelectButton();
    void AnimateToDefaultScale();

private:
    engine::RoutineHandle CurrentRoutine;
    void Restart(engine::Routine routine);
};

class UI_OpponentsPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    engine::Ref<engine::UiImage> BG_Image;
    engine::Ref<engine::RectTransform> PanelParent;
    std::vector<engine::Ref<UI_Opponent>> Opponents;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::RectTransform> ButtonParent;
    bool ButtonPressed = false;

    void Awake() override;

    engine::RoutineHandle Play(std::vector<const CharacterSO*> Characters);
    void Initialize(const std::vector<const CharacterSO*>& Characters);
    void AddButtonListener();
    void PressButton();
    engine::Routine PlayAnimRoutine();
    engine::Routine WaitForButtonClicked();
};
