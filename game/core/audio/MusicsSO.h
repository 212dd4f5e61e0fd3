#pragma once
// The data asset of music tracks.

#include <vector>

#include "game/core/audio/Music.h"

namespace engine {
class DataReader;
}

struct MusicsSO {
    std::vector<Music> Musics;

    // {"Musics": [{"EnumName", "thisMusic", "myAudios": [...]}, ...]}
    static MusicsSO Read(engine::DataReader& r);
};
