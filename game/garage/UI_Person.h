#pragma once
// One bidder's seat on the bidding screen: portrait, the highlight of the
// last bidder, and his speech bubble.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/CharacterSO.h"
#include "game/garage/UI_BubbleText.h"

class UI_Person : public engine::Component {
public:
    engine::Ref<engine::RectTransform> ParentRect;  // none: the seat's own rect
    engine::Ref<UI_BubbleText> myTextBubble;
    engine::Ref<engine::UiImage> CharacterImage;
    engine::Ref<engine::RectTransform> RectSelection;
    engine::Ref<engine::Text> NameLabel;  // optional: the character's name under the portrait
    std::string ShownName;                // when set, the label shows it instead (the player's own name)
    CharacterGender gender = CharacterGender::Male;

    void Initialize(const CharacterSO* character);
    void ResetSelection();
    void SelectMe();

    bool Selected() const { return selected_; }
    const CharacterSO* ShownCharacter() const { return shown_; }
    // The name under the portrait: ShownName when set (the player's own), else the character's.
    std::string ShownNameOrCharacters() const;
    engine::RectTransform* Seat() const;

private:
    engine::RoutineHandle SelectingCoroutine;
    const CharacterSO* shown_ = nullptr;
    bool selected_ = false;
    engine::Routine Select();
};
