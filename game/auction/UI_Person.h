#pragma once
// One bidder's seat on the bidding screen: who sits there, whether he made
// the last bid, and his speech bubble.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/auction/CharacterSO.h"
#include "game/auction/UI_BubbleText.h"

class UI_Person : public engine::Component {
public:
    engine::Ref<UI_BubbleText> myTextBubble;
    CharacterGender gender = CharacterGender::Male;

    void Initialize(const CharacterSO* character);
    void ResetSelection() { selected_ = false; }
    void SelectMe() { selected_ = true; }

    bool Selected() const { return selected_; }
    const CharacterSO* ShownCharacter() const { return shown_; }

private:
    const CharacterSO* shown_ = nullptr;
    bool selected_ = false;
};
