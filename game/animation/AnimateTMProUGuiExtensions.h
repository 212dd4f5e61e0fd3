#pragma once
// Builders on rich-text labels: recolour, and count a number up or down with
// the label showing the whole part of the current value (truncated toward
// zero), alone or placed into a "{0}" format.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/animation/AnimateNumbers.h"

class AnimateTMProUGuiExtensions {
public:
    static std::shared_ptr<::AnimateColor> AnimateColor(engine::Text* label, float InTime, engine::Color to);
    static std::shared_ptr<AnimateFlouts> Animate(engine::Text* label, float InTime, float fromValue, float toValue);
    static std::shared_ptr<AnimateFlouts> AnimateFormatted(engine::Text* label, float InTime, float fromValue,
                                                           float toValue, std::string formattedString);
    // One write at a progress, for counters shown beside a bar.
    static void ChangeTextByProgress(engine::Text* label, float progress, float fromValue, float toValue);
    static void ChangeFormattedTextByProgress(engine::Text* label, float progress, float fromValue, float toValue,
                                              const std::string& formattedString);
    // The whole part of a value as decimal digits; saturates outside 32 bits.
    static std::string WholeNumberText(float value);
};
