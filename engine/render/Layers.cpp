/*
 * Keeps one table of names indexed by layer number, where an empty string marks a free slot.
 * Lookups scan it from 0, and both Register functions refuse to give one name to two layers, so a
 * name leads to a single index.
 */
#include "engine/render/Layers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Automatic registration starts here; the unnamed slots below, 3, 6 and 7, can only be named by
// explicit index.
constexpr int FirstUserLayer = 8;

void FillBuiltIns(std::array<std::string, Layers::Count>& names)
{
    names.fill("");
    names[Layers::Default] = "Default";
    names[Layers::TransparentFX] = "TransparentFX";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[Layers::Water] = "Water";
    names[Layers::UI] = "UI";
}
} // namespace

std::array<std::string, Layers::Count>& Layers::Names()
{
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n;
        FillBuiltIns(n);
        return n;
    }();
    return names;
}

int Layers::NameToLayer(const std::string& name)
{
    // Without this check an empty name would match the first free slot.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer)
{
    if (layer < 0 || layer >= Count) return {};
    return Names()[layer];
}

int Layers::Register(const std::string& name)
{
    // Registering a known name again just returns its index, built-in names included.
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    if (name.empty()) {
        Log::Error("Layers: a layer needs a name");
        return -1;
    }
    auto& names = Names();
    for (int i = FirstUserLayer; i < Count; ++i)
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    Log::Error("Layers: no free layer left for '" + name + "'");
    return -1;
}

bool Layers::Register(const std::string& name, int layer)
{
    if (layer < 0 || layer >= Count || name.empty()) {
        Log::Error(Log::Str("Layers: cannot name layer ", layer, " '", name, "'"));
        return false;
    }
    auto& names = Names();
    // Repeating the same pairing succeeds, so start-up code may run twice.
    if (names[layer] == name) return true;
    if (!names[layer].empty()) {
        Log::Error(Log::Str("Layers: layer ", layer, " is '", names[layer], "', cannot also be '", name, "'"));
        return false;
    }
    if (NameToLayer(name) >= 0) {
        Log::Error(Log::Str("Layers: '", name, "' is already layer ", NameToLayer(name)));
        return false;
    }
    names[layer] = name;
    return true;
}

int Layers::GetMask(std::initializer_list<std::string> names)
{
    int mask = 0;
    // An unknown name becomes -1, which MaskOf turns into 0. "Default" and "UI" give 1 | 32 = 33.
    for (const auto& n : names) mask |= MaskOf(NameToLayer(n));
    return mask;
}

void Layers::Reset() { FillBuiltIns(Names()); }

} // namespace engine
