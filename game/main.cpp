#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "game/scenes/GameSetup.h"

int main(int argc, char** argv)
{
    int frames = 60;
    GameSetupOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (a == "--data-dir" && i + 1 < argc) options.dataDir = argv[++i];
    }
    engine::Engine eng;
    SetupGame(eng, options);
    eng.StepFrames(frames);
    return 0;
}
