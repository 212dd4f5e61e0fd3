#pragma once
// Base of every animation of the game: a configured object whose Run makes a
// routine that callers wait on, start on a component, or put in a list.

#include <functional>

#include "engine/core/Routine.h"

enum class LoopType { Once = 0, PingPong = 1, Repeat = 2 };

// Easing direction and family; Easing::GetEasingMethod turns the pair into a function.
enum class Ease { In = 0, Out = 1, InOut = 2 };
enum class With { Sine = 0, Back = 1, Elastic = 2, Bounce = 3 };

enum class SpecialValueProcessingType { NONE = 0, AlwaysHigher = 1 };

class Animate {
public:
    Animate() = default;
    virtual ~Animate() = default;
    Animate(const Animate&) = delete;
    Animate& operator=(const Animate&) = delete;

    // Each call makes an independent routine from the current settings.
    virtual engine::Routine Run() = 0;
    // Writes the start value at once, without a routine.
    virtual void ResetToStart() = 0;

    std::function<float(float)> EasingMethod;
    bool useUnscaledDeltaTime = false;
    LoopType loopType = LoopType::Once;
    int loopCount = 0;  // 0 with a looping type: for ever
    std::function<void()> EveryFrameCallBack;  // kept for saved layouts; nothing calls it
    std::function<void()> EndAction;
    std::function<void()> StartAction;
};
