#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"

int main(int argc, char** argv)
{
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    engine::Engine eng;
    eng.StepFrames(frames);
    return 0;
}
