#pragma once
// A set of spoken lines (the auctioneer's, the opponents', price guesses)
// handed out at random or in order, every line once before any repeats. The
// working copy lives on the asset, so every user of one asset draws from the
// same cycle.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/localisation/LocalizationEnumClass.h"

class PhrasesSO {
public:
    ::LocalizationGroup LocalizationGroup = ::LocalizationGroup::Scene_MainMenu;  // authoring only
    ::LocalizationGroup oldEnumsGroup = ::LocalizationGroup::Scene_MainMenu;      // authoring only
    std::vector<std::shared_ptr<LocalizationEnumClass>> LocalizationTextList;
    std::vector<std::shared_ptr<LocalizationEnumClass>> LocalizationTextListCopy;

    PhrasesSO() = default;
    // As loaded: the cycle starts full.
    explicit PhrasesSO(std::vector<std::shared_ptr<LocalizationEnumClass>> lines);

    void Initialize();
    // "" for a set without lines.
    std::string GiveMeRandomPhrase();
    std::string GiveMeNextPhrase();
    // None for a set without lines.
    std::shared_ptr<LocalizationEnumClass> GiveMeRandomPhraseLocalised();
    std::shared_ptr<LocalizationEnumClass> GiveMeNextPhraseLocalised();

private:
    std::shared_ptr<LocalizationEnumClass> Draw(bool random);
};

// Groups phrase sets in a scene; no behaviour.
class PhrasesGroups : public engine::Component {
};
