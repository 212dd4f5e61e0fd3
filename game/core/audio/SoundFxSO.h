#pragma once
// A data asset of sound-effect entries; the sound service searches a list
// of them in order.

#include <vector>

#include "game/core/audio/SoundFx.h"

namespace engine {
class DataReader;
}

struct SoundFxSO {
    std::vector<SoundFx> Sounds;

    // {"Sounds": [{"EnumName", "thisSound", "myAudios": [...]}, ...]}
    static SoundFxSO Read(engine::DataReader& r);
};
