#pragma once
// Visited global tutorial milestones (slot TutorialProgress).

#include <vector>
#include "game/core/records/RecordFields.h"

enum class TutorialProgressGlobal : int {
    BiddingIntroduction = 0,
    PowerUpsIntroduction = 1,
    City01BossIntroduction = 2,
    City01BossDefeated = 3,
    PawnShopIntroduction = 4,
    PawnShopPawningIntroduction = 5,
    PawnShopPawningFirstBoughtItem = 6,
    PawnShopInventoryFillIntroduction = 7,
    BackInCityAfterPuttingItemsToInventory = 8,
    LeagueIntroduction = 9,
    NONE = 10,
};

struct TutorialProgressData {
    std::vector<TutorialProgressGlobal> VisitedGlobalTutorials;
    // The list's stored capacity and version, kept so a record read and
    // written again gives the same stream.
    int listCapacity = 0;
    int listVersion = 0;

    static constexpr const char* ClassName = "TutorialProgressData";
    static constexpr auto Fields()
    {
        using R = TutorialProgressData;
        return std::make_tuple(records::EnumList("VisitedGlobalTutorials", "TutorialProgressGlobal",
                                                 &R::VisitedGlobalTutorials, &R::listCapacity, &R::listVersion));
    }

    void Add(TutorialProgressGlobal milestone);
};
