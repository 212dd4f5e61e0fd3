// Must not compile: a routine called and dropped never runs.
#include "engine/core/Routine.h"

engine::Routine Wait()
{
    co_await engine::NextFrame();
}

void Forget() { Wait(); }
