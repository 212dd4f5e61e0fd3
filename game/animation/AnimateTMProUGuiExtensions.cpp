/*
 * Turns animated floats into label text and animated colours into label colour. The two number
 * setters are shared: the animated builders give one to an AnimateFlouts, while the by-progress
 * functions give one to ChangeValues. Both setters go through WholeNumberText, so a number reads
 * the same whichever route wrote it.
 */
#include "game/animation/AnimateTMProUGuiExtensions.h"

#include <climits>
#include <cmath>
#include <functional>

#include "game/animation/AnimationCoroutine.h"
#include "game/core/TextFormat.h"

using engine::Color;
using engine::Ref;
using engine::Text;

namespace {

float Lerp(float a, float b, float p) { return a + (b - a) * p; }

std::function<void(float)> NumberSetter(Ref<Text> ref)
{
    return [ref](float v) {
        if (Text* t = ref.get()) t->SetText(AnimateTMProUGuiExtensions::WholeNumberText(v));
    };
}

// The format is copied into the setter, which outlives this call. With "{0} pts", 7.9 is shown as
// "7 pts".
std::function<void(float)> FormattedSetter(Ref<Text> ref, std::string format)
{
    return [ref, format](float v) {
        if (Text* t = ref.get()) t->SetText(FormatText(format, {AnimateTMProUGuiExtensions::WholeNumberText(v)}));
    };
}

} // namespace

std::string AnimateTMProUGuiExtensions::WholeNumberText(float value)
{
    // Tested first because NaN fails both range checks below and would reach the integer cast,
    // whose result is then undefined.
    if (std::isnan(value)) return "0";
    // Counters beyond the 32-bit range show its bound rather than wrapping.
    if (value >= 2147483647.0f) return std::to_string(INT_MAX);
    // This bound is exact as a float, while the upper literal rounds up to 2147483648, so what
    // reaches the cast fits an int.
    if (value <= -2147483648.0f) return std::to_string(INT_MIN);
    return std::to_string(static_cast<int>(value));
}

// The return type is written ::AnimateColor because the member function hides the class name.
std::shared_ptr<::AnimateColor> AnimateTMProUGuiExtensions::AnimateColor(Text* label, float InTime, Color to)
{
    Ref<Text> ref(label);
    return std::make_shared<::AnimateColor>(
        [ref](Color c) {
            if (Text* t = ref.get()) t->SetColor(c);
        },
        label ? label->GetColor() : Color{}, to, InTime);
}

std::shared_ptr<AnimateFlouts> AnimateTMProUGuiExtensions::Animate(Text* label, float InTime, float fromValue,
                                                                   float toValue)
{
    return std::make_shared<AnimateFlouts>(NumberSetter(Ref<Text>(label)), fromValue, toValue, InTime);
}

std::shared_ptr<AnimateFlouts> AnimateTMProUGuiExtensions::AnimateFormatted(Text* label, float InTime, float fromValue,
                                                                            float toValue, std::string formattedString)
{
    return std::make_shared<AnimateFlouts>(FormattedSetter(Ref<Text>(label), std::move(formattedString)), fromValue,
                                           toValue, InTime);
}

// With progress 0.5 from 0 to 15, Lerp gives 7.5 and the label shows 7.
void AnimateTMProUGuiExtensions::ChangeTextByProgress(Text* label, float progress, float fromValue, float toValue)
{
    AnimationCoroutine::ChangeValues<float>(NumberSetter(Ref<Text>(label)), progress, fromValue, toValue, &Lerp);
}

void AnimateTMProUGuiExtensions::ChangeFormattedTextByProgress(Text* label, float progress, float fromValue,
                                                               float toValue, const std::string& formattedString)
{
    AnimationCoroutine::ChangeValues<float>(FormattedSetter(Ref<Text>(label), formattedString), progress, fromValue,
                                            toValue, &Lerp);
}
