/*
 * Records where the player stands in the leagues and works out the tier that follows a prize. The
 * record describes its own fields for saving, while LeagueTierAfter is a pure function that leaves
 * storing the new tier to its caller.
 */
#pragma once
// League standing (slot leagueData). Members in stored order.

#include "game/core/records/RecordFields.h"

// The numbers rank the tiers from the lowest up. LeagueTierAfter steps through them by one, and
// the text ids count on from 445, so Gold is 447.
enum class LeagueType : int { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4 };
enum class LeagueState : int {
    DISABLED = 0,
    FistTimeENABLED = 1,
    Running = 2,
    FirstTimeFinished = 3,
    WaitingforNewLeague = 4,
};
// The tier change a prize brings.
enum class LeageWinLooseType : int { StayInSame = 0, LevelUp = 1, LevelDown = 2 };
// Which field SetStoredLeagueData writes.
enum class LeagueWhatToSave : int { NamesSeed = 0, LeagueType = 1, LegueState = 2, LegueProgress = 3, RunningWaiting = 4 };

struct LeagueData {
    int NamesSeed = 0;
    LeagueType leagueType = LeagueType::Bronze;
    LeagueState leagueState = LeagueState::DISABLED;
    int LeagueProgress = 0;
    bool RunningWaiting = true;

    static constexpr const char* ClassName = "LeagueData";
    static constexpr auto Fields()
    {
        using namespace records;
        using R = LeagueData;
        return std::make_tuple(Int32("NamesSeed", &R::NamesSeed), Enum("leagueType", "LeagueType", &R::leagueType),
                               Enum("leagueState", "LeagueState", &R::leagueState),
                               Int32("LeagueProgress", &R::LeagueProgress), Bool("RunningWaiting", &R::RunningWaiting));
    }

    LeagueData() = default;
    // The bool is ignored, and leagueState is not set here, so a new record starts as DISABLED
    // whatever is passed.
    LeagueData(LeagueType type, bool /*FirstTimeInitialize*/, int namesSeed)
        : NamesSeed(namesSeed), leagueType(type), LeagueProgress(0), RunningWaiting(true)
    {
    }
};

// The tier one step up or down, kept within Bronze..Diamond.
inline LeagueType LeagueTierAfter(LeagueType tier, LeageWinLooseType change)
{
    int t = static_cast<int>(tier);
    if (change == LeageWinLooseType::LevelUp) ++t;
    if (change == LeageWinLooseType::LevelDown) --t;
    // Diamond raised gives 5 and comes back as 4; Bronze lowered gives -1 and comes back as 0. The
    // limits apply to StayInSame as well.
    t = t < 0 ? 0 : t > static_cast<int>(LeagueType::Diamond) ? static_cast<int>(LeagueType::Diamond) : t;
    return static_cast<LeagueType>(t);
}
