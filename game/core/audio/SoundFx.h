#pragma once
// One effect's entry: the effect it serves and its alternative clips.

#include "game/core/audio/Audible.h"
#include "game/core/audio/SoundFxTypes.h"

struct SoundFx : Audible {
    SoundFxTypes thisSound = SoundFxTypes::ButtonClick;
};
