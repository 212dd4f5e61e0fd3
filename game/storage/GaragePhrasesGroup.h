#pragma once
// The garage's phrase sets (the opponents' greetings, the auctioneer's
// opening talk, the value guesses) and the two stand-in characters, read
// from the design data once per data folder. Each scene copy gets fresh
// sets, so every visit starts its own draw cycles.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DataRegistry.h"
#include "game/ui/PhrasesSO.h"

struct CharacterSO;

class BiddingDesignData {
public:
    static constexpr const char* PhrasesFile = "bidding/Phrases.json";

    bool Load(const std::filesystem::path& dataDir = {});
    // From text in memory (tests): the file name for messages, then the JSON.
    bool LoadText(const std::string& fileName, const std::string& text);
    std::string ErrorReport() const;
    const std::vector<engine::DataError>& errors() const { return errors_; }

    // A fresh set; empty when the data has none of that name.
    std::shared_ptr<PhrasesSO> Phrases(const std::string& id) const;

private:
    bool Read(const std::string& fileName, const std::string* text);
    std::vector<engine::DataError> errors_;
    std::vector<std::pair<std::string, std::shared_ptr<const std::vector<std::shared_ptr<LocalizationEnumClass>>>>> sets_;
};

const BiddingDesignData& GameBiddingData();

class GaragePhrasesGroup : public engine::Component {
public:
    static GaragePhrasesGroup* instance;

    std::shared_ptr<PhrasesSO> OpponentInitialPhrases;
    std::shared_ptr<PhrasesSO> AuctioneerPreBiddingPhrases;
    std::shared_ptr<PhrasesSO> QuessingValuePositive;
    std::shared_ptr<PhrasesSO> QuessingValueZero;
    std::shared_ptr<PhrasesSO> QuessingValueBox;
    const CharacterSO* YouCharacter = nullptr;
    const CharacterSO* DisabledCharacter = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Fresh sets from the design data; the characters are the scene's to set.
    void FillFromDesignData();
};
