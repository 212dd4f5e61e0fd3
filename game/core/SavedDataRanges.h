#pragma once
// The values the game itself writes into its saved records. A record read from the store
// that holds anything else came from a damaged or edited store: an enumeration outside its
// values (a city that fields no opponents), a negative counter, more level points than the
// level holds. The save manager treats such a slot as unreadable.

#include <functional>
#include <string>

#include "game/core/records/DataToSave.h"

class SavedDataRanges {
public:
    // The points that complete a level (the level-up manager's thresholds). Unset, level
    // points are only checked to be non-negative.
    std::function<int(int level)> PointsToNextLevel;
    // The longest name the player can type, in characters: a longer saved name is cut to it.
    size_t PlayerNameLimit = 64;

    // Empty when the record is in range; otherwise the first value that is not, as
    // "<field> <value> is outside <range>".
    std::string Check(const TimeStampData& record) const;
    std::string Check(const CitySavedData& record) const;
    std::string Check(const PlayerSavedData& record) const;
    std::string Check(const CollectedObjectSavedData& record) const;
    std::string Check(const TutorialProgressData& record) const;
    std::string Check(const GlobalSettings& record) const;
    std::string Check(const LeagueData& record) const;
    std::string Check(const PawnShopData& record) const;

    // Fits a record in range to what the game shows: a saved name longer than the player can
    // type is cut (logged).
    template <typename T>
    void Fit(T&) const
    {
    }
    void Fit(PlayerSavedData& record) const;
};
