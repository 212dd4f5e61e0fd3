#pragma once
// The auction's design data: the characters and which three sit in each
// city, the ratio lists of the opponents' limits, the auctioneer's and the
// opponents' phrase sets, and the sample level. Loaded once, read-only.
//
// Refused at load, with the file and field named: a ratio list with fewer
// than three ratios (three opponents draw from one list per unit) and a city
// without exactly three characters (the player must be the fourth bidder).

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataRegistry.h"
#include "game/core/CharacterSO.h"
#include "game/auction/PlayerBiddingLimitRatesSO.h"
#include "game/core/records/MapCityIndex.h"
#include "game/storage/StorageLevelSO.h"
#include "game/ui/PhrasesSO.h"

class BiddingManager;

class AuctionDesignData {
public:
    static constexpr size_t MinRatios = 3;
    static constexpr size_t CityCharacterCount = 3;

    static constexpr const char* CharactersFile = "characters/Characters.json";
    static constexpr const char* CityCharactersFile = "characters/CityCharacters.json";
    static constexpr const char* RatesFile = "auction/BiddingRates.json";
    static constexpr const char* PhrasesFile = "auction/Phrases.json";
    static constexpr const char* LevelFile = "auction/SampleLevel.json";
    static constexpr const char* YouCharacterId = "YouCharacter";
    static constexpr const char* DisabledCharacterId = "DisabledCharacter";

    using FileText = std::pair<std::string, std::string>;
    struct Sources {
        FileText characters, cityCharacters, rates, phrases, level;
    };

    // False when any error was found; what is valid is kept.
    bool Load(const std::filesystem::path& dataDir = {});
    bool LoadSources(const Sources& sources);

    bool ok() const { return errors_.empty(); }
    const std::vector<engine::DataError>& errors() const { return errors_; }
    std::string ErrorReport() const;

    const CharacterSO* FindCharacter(const std::string& id) const;
    // The city's three opponents in seat order; empty for a city that was refused.
    std::vector<const CharacterSO*> CharactersOf(MapCityIndex city) const;
    const CharacterSO* YouCharacter = nullptr;
    const CharacterSO* DisabledCharacter = nullptr;
    std::shared_ptr<const PlayerBiddingLimitRatesSO> BiddingRatesGood;
    std::shared_ptr<const PlayerBiddingLimitRatesSO> BiddingRatesBad;
    int PlayerCurrentLevel = 0;  // the garage's setting that raises the chance of a bad draw
    const StorageLevelSO* SampleLevel = nullptr;

    // Fresh phrase sets for an auction (each starts its own cycle).
    void FillPhrases(BiddingManager& auction) const;

private:
    struct PhraseSet {
        LocalizationGroup group = LocalizationGroup::AuctioneerStartBiddingPhrases;
        std::vector<int> lines;
    };
    bool Read(const Sources* sources, const std::filesystem::path& dir);
    std::shared_ptr<PhrasesSO> Phrases(const std::string& id) const;

    std::unique_ptr<engine::DataRegistry> registry_;
    std::vector<engine::DataError> errors_;
    std::vector<std::vector<const CharacterSO*>> cities_;  // by MapCityIndex
    std::vector<std::pair<std::string, PhraseSet>> phrases_;
};

// Loaded from the engine's data folder on first use; errors are logged then.
const AuctionDesignData& GameAuctionData();
