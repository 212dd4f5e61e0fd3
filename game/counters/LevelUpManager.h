#pragma once
// Experience points and the player level: an award is stored at once, then
// the level bar (when one is connected) fills step by step and one level-up
// panel opens per level gained. Awards play one after another.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/services/DisplayConnectable.h"

class DataController;
class LeagueManager;
class LevelUpController;
class PawnShopManager;

struct PlayerLevelUpData {
    int LevelUp = 1;
    int LenvelPoints = 0;
    PlayerLevelUpData() = default;
    PlayerLevelUpData(int level, int points) : LevelUp(level), LenvelPoints(points) {}
    PlayerLevelUpData(const PlayerLevelUpData&) = default;
    PlayerLevelUpData& operator=(const PlayerLevelUpData&) = default;
    bool operator==(const PlayerLevelUpData&) const = default;
};

class LevelUpManager : public engine::Component, public DisplayConnectable {
public:
    engine::Ref<LeagueManager> leagueManager;
    engine::Ref<PawnShopManager> pawnShopManager;
    float NextLevelPointMultiplyerPercent = 1.2f;
    int FirstLevelCompletionPoints = 2000;
    engine::Ref<LevelUpController> Controller;
    // The panels queued by the latest award (each award keeps its own list).
    std::shared_ptr<std::vector<engine::Routine>> ShowPanelsRoutines = std::make_shared<std::vector<engine::Routine>>();

    bool AddValue(int Value);
    void AddStoreAndShowValue(int AddedValue, bool JustInitializing, int waitBefore);
    void ConnectController(DataController* myController, bool DisconnectController) override;
    // The points that complete level NextLevel; saturates at the 32-bit limit.
    int PointsToNextLevel(int NextLevel, const char* TestString = nullptr) const;

    static PlayerLevelUpData GetStoredPlayerLevelUpData();
    static PlayerLevelUpData SetStoredPlayerLevelUpData(const PlayerLevelUpData& playerData);

    // The award's bar steps; the new pair is stored. Every level gained adds its panel to panels.
    std::vector<engine::Routine> ProcessLevelUp(PlayerLevelUpData FromValues, long long AddExepriencePoints,
                                                int WaitBeforeRun,
                                                std::shared_ptr<std::vector<engine::Routine>> panels);

    // True while an award's bar steps or panels still run.
    bool IsShowingAward() const { return lastAward_.IsRunning(); }

private:
    static engine::Routine WaitRoutine(float seconds);
    static engine::Routine LEvelUpRoutine(engine::Ref<LevelUpManager> self, PlayerLevelUpData FromData,
                                          PlayerLevelUpData ToData, int MaxData,
                                          std::shared_ptr<std::vector<engine::Routine>> panels);
    static engine::Routine AwardSequence(engine::Ref<LevelUpManager> self, engine::RoutineHandle previous,
                                         std::vector<engine::Routine> steps,
                                         std::shared_ptr<std::vector<engine::Routine>> panels);

    engine::RoutineHandle lastAward_;
};
