#pragma once
// Files of the game's data folder addressed by a path relative to it, without
// an extension where the kind is known: Resources::LoadText("Texts/English")
// reads <data>/Texts/English.txt. A missing or unreadable file reads as
// absent, never as an exception; paths that would leave the data folder are
// refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Resources {
public:
    // The override if set, else $STORAGE_DATA_DIR, else the folder the build was configured with.
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);  // empty clears the override
    // Relative, no "..", no empty name: a path that stays inside the data folder. Every path
    // that comes from design data is checked with it before it is opened.
    static bool SafePath(const std::string& path);

    // The file a resource path names, tried as given and then with extension
    // (".txt"); absent when the path is unsafe or no such file exists.
    static std::optional<std::filesystem::path> Locate(const std::string& path, const std::string& extension = "");

    static std::optional<std::string> LoadText(const std::string& path);         // ".txt"
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);  // exact name
    static std::optional<Image> LoadImage(const std::string& path);              // ".png"
    static bool Exists(const std::string& path, const std::string& extension = "");
};

} // namespace engine
