#pragma once
// One track's entry: the track it serves and its alternative clips.

#include "game/core/audio/Audible.h"
#include "game/core/audio/MusicTypes.h"

struct Music : Audible {
    MusicTypes thisMusic = MusicTypes::MainMenu;
};
