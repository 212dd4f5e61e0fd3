#include "game/core/audio/Audible.h"

#include <map>
#include <memory>

#include "engine/data/DataReader.h"
#include "game/core/Utility.h"

engine::AudioClipPtr Audible::ReturnRandomFromList() const
{
    return myAudios.empty() ? nullptr : *Utility::RandomFromList(myAudios);
}

namespace {
// Several effects share a file; each file is decoded once, when first played, while anything holds it.
engine::AudioClipPtr LoadShared(const std::string& path)
{
    static std::map<std::string, std::weak_ptr<engine::AudioClip>> cache;
    if (auto live = cache[path].lock()) return live;
    engine::AudioClipPtr clip = engine::AudioClip::Open(path);
    if (clip) cache[path] = clip;
    return clip;
}
} // namespace

void Audible::ReadInto(engine::DataReader& r, Audible& into)
{
    into.EnumName = r.OptionalString("EnumName", "");
    std::vector<std::string> paths =
        r.List<std::string>("myAudios", [](engine::DataReader& e) { return e.AsString(false); });
    into.myAudios.clear();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) continue;  // already reported by the read
        engine::AudioClipPtr clip = LoadShared(paths[i]);
        if (!clip) {
            r.Error("myAudios[" + std::to_string(i) + "]", "clip \"" + paths[i] + "\" could not be loaded");
            // A silent stand-in keeps the clip's place: the random picks, and with
            // them a seeded game, are the same whether or not the file is there.
            clip = engine::AudioClip::Silent(paths[i], 0.0f);
        }
        into.myAudios.push_back(std::move(clip));
    }
}
