#include "game/core/SavedDataRanges.h"

#include <climits>

#include "engine/core/Log.h"

namespace {

// Notes the first value outside its range; later checks then change nothing.
class Checker {
public:
    template <typename V>
    Checker& Between(const std::string& field, V value, long long lowest, long long highest)
    {
        const long long v = static_cast<long long>(value);
        if (problem_.empty() && (v < lowest || v > highest))
            problem_ = engine::Log::Str(field, " ", v, " is outside ", lowest, "..", highest);
        return *this;
    }
    Checker& AtLeast(const std::string& field, long long value, long long lowest)
    {
        if (problem_.empty() && value < lowest) problem_ = engine::Log::Str(field, " ", value, " is below ", lowest);
        return *this;
    }
    std::string Problem() const { return problem_; }

private:
    std::string problem_;
};

std::string Item(const char* list, size_t i, const char* field)
{
    return engine::Log::Str(list, "[", i, "].", field);
}

} // namespace

// Dates are checked by the stream reader, the array's length by the save manager.
std::string SavedDataRanges::Check(const TimeStampData&) const { return {}; }

std::string SavedDataRanges::Check(const CitySavedData& record) const
{
    Checker c;
    c.Between("CityIndex", record.CityIndex, 0, static_cast<int>(MapCityIndex::City_10));
    if (!record.LastlevelDataIsNull) {
        c.Between("LastlevelData.levelId", record.LastlevelData.levelId, 0, static_cast<int>(StorageLevelSO_LevelId::NONE));
        c.AtLeast("LastlevelData.progress", record.LastlevelData.progress, 0);
    }
    return c.Problem();
}

std::string SavedDataRanges::Check(const PlayerSavedData& record) const
{
    Checker c;
    c.AtLeast("PlayerPictureID", record.PlayerPictureID, -1);  // -1: no portrait chosen yet
    c.Between("playerGender", record.playerGender, 0, static_cast<int>(CharacterGender::Female));
    c.AtLeast("PlayerLevel", record.PlayerLevel, 1);
    c.AtLeast("LevelPoints", record.LevelPoints, 0);
    // Points at or above the level's threshold (the thresholds were lowered since) are a
    // level-up still to settle, which the next award does: never a reason to set the record aside.
    if (PointsToNextLevel && record.PlayerLevel >= 1 && record.PlayerLevel < INT_MAX &&
        record.LevelPoints >= PointsToNextLevel(record.PlayerLevel))
        engine::Log::Info(engine::Log::Str("Saved level points ", record.LevelPoints, " complete level ", record.PlayerLevel,
                                           ": the level-up is settled with the next award"));
    c.AtLeast("EnergyCount", record.EnergyCount, 0);
    c.AtLeast("DimondsCount", record.DimondsCount, 0);
    c.AtLeast("MoneyCount", record.MoneyCount, 0);
    c.AtLeast("PowerupKickofCount", record.PowerupKickofCount, 0);
    c.AtLeast("PowerupXrayCount", record.PowerupXrayCount, 0);
    c.AtLeast("PowerupApprisalCount", record.PowerupApprisalCount, 0);
    return c.Problem();
}

// The flags' count is fitted on reading; any flag value is one the game writes.
std::string SavedDataRanges::Check(const CollectedObjectSavedData&) const { return {}; }

std::string SavedDataRanges::Check(const TutorialProgressData& record) const
{
    Checker c;
    for (size_t i = 0; i < record.VisitedGlobalTutorials.size(); ++i)
        c.Between(Item("VisitedGlobalTutorials", i, "value"), record.VisitedGlobalTutorials[i], 0,
                  static_cast<int>(TutorialProgressGlobal::NONE));
    return c.Problem();
}

std::string SavedDataRanges::Check(const GlobalSettings& record) const
{
    Checker c;
    c.Between("GameLanguage", record.GameLanguage, 0, static_cast<int>(SystemLanguage::Unknown));
    return c.Problem();
}

// Names seed and progress take any value: a visit at a loss lowers the league's progress.
// A tier outside its range is clamped by the league manager, keeping the score.
std::string SavedDataRanges::Check(const LeagueData& record) const
{
    Checker c;
    c.Between("leagueState", record.leagueState, 0, static_cast<int>(LeagueState::WaitingforNewLeague));
    return c.Problem();
}

// Item ids are emptied on reading when they are outside the item range.
std::string SavedDataRanges::Check(const PawnShopData& record) const
{
    Checker c;
    for (size_t i = 0; i < record.SellSlots.size(); ++i) {
        c.Between(Item("SellSlots", i, "itemState"), record.SellSlots[i].itemState, 0,
                  static_cast<int>(SellItemState::Occupied));
        c.Between(Item("SellSlots", i, "itemType"), record.SellSlots[i].itemType, 0,
                  static_cast<int>(SellItemType::EnabledByAd));
    }
    c.Between("PawnShopState", record.PawnShopState, 0, static_cast<int>(PawnShopState::EnabledSellAndPawn));
    c.Between("PawnShopButtonState", record.PawnShopButtonState, 0,
              static_cast<int>(PawnShopButtonState::ENABLEDALERT));
    return c.Problem();
}

void SavedDataRanges::Fit(PlayerSavedData& record) const
{
    // Counted in UTF-8 characters, as the typing limit counts them; a cut never splits one.
    size_t characters = 0, cut = record.PlayerName.size();
    for (size_t i = 0; i < record.PlayerName.size(); ++i) {
        if ((static_cast<unsigned char>(record.PlayerName[i]) & 0xC0) == 0x80) continue;
        if (characters++ == PlayerNameLimit) {
            cut = i;
            break;
        }
    }
    if (cut == record.PlayerName.size()) return;
    engine::Log::Warning(engine::Log::Str("Saved player name of ", record.PlayerName.size(), " bytes is longer than ",
                                          PlayerNameLimit, " characters: cut to them"));
    record.PlayerName.resize(cut);
}
