/*
 * Copies the world position only; with no rectangle set the object stays put.
 */
#include "game/animation/MatchPositionAtStart.h"

void MatchPositionAtStart::Start() { MatchPosition(); }

void MatchPositionAtStart::MatchPosition()
{
    if (RecttransformToMatch) transform()->SetPosition(RecttransformToMatch->position());
}
