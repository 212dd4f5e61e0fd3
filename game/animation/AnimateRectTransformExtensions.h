#pragma once
// Builders on UI rectangles: the transform builders plus anchored position,
// size, a choice by RectAnimType, and sliding a rectangle out past an edge of
// another one. Start values are read when the builder is called.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/AnimateNumbers.h"

enum class RectAnimType {
    AnimateAnchoredPosition = 0,
    AnimatePosition = 1,
    AnimateLocalPosition = 2,
    AnimateRotation = 3,
    AnimateLocalRotation = 4,
    AnimateLocalScale = 5,
    AnimateRectSize = 6,
};

enum class HideAnimTo { Left = 0, Right = 1, Up = 2, Down = 3, GoToBegin = 4 };

class AnimateRectTransformExtensions {
public:
    static std::shared_ptr<AnimateVector> AnimateLocalScale(engine::RectTransform* rect, float InTime,
                                                            engine::Vector3 to);
    static std::shared_ptr<AnimateVector> AnimatePosition(engine::RectTransform* rect, float InTime,
                                                          engine::Vector3 to);
    static std::shared_ptr<AnimateVector> AnimateLocalPosition(engine::RectTransform* rect, float InTime,
                                                               engine::Vector3 to);
    static std::shared_ptr<AnimateVector> AnimateRotation(engine::RectTransform* rect, float InTime,
                                                          engine::Vector3 toAngles);
    static std::shared_ptr<AnimateVector> AnimateLocalRotation(engine::RectTransform* rect, float InTime,
                                                               engine::Vector3 toAngles);
    // The anchored position with its z.
    static std::shared_ptr<AnimateVector> AnimateAnchoredPosition(engine::RectTransform* rect, float InTime,
                                                                  engine::Vector3 to);
    // The size delta as (x, y, 0); z of the target is ignored.
    static std::shared_ptr<AnimateVector> AnimateRectSize(engine::RectTransform* rect, float InTime,
                                                          engine::Vector3 to);
    // The builder named by the type; nullptr for a value outside the enumeration.
    static std::shared_ptr<AnimateVector> AnimateRect(engine::RectTransform* rect, RectAnimType type, float InTime,
                                                      engine::Vector3 to);
    // Left/Right/Up/Down: a world-position move until the rectangle lies just
    // outside HideCornersRect on that side (UseOffset: as far outside as it was
    // inside). GoToBegin: back to anchored position zero.
    static std::shared_ptr<AnimateVector> AnimateOutOfRect(engine::RectTransform* rect, float InTime,
                                                           engine::RectTransform* HideCornersRect, HideAnimTo hideTo,
                                                           bool UseOffset);
};
