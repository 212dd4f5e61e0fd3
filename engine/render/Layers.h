#pragma once
// Named layers: up to 32, each a bit of a culling or ray-cast mask. The
// built-in ones sit where the game's data expects them ("Default" 0, "UI" 5);
// the game registers its own ("Props", "Props_Selected", "Separator", ...)
// by name at start-up and looks them up by name afterwards.

#include <array>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int AllMask = ~0;
    // What a ray cast looks at unless told otherwise: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    // The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The name of a layer; empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Names the first free user layer (8 and up) unless the name exists;
    // returns its index, or -1 (logged) when all 32 are taken.
    static int Register(const std::string& name);
    // Names a given index; false (logged) when the index is out of range or
    // already carries another name.
    static bool Register(const std::string& name, int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int MaskOf(int layer) { return layer >= 0 && layer < Count ? (1 << layer) : 0; }
    static bool InMask(int layer, int mask) { return (MaskOf(layer) & mask) != 0; }

    // Back to the built-in names only (tests).
    static void Reset();

private:
    static std::array<std::string, Count>& Names();
};

} // namespace engine
