/*
 * Reads characters, cities, bidding rates, phrase sets and a sample level into one registry, then
 * publishes what the auction uses through members and lookups. Each reader function turns one
 * record into a struct and reports bad values; Read runs them all, finishes the registry and only
 * then follows references between records. A broken part is left empty or null and described in
 * the error list, while the rest still loads. Character and level pointers lead into the registry,
 * so they must not be kept across another load.
 */
#include "game/auction/AuctionDesignData.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/PlayerManager.h"
#include "game/core/GameDataCache.h"
#include "game/core/records/MapCityIndex.h"

namespace {

using engine::DataReader;
using engine::DataRef;

// Sizes the city table and bounds the walk over MapCityIndexNames, so the city enum must run from
// 0 to 9 in the same order as that name list.
constexpr size_t CityCount = 10;

const engine::EnumNames<CharacterGender>& GenderNames()
{
    static const engine::EnumNames<CharacterGender> names = {{"Male", CharacterGender::Male},
                                                             {"Female", CharacterGender::Female}};
    return names;
}

const engine::EnumNames<StorageGoalType>& GoalNames()
{
    static const engine::EnumNames<StorageGoalType> names = {{"EarnMoney", StorageGoalType::EarnMoney},
                                                             {"BeatOpponent", StorageGoalType::BeatOpponent},
                                                             {"NONE", StorageGoalType::NONE}};
    return names;
}

// The phrase sets by id, with the text-key group their lines belong to.
const std::vector<std::pair<std::string, LocalizationGroup>>& PhraseGroups()
{
    // These ids must match both the records' ids and the strings FillPhrases asks for; the group
    // decides which text keys a line number is checked against.
    static const std::vector<std::pair<std::string, LocalizationGroup>> groups = {
        {"AuctioneerStartBiddingPhrases", LocalizationGroup::AuctioneerStartBiddingPhrases},
        {"AuctioneerBiddingPhrases", LocalizationGroup::AuctioneerBiddingPhrases},
        {"AuctioneerGoingOnce", LocalizationGroup::AuctioneerGoingonce},
        {"AuctioneerGoingTwice", LocalizationGroup::AuctioneerGoingTwice},
        {"AuctioneerItsYours", LocalizationGroup::AuctioneerItsYours},
        {"OpponentsBiddingPhrases", LocalizationGroup::OpponentsBiddingPhrases}};
    return groups;
}

// A refused city is kept as a record, so that Read can tell it from a city that has no record.
struct CityCharacters {
    MapCityIndex CityIndex = MapCityIndex::City_01;
    std::vector<DataRef<CharacterSO>> Characters;
    bool refused = false;
};

struct Rates {
    std::vector<float> Good, Bad;
    int PlayerCurrentLevel = 0;
    bool goodRefused = false, badRefused = false;
};

struct PhraseRecord {
    std::string id;
    LocalizationGroup group = LocalizationGroup::AuctioneerStartBiddingPhrases;
    std::vector<int> lines;
    // Stays false for an unknown id, and Read then leaves the record out of the phrase sets.
    bool known = false;
};

CharacterSO ReadCharacter(DataReader& r)
{
    CharacterSO c;
    c.name = r.String("id", false);
    c.CharacterID = r.Int("CharacterID", engine::DataRange<int>::AtLeast(0));
    c.CharacterName = r.String("CharacterName", false);
    c.Gender = r.Enum("Gender", GenderNames());
    c.SoundPitch = r.Float("SoundPitch", {0.1f, 3.0f});
    c.CharacterImage = r.String("CharacterImage", false);
    return c;
}

CityCharacters ReadCity(DataReader& r)
{
    CityCharacters c;
    c.CityIndex = r.Enum("CityIndex", MapCityIndexNames());
    c.Characters = r.List<DataRef<CharacterSO>>("Characters", [](DataReader& e) { return e.AsReference<CharacterSO>(); });
    // Counts the listed references only. Whether each one leads to a character is checked in Read,
    // once the registry is finished.
    if (c.Characters.size() != AuctionDesignData::CityCharacterCount) {
        r.Error("Characters", "a city needs exactly 3 characters, found " + std::to_string(c.Characters.size()) +
                                  ": the city is refused");
        c.refused = true;
    }
    return c;
}

std::vector<float> ReadRatios(DataReader& r, const char* field, bool* refused)
{
    std::vector<float> ratios =
        r.List<float>(field, [](DataReader& e) { return e.AsFloat(engine::DataRange<float>::AtLeast(0.0f)); });
    if (ratios.size() < AuctionDesignData::MinRatios) {
        r.Error(field, "needs at least 3 ratios (one per opponent and unit), found " + std::to_string(ratios.size()) +
                           ": the list is refused");
        *refused = true;
        // An empty list is the signal Read goes by: it leaves the matching rates pointer null
        // instead of using a list too short for the opponents.
        ratios.clear();
    }
    return ratios;
}

Rates ReadRates(DataReader& r)
{
    Rates rates;
    rates.Good = ReadRatios(r, "Good", &rates.goodRefused);
    rates.Bad = ReadRatios(r, "Bad", &rates.badRefused);
    // The level may be left out and is then 0; a given one is held to the range from 0 to the
    // player's default maximum.
    rates.PlayerCurrentLevel = r.OptionalInt("PlayerCurrentLevel", 0, engine::DataRange<int>(0, PlayerManager::DefaultMaxLevel));
    return rates;
}

PhraseRecord ReadPhrases(DataReader& r)
{
    PhraseRecord p;
    p.id = r.String("id", false);
    for (const auto& [id, group] : PhraseGroups())
        if (id == p.id) {
            p.group = group;
            p.known = true;
        }
    // Returns before the lines are read, because without a group there is nothing to check their
    // text keys against.
    if (!p.known) {
        r.Error("id", "no phrase set is called \"" + p.id + "\"");
        return p;
    }
    p.lines = r.List<int>("lines", [](DataReader& e) { return e.AsInt(); }, 1);
    // A number without a text key is reported but stays in the list; Phrases makes the same Create
    // test later and skips it.
    for (size_t i = 0; i < p.lines.size(); ++i)
        if (!LocalizationEnumClass::Create(p.group, p.lines[i]))
            r.Error(r.Child("lines") + "[" + std::to_string(i) + "]", "no text key " + std::to_string(p.lines[i]));
    return p;
}

StorageLevelSO ReadLevel(DataReader& r)
{
    StorageLevelSO level;
    level.StorageUnitsCount = r.Int("StorageUnitsCount", {1, 50});
    level.WhatToDo = r.Enum("WhatToDo", GoalNames());
    level.StorageGoal = r.Int("StorageGoal", engine::DataRange<int>::AtLeast(0));
    level.CollectionItemSettings.ItemProbability = r.Int("CollectionItemProbability", {0, 100});
    level.SpecialItemSettings.ItemProbability = r.Int("SpecialItemProbability", {0, 100});
    return level;
}

} // namespace

bool AuctionDesignData::Load(const std::filesystem::path& dataDir)
{
    return Read(nullptr, dataDir.empty() ? engine::Resources::DataDir() : dataDir);
}

bool AuctionDesignData::LoadSources(const Sources& sources) { return Read(&sources, {}); }

bool AuctionDesignData::Read(const Sources* sources, const std::filesystem::path& dir)
{
    // Replacing the registry drops the records of an earlier load, so the tables and raw pointers
    // into it are cleared along with it.
    registry_ = std::make_unique<engine::DataRegistry>();
    errors_.clear();
    cities_.assign(CityCount, {});
    phrases_.clear();
    YouCharacter = DisabledCharacter = nullptr;
    BiddingRatesGood = BiddingRatesBad = nullptr;
    SampleLevel = nullptr;

    engine::DataRegistry& data = *registry_;
    // Takes the record type from the reader's return type, so adding a source needs only a reader
    // and one more call. Given text is parsed in place of the file.
    auto load = [&](const char* file, const FileText* text, auto read) {
        using T = decltype(read(std::declval<DataReader&>()));
        if (text) return data.LoadText<T>(text->first, text->second, read);
        return data.LoadFile<T>((dir / file).string(), read);
    };
    // Must build the same name as load does, so that an error about a required record points at
    // the source it was read from.
    auto name = [&](const char* file, const FileText* text) { return text ? text->first : (dir / file).string(); };
    load(CharactersFile, sources ? &sources->characters : nullptr, ReadCharacter);
    load(CityCharactersFile, sources ? &sources->cityCharacters : nullptr, ReadCity);
    load(RatesFile, sources ? &sources->rates : nullptr, ReadRates);
    load(PhrasesFile, sources ? &sources->phrases : nullptr, ReadPhrases);
    load(LevelFile, sources ? &sources->level : nullptr, ReadLevel);
    // Without these the opponents never bid, the auctioneer is silent or no facility opens.
    data.Require<Rates>(name(RatesFile, sources ? &sources->rates : nullptr), 1);
    data.Require<StorageLevelSO>(name(LevelFile, sources ? &sources->level : nullptr), 1);
    // Requires each phrase set by id, so a single absent set is an error even when the others are
    // there.
    std::vector<std::string> phraseIds;
    for (const auto& group : PhraseGroups()) phraseIds.push_back(group.first);
    data.Require<PhraseRecord>(name(PhrasesFile, sources ? &sources->phrases : nullptr), 1, phraseIds);
    data.Finish();
    // Overwrites the list, so the checks below, which append errors of their own, have to come
    // after it.
    errors_ = data.errors();

    const std::string citiesFile = sources ? sources->cityCharacters.first : (dir / CityCharactersFile).string();
    std::vector<bool> seen(CityCount, false);
    for (const CityCharacters* city : data.All<CityCharacters>()) {
        const size_t index = static_cast<size_t>(city->CityIndex);
        // Set before the refusal test: a refused city has already been reported and must not be
        // reported again as absent.
        seen[index] = true;
        if (city->refused) continue;
        // A city is published with three characters or none. If one of its references leads
        // nowhere, only two are collected and its entry stays empty. When two valid records name
        // the same city, the later one replaces the earlier.
        std::vector<const CharacterSO*> three;
        for (const auto& ref : city->Characters)
            if (ref) three.push_back(ref.get());
        if (three.size() == CityCharacterCount) cities_[index] = three;
    }
    for (size_t i = 0; i < CityCount; ++i)
        if (!seen[i])
            errors_.push_back({citiesFile, "", "no characters for " + std::string(MapCityIndexNames()[i].first) +
                                                   ": the city needs exactly 3"});

    YouCharacter = data.Find<CharacterSO>(YouCharacterId);
    DisabledCharacter = data.Find<CharacterSO>(DisabledCharacterId);
    const std::string charactersFile = sources ? sources->characters.first : (dir / CharactersFile).string();
    // Both special characters are looked up by fixed id, and a pointer stays null when its record
    // is absent.
    for (const char* id : {YouCharacterId, DisabledCharacterId})
        if (!data.Find<CharacterSO>(id)) errors_.push_back({charactersFile, "", std::string("no character \"") + id + "\""});

    std::vector<const Rates*> rates = data.All<Rates>();
    // Only the first record counts. The good and bad lists are taken separately, so one can be
    // usable while the other was refused.
    if (!rates.empty()) {
        if (!rates[0]->Good.empty()) BiddingRatesGood = std::make_shared<PlayerBiddingLimitRatesSO>(rates[0]->Good);
        if (!rates[0]->Bad.empty()) BiddingRatesBad = std::make_shared<PlayerBiddingLimitRatesSO>(rates[0]->Bad);
        PlayerCurrentLevel = rates[0]->PlayerCurrentLevel;
    }
    for (const PhraseRecord* p : data.All<PhraseRecord>())
        if (p->known) phrases_.push_back({p->id, PhraseSet{p->group, p->lines}});
    std::vector<const StorageLevelSO*> levels = data.All<StorageLevelSO>();
    if (!levels.empty()) SampleLevel = levels[0];
    // False means at least one error, not that nothing was loaded: the valid parts are already in
    // place.
    return errors_.empty();
}

std::string AuctionDesignData::ErrorReport() const
{
    if (errors_.empty()) return {};
    std::ostringstream s;
    s << "Auction design data has " << errors_.size() << (errors_.size() == 1 ? " error:" : " errors:");
    for (const auto& e : errors_) s << "\n  " << e.ToString();
    return s.str();
}

const CharacterSO* AuctionDesignData::FindCharacter(const std::string& id) const
{
    // Null for an unknown id, and also before the first load, when there is no registry yet.
    return registry_ ? registry_->Find<CharacterSO>(id) : nullptr;
}

std::vector<const CharacterSO*> AuctionDesignData::CharactersOf(MapCityIndex city) const
{
    const size_t index = static_cast<size_t>(city);
    // The bounds test also covers a call before the first load, when the table is empty.
    return index < cities_.size() ? cities_[index] : std::vector<const CharacterSO*>{};
}

std::shared_ptr<PhrasesSO> AuctionDesignData::Phrases(const std::string& id) const
{
    // Builds new keys on each call. An unknown id yields an empty phrase set rather than null, and
    // records sharing an id have their lines joined in order.
    std::vector<std::shared_ptr<LocalizationEnumClass>> lines;
    for (const auto& [name, set] : phrases_)
        if (name == id)
            for (int line : set.lines)
                if (auto key = LocalizationEnumClass::Create(set.group, line)) lines.push_back(key);
    return std::make_shared<PhrasesSO>(std::move(lines));
}

void AuctionDesignData::FillPhrases(BiddingManager& auction) const
{
    // Each call replaces all six sets of the auction with newly built ones, so nothing is shared
    // between two auctions filled here.
    auction.AuctioneerStartBiddingPhrases = Phrases("AuctioneerStartBiddingPhrases");
    auction.AuctioneerBiddingPhrases = Phrases("AuctioneerBiddingPhrases");
    auction.AuctioneerGoingOnce = Phrases("AuctioneerGoingOnce");
    auction.AuctioneerGoingTwice = Phrases("AuctioneerGoingTwice");
    auction.AuctioneerItsYours = Phrases("AuctioneerItsYours");
    auction.OpponentsBiddingPhrases = Phrases("OpponentsBiddingPhrases");
}

// The const reference lets callers look data up but not reload it, which would invalidate pointers
// held elsewhere.
const AuctionDesignData& GameAuctionData()
{
    return CachedGameData<AuctionDesignData>();
}
