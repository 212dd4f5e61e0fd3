/*
 * Keeps two process-wide tables, float setters by property name and colour getter and setter pairs
 * by prefix, which the static methods fill, search and erase from. Each table is a static inside a
 * function, built on first use, so code running before main can already register.
 */
#include "engine/anim/AnimationProperty.h"

#include <map>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::map<std::string, AnimationProperty::FloatSetter>& Floats()
{
    static std::map<std::string, AnimationProperty::FloatSetter> floats;
    return floats;
}

ColorAnimatable* FirstColorAnimatable(GameObject& go)
{
    for (const auto& c : go.components())
        if (auto* a = dynamic_cast<ColorAnimatable*>(c.get())) return a;
    return nullptr;
}

std::map<std::string, ColorAccess>& Colors()
{
    // The built-in "color" goes in while the table is being built, so a later RegisterColor of
    // that prefix replaces it. Unregistering the prefix does not bring the built-in back.
    static std::map<std::string, ColorAccess> colors = [] {
        std::map<std::string, ColorAccess> m;
        m["color"] = ColorAccess{
            [](GameObject& go) -> std::optional<Color> {
                if (auto* a = FirstColorAnimatable(go)) return a->GetAnimatedColor();
                return std::nullopt;
            },
            [](GameObject& go, Color c) {
                if (auto* a = FirstColorAnimatable(go)) a->SetAnimatedColor(c);
            }};
        return m;
    }();
    return colors;
}
} // namespace

void AnimationProperty::RegisterFloat(const std::string& name, FloatSetter setter) { Floats()[name] = std::move(setter); }

void AnimationProperty::RegisterColor(const std::string& prefix, ColorAccess access) { Colors()[prefix] = std::move(access); }

const AnimationProperty::FloatSetter* AnimationProperty::FindFloat(const std::string& name)
{
    // The pointer stays good while other names are added, since map entries do not move, until its
    // own name is unregistered.
    auto it = Floats().find(name);
    return it == Floats().end() ? nullptr : &it->second;
}

const ColorAccess* AnimationProperty::FindColor(const std::string& prefix)
{
    auto it = Colors().find(prefix);
    return it == Colors().end() ? nullptr : &it->second;
}

void AnimationProperty::Unregister(const std::string& nameOrPrefix)
{
    Floats().erase(nameOrPrefix);
    Colors().erase(nameOrPrefix);
}

} // namespace engine
