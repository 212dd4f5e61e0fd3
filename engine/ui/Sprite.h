#pragma once
// A picture for UI images: a rectangle of a shared texture, with optional
// borders for nine-slice drawing. SpriteCache loads PNG files from data/ once.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<const Image> texture;
    Rect rect;              // texture pixels, y from the top
    Vector4 border;         // left, bottom, right, top in pixels
    float pixelsPerUnit = 100;

    Vector2 size() const { return rect.size(); }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // The whole image as a sprite.
    static std::shared_ptr<const Sprite> FromImage(std::shared_ptr<const Image> image, std::string name = {},
                                                   Vector4 border = {});
};

class SpriteCache {
public:
    // A path relative to the data folder. Null, with a log line, when it would leave the
    // folder (absolute, "..") or the file is missing or not a PNG; the failure is remembered too.
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    // Same picture with nine-slice borders (cached apart from the plain one).
    static std::shared_ptr<const Sprite> LoadSliced(const std::string& path, Vector4 border);
    // Relative paths are read from the data folder the program was given
    // (Resources::DataDir) unless a folder is set here; empty clears it.
    static void SetDataDirectory(std::string dir);
    static std::string dataDirectory();
    static void Clear();
    static size_t size();
};

} // namespace engine
