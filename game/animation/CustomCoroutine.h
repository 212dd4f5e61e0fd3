#pragma once
// Lets any routine join an animation list. The wrapped routine plays once: the
// first Run plays it, later runs (another pass of a looping list) end at once.

#include <functional>

#include "engine/core/Routine.h"
#include "game/animation/Animate.h"

class CustomCoroutine : public Animate {
public:
    explicit CustomCoroutine(engine::Routine routine);

    // Run just before and just after the wrapped routine, in the run that plays it.
    CustomCoroutine& AddStartAction(std::function<void()> action);
    CustomCoroutine& AddEndAction(std::function<void()> action);

    engine::Routine Run() override;
    // A routine cannot be rewound: nothing to do.
    void ResetToStart() override {}

    engine::Routine Coroutine;
};
