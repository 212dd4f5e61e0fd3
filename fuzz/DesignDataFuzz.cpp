// Design data files: any text gives records or errors that name file and field, never a
// crash. The input is two files, split at the first line "---": people who refer to each
// other and to places, and the places, read with every kind of field the game's records use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/data/DataRegistry.h"

namespace {

using namespace engine;

enum class Kind { Small = 0, Large = 1 };
const EnumNames<Kind> kKinds = {{"Small", Kind::Small}, {"Large", Kind::Large}};

struct Place {
    std::string Name;
    Vector3 Size;
    std::vector<int> Prices;
};

struct Person {
    std::string Name;
    Kind kind = Kind::Small;
    int Money = 0;
    float Pitch = 1;
    bool Boss = false;
    Color Colour;
    Vector2 Offset;
    std::vector<std::string> Phrases;
    DataRef<Person> Rival;
    DataRef<Place> Home;
    Place Visited;
};

Place ReadPlace(DataReader& r)
{
    Place p;
    p.Name = r.String("Name", false);
    p.Size = r.Vec3("Size");
    p.Prices = r.OptionalList<int>("Prices", [](DataReader& e) { return e.AsInt(DataRange<int>::AtLeast(0)); });
    return p;
}

Person ReadPerson(DataReader& r)
{
    Person p;
    p.Name = r.String("Name");
    p.kind = r.Enum("Kind", kKinds);
    p.Money = r.OptionalInt("Money", 0, {0, 1000000});
    p.Pitch = r.Float("Pitch", {0.5f, 2.0f});
    p.Boss = r.OptionalBool("Boss", false);
    p.Colour = r.Colour("Colour");
    p.Offset = r.Vec2("Offset");
    p.Phrases = r.List<std::string>("Phrases", [](DataReader& e) { return e.AsString(false); }, 1);
    p.Rival = r.Reference<Person>("Rival");
    p.Home = r.Reference<Place>("Home");
    if (r.Has("Visited")) p.Visited = r.Object<Place>("Visited", ReadPlace);
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find("\n---\n");
    const std::string people(text.substr(0, split));
    const std::string places(split == std::string_view::npos ? std::string_view() : text.substr(split + 5));

    DataRegistry registry;
    registry.LoadText<Person>("People.json", people, ReadPerson);
    registry.LoadText<Place>("Places.json", places, ReadPlace);
    const bool ok = registry.Finish();
    FUZZ_CHECK(ok == registry.ErrorReport().empty());
    for (const Person* p : registry.All<Person>()) {
        FUZZ_CHECK(p != nullptr);
        if (p->Rival) (void)p->Rival->Name.size();
        if (p->Home) (void)p->Home->Prices.size();
    }
    return 0;
}
