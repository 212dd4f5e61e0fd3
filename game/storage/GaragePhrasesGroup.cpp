/*
 * Turns a JSON file of phrase sets into lists of text keys and deals them out to a scene
 * component. ReadSet maps a set's id to its localization group and checks each line number; Read
 * collects the errors and stores the sets that kept at least one line. Phrases wraps a stored list
 * in a new object per call, which FillFromDesignData uses for its five fields. Awake and OnDestroy
 * keep one component as the shared instance.
 */
#include "game/storage/GaragePhrasesGroup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameDataCache.h"

namespace {

struct PhraseSetRecord {
    std::string id;
    LocalizationGroup group = LocalizationGroup::OpponetsInitialPhrases;
    std::vector<std::shared_ptr<LocalizationEnumClass>> lines;
};

const std::vector<std::pair<std::string, LocalizationGroup>>& SetGroups()
{
    // These names join the JSON ids to the calls in FillFromDesignData. A name changed in only one
    // of the places gives an empty set there, not a null pointer.
    static const std::vector<std::pair<std::string, LocalizationGroup>> groups = {
        {"OpponentInitialPhrases", LocalizationGroup::OpponetsInitialPhrases},
        {"AuctioneerPreBiddingPhrases", LocalizationGroup::AuctioneerPreBiddingPhrases},
        {"QuessingValuePositive", LocalizationGroup::QuessingPricePhrasesPositiveValue},
        {"QuessingValueZero", LocalizationGroup::QuessingPricePhrasesZeroValue},
        {"QuessingValueBox", LocalizationGroup::QuessingPricePhrasesBox}};
    return groups;
}

PhraseSetRecord ReadSet(engine::DataReader& r)
{
    PhraseSetRecord set;
    set.id = r.String("id", false);
    bool known = false;
    for (const auto& [id, group] : SetGroups())
        if (id == set.id) {
            set.group = group;
            known = true;
        }
    // An unknown id has no group to look its lines up in, so the set returns empty after this
    // single error.
    if (!known) {
        r.Error("id", "no phrase set is called \"" + set.id + "\"");
        return set;
    }
    const std::vector<int> lines = r.List<int>("lines", [](engine::DataReader& e) { return e.AsInt(); }, 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line number counts only within its set's group. A bad one is reported by its
        // zero-based position, the third as [2], and the good lines around it are kept.
        auto key = LocalizationEnumClass::Create(set.group, lines[i]);
        if (key && TextIdOf(key->LocalizationEnums()) > 0) set.lines.push_back(key);
        else r.Error(r.Child("lines") + "[" + std::to_string(i) + "]", "no text key " + std::to_string(lines[i]));
    }
    return set;
}

} // namespace

bool BiddingDesignData::Load(const std::filesystem::path& dataDir)
{
    const std::filesystem::path dir = dataDir.empty() ? engine::Resources::DataDir() : dataDir;
    return Read((dir / PhrasesFile).string(), nullptr);
}

bool BiddingDesignData::LoadText(const std::string& fileName, const std::string& text) { return Read(fileName, &text); }

bool BiddingDesignData::Read(const std::string& fileName, const std::string* text)
{
    engine::DataRegistry data;
    if (text) data.LoadText<PhraseSetRecord>(fileName, *text, ReadSet);
    else data.LoadFile<PhraseSetRecord>(fileName, ReadSet);
    std::vector<std::string> ids;
    for (const auto& group : SetGroups()) ids.push_back(group.first);
    data.Require<PhraseSetRecord>(fileName, 1, ids);
    data.Finish();
    errors_ = data.errors();
    // Storing does not depend on errors_: a load that returns false can still leave usable sets.
    // Clearing first makes a second load replace the earlier sets instead of adding to them.
    sets_.clear();
    for (const PhraseSetRecord* set : data.All<PhraseSetRecord>())
        if (!set->lines.empty())
            sets_.emplace_back(set->id, std::make_shared<const std::vector<std::shared_ptr<LocalizationEnumClass>>>(set->lines));
    return errors_.empty();
}

std::string BiddingDesignData::ErrorReport() const
{
    std::string report;
    for (const engine::DataError& e : errors_) {
        if (!report.empty()) report += '\n';
        report += e.ToString();
    }
    return report;
}

std::shared_ptr<PhrasesSO> BiddingDesignData::Phrases(const std::string& id) const
{
    // The first entry with the name wins. The stored list is const, so the new object cannot alter
    // what later calls receive.
    for (const auto& [name, lines] : sets_)
        if (name == id) return std::make_shared<PhrasesSO>(*lines);
    return std::make_shared<PhrasesSO>();
}

const BiddingDesignData& GameBiddingData() { return CachedGameData<BiddingDesignData>(); }

GaragePhrasesGroup* GaragePhrasesGroup::instance = nullptr;

void GaragePhrasesGroup::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void GaragePhrasesGroup::OnDestroy()
{
    // A duplicate destroyed by Awake also ends up here; the comparison stops it from clearing the
    // pointer to the surviving component.
    if (instance == this) instance = nullptr;
}

void GaragePhrasesGroup::FillFromDesignData()
{
    const BiddingDesignData& data = GameBiddingData();
    OpponentInitialPhrases = data.Phrases("OpponentInitialPhrases");
    AuctioneerPreBiddingPhrases = data.Phrases("AuctioneerPreBiddingPhrases");
    QuessingValuePositive = data.Phrases("QuessingValuePositive");
    QuessingValueZero = data.Phrases("QuessingValueZero");
    QuessingValueBox = data.Phrases("QuessingValueBox");
}
