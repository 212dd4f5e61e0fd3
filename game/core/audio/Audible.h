#pragma once
// What sound effects and music tracks share: a label for authoring and the
// alternative clips, one of which is picked at random each time.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataReader.h"
#include "engine/platform/AudioClip.h"

struct Audible {
    std::string EnumName;  // for authoring only
    std::vector<engine::AudioClipPtr> myAudios;

    // Uniformly among myAudios; none when the list is empty.
    engine::AudioClipPtr ReturnRandomFromList() const;

    // EnumName and myAudios (paths in data/ without ".wav"); a clip that does
    // not load is reported as an error of its field.
    static void ReadInto(engine::DataReader& r, Audible& into);
};

// The entries of a sound or music asset: [{"EnumName", typeField, "myAudios"}, ...],
// the type named by one of names (indexed by value) or its number.
template <typename Entry, typename E, size_t N>
std::vector<Entry> ReadAudibles(engine::DataReader& r, std::string_view listField, std::string_view typeField,
                                const std::array<std::string_view, N>& names, E Entry::*type)
{
    static const engine::EnumNames<E> kNames = [&names] {
        engine::EnumNames<E> n;
        for (size_t i = 0; i < N; ++i) n.emplace_back(names[i], static_cast<E>(i));
        return n;
    }();
    return r.List<Entry>(listField, [typeField, type](engine::DataReader& e) {
        Entry entry;
        entry.*type = e.Enum(typeField, kNames);
        Audible::ReadInto(e, entry);
        return entry;
    });
}
