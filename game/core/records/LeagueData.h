#pragma once
// League standing (slot leagueData). Members in stored order.

#include "game/core/records/RecordFields.h"

enum class LeagueType : int { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4 };
enum class LeagueState : int {
    DISABLED = 0,
    FistTimeENABLED = 1,
    Running = 2,
    FirstTimeFinished = 3,
    WaitingforNewLeague = 4,
};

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
    LeagueData(LeagueType type, bool /*FirstTimeInitialize*/, int namesSeed)
        : NamesSeed(namesSeed), leagueType(type), LeagueProgress(0), RunningWaiting(true)
    {
    }
};
