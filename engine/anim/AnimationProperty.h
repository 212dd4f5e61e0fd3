#pragma once
// What an animation clip can drive besides the transform. Other parts of the
// engine (UI graphics, renderer materials) and the game register here:
//
//   AnimationProperty::RegisterColor("material.color", {getter, setter});
//     -> clips may bind "material.color.r", ".g", ".b", ".a"
//   AnimationProperty::RegisterFloat("fillAmount", setter);
//
// Built in: "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z",
// and "color.r|g|b|a" for the first component implementing ColorAnimatable
// (unless something registers its own "color").

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A component whose colour an animation may drive.
class ColorAnimatable {
public:
    virtual ~ColorAnimatable() = default;
    virtual Color GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color c) = 0;
};

struct ColorAccess {
    // Absent when the object has nothing of this kind.
    std::function<std::optional<Color>(GameObject&)> get;
    std::function<void(GameObject&, Color)> set;
};

class AnimationProperty {
public:
    using FloatSetter = std::function<bool(GameObject&, float)>;

    static void RegisterFloat(const std::string& name, FloatSetter setter);
    static void RegisterColor(const std::string& prefix, ColorAccess access);
    static const FloatSetter* FindFloat(const std::string& name);
    static const ColorAccess* FindColor(const std::string& prefix);
    static void Unregister(const std::string& nameOrPrefix);
};

} // namespace engine
