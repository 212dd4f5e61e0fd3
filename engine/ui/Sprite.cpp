/*
 * Builds sprites from images and keeps the loaded ones in one shared table. Load checks the path,
 * looks the file up and reads it only on a miss. LoadSliced goes through Load for the picture and
 * stores a copy with its own borders under a separate key.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {
struct CacheState {
    std::string dir;  // empty: the data folder the program was given
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites;  // by file, so another folder reads afresh
};
CacheState& State()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static CacheState s;
    return s;
}

std::string Resolve(const std::string& path)
{
    return (State().dir.empty() ? Resources::DataDir().string() : State().dir) + "/" + path;
}
} // namespace

std::shared_ptr<const Sprite> Sprite::FromImage(std::shared_ptr<const Image> image, std::string name, Vector4 border)
{
    if (!image) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size is read before the move below empties the pointer.
    s->rect = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
    s->texture = std::move(image);
    s->border = border;
    return s;
}

std::shared_ptr<const Sprite> SpriteCache::Load(const std::string& path)
{
    auto& st = State();
    // A picture named by design data stays inside the data folder.
    if (!Resources::SafePath(path)) {
        Log::Error(Log::Str("Sprite '", path, "' refused: it must be relative to the data folder"));
        return nullptr;
    }
    const std::string file = Resolve(path);
    if (auto it = st.sprites.find(file); it != st.sprites.end()) return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (auto img = Image::ReadPng(file)) {
        // With no slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is
        // kept. "ui/star.png" becomes "star".
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
        sprite = Sprite::FromImage(std::make_shared<const Image>(std::move(*img)), name);
    } else {
        Log::Error(Log::Str("Sprite '", path, "' could not be read"));
    }
    // A failed read is stored as null, so the file is not tried again until the table is cleared.
    st.sprites.emplace(file, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteCache::LoadSliced(const std::string& path, Vector4 border)
{
    auto& st = State();
    std::string key = Log::Str(Resolve(path), "#", border.x, ",", border.y, ",", border.z, ",", border.w);
    if (auto it = st.sprites.find(key); it != st.sprites.end()) return it->second;
    std::shared_ptr<const Sprite> sliced;
    if (auto plain = Load(path)) {
        // Copies the sprite but shares its texture, leaving the plain entry's border untouched.
        auto s = std::make_shared<Sprite>(*plain);
        s->border = border;
        sliced = s;
    }
    st.sprites.emplace(key, sliced);
    return sliced;
}

void SpriteCache::SetDataDirectory(std::string dir)
{
    State().dir = std::move(dir);
    // Sprites already handed out live on through their shared pointers.
    State().sprites.clear();
}

std::string SpriteCache::dataDirectory()
{
    return State().dir.empty() ? Resources::DataDir().string() : State().dir;
}
void SpriteCache::Clear() { State().sprites.clear(); }
size_t SpriteCache::size() { return State().sprites.size(); }

} // namespace engine
