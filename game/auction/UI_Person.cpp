/*
 * Seats a bidder unselected; a null character leaves the gender unchanged.
 */
#include "game/auction/UI_Person.h"

void UI_Person::Initialize(const CharacterSO* character)
{
    ResetSelection();
    shown_ = character;
    if (character) gender = character->gender;
}
