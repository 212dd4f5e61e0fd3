#pragma once
// Builders on scene objects: each reads the current value as the start (when
// called, not when run) and returns a vector animation whose setter writes the
// object back. A destroyed object is skipped, never written.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateNumbers.h"

class AnimateTransformExtensions {
public:
    static std::shared_ptr<AnimateVector> AnimateLocalScale(engine::Transform* target, float InTime,
                                                            engine::Vector3 to);
    static std::shared_ptr<AnimateVector> AnimatePosition(engine::Transform* target, float InTime, engine::Vector3 to);
    static std::shared_ptr<AnimateVector> AnimateLocalPosition(engine::Transform* target, float InTime,
                                                               engine::Vector3 to);
    // Euler angles in degrees are interpolated, so 350 to 10 turns the long way.
    static std::shared_ptr<AnimateVector> AnimateRotation(engine::Transform* target, float InTime,
                                                          engine::Vector3 toAngles);
    static std::shared_ptr<AnimateVector> AnimateLocalRotation(engine::Transform* target, float InTime,
                                                               engine::Vector3 toAngles);
};
