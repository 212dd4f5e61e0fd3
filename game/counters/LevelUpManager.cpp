/*
 * Turns awarded points into levels, stores and saves the result, and then plays it back.
 * ProcessLevelUp works out the final level and points at once and builds one animation step for
 * each stretch of the bar. AwardSequence plays those steps, then the level-up panels they queued,
 * and finally calls the pawn shop. The data is therefore final before the animation begins, and
 * losing the bar midway costs only the display. Awards are chained through lastAward_, so their
 * animations do not overlap.
 */
#include "game/counters/LevelUpManager.h"

#include <algorithm>
#include <climits>

#include "game/animation/AnimationCoroutine.h"
#include "game/counters/LevelUpController.h"
#include "game/counters/LevelUpData.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/counters/UI_Panel_LevelUp.h"
#include "game/core/services/PawnShopService.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

namespace {
int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
} // namespace

bool LevelUpManager::AddValue(int Value)
{
    AddStoreAndShowValue(Value, false, 0);
    return true;
}

// The first threshold is multiplied by the factor once per further level and truncated each time:
// 2000 and 1.2 give 2000 for level 1, 2400 for level 2 and 2880 for level 3.
int LevelUpManager::PointsToNextLevel(int NextLevel, const char* /*TestString*/) const
{
    // Must stay at least 1: with a threshold of 0, ProcessLevelUp would gain levels without using
    // up any points.
    int t = std::max(FirstLevelCompletionPoints, 1);
    for (int level = 1; level < NextLevel; ++level) {
        const float next = static_cast<float>(t) * NextLevelPointMultiplyerPercent;
        // The limit is the first float above INT_MAX; converting such a value to int is undefined.
        if (next >= 2147483648.0f) return INT_MAX;
        // Truncation can stop the growth of small thresholds: 4 times 1.2 is 4.8, which becomes 4
        // again and ends the loop.
        const int truncated = static_cast<int>(next);
        if (truncated == t) break;  // a factor of 1 (or below) leaves every later level the same
        t = std::max(truncated, 1);
    }
    return t;
}

PlayerLevelUpData LevelUpManager::GetStoredPlayerLevelUpData()
{
    if (PlayerSavedData* p = SaveLoadManager::LivePlayerData()) return PlayerLevelUpData(p->PlayerLevel, p->LevelPoints);
    return PlayerLevelUpData();
}

PlayerLevelUpData LevelUpManager::SetStoredPlayerLevelUpData(const PlayerLevelUpData& playerData)
{
    if (PlayerSavedData* p = SaveLoadManager::LivePlayerData()) {
        p->PlayerLevel = playerData.LevelUp;
        p->LevelPoints = playerData.LenvelPoints;
    }
    return PlayerLevelUpData(playerData);
}

void LevelUpManager::ConnectController(DataController* myController, bool DisconnectController)
{
    if (!myController) return;
    if (DisconnectController) {
        // A new bar may connect before the old one is disabled; the old one's disconnect must not
        // drop the new bar.
        if (static_cast<DataController*>(Controller.get()) == myController) Controller.reset();
        myController->connected = false;
        return;
    }
    auto* bar = dynamic_cast<LevelUpController*>(myController);
    if (!bar) return;
    Controller = bar;
    bar->connected = true;
    // An award of 0 leaves the level as it is and writes the stored state onto the new bar at
    // once.
    AddStoreAndShowValue(0, true, 0);
}

void LevelUpManager::AddStoreAndShowValue(int AddedValue, bool JustInitializing, int waitBefore)
{
    // Each award gets its own vector, shared by the steps that add panels and the sequence that
    // plays them, so an earlier award still running keeps its panels.
    auto panels = std::make_shared<std::vector<Routine>>();
    ShowPanelsRoutines = panels;
    std::vector<Routine> steps = ProcessLevelUp(GetStoredPlayerLevelUpData(), AddedValue, waitBefore, panels);
    // Saved after ProcessLevelUp has stored the new values and before any animation, so the save
    // does not depend on the playback finishing.
    if (PernamentScene* hub = PernamentScene::instance; hub && hub->saveLoadMgr)
        hub->saveLoadMgr->SaveSpecific(SaveLoadThis::PlayerData);

    if (JustInitializing) {
        const PlayerLevelUpData stored = GetStoredPlayerLevelUpData();
        if (Controller) Controller->SetText(stored, PointsToNextLevel(stored.LevelUp));
        return;
    }
    // Without a bar the steps only queue the panels: the player still gets them.
    lastAward_ = StartRoutine(AwardSequence(Ref<LevelUpManager>(this), lastAward_, std::move(steps), panels));
}

// At level 1 with 1500 of 2000 points, an award of 3500 makes a sum of 5000: level 2 is gained
// with 3000 left, then level 3 for 2400 with 600 left, which stay as points below 2880. That makes
// three steps, ending at level 3 with 600 points.
std::vector<Routine> LevelUpManager::ProcessLevelUp(PlayerLevelUpData FromValues, long long AddExepriencePoints,
                                                    int WaitBeforeRun, std::shared_ptr<std::vector<Routine>> panels)
{
    Ref<LevelUpManager> self(this);
    std::vector<Routine> list;
    if (WaitBeforeRun != 0) list.push_back(WaitRoutine(static_cast<float>(WaitBeforeRun)));

    int a = PointsToNextLevel(FromValues.LevelUp);
    PlayerLevelUpData cur(FromValues);
    long long left = AddExepriencePoints;
    bool completed = false;
    // Every level the award reaches is gained, however many.
    for (bool usedUp = false; !usedUp;) {
        PlayerLevelUpData prev(cur);
        // After a gained level cur still holds the full old threshold, which the bar animation
        // needed; the new level starts from 0, or those points would count twice.
        if (completed) prev.LenvelPoints = 0;
        const long long sum = static_cast<long long>(prev.LenvelPoints) + left;
        cur = prev;
        // Reaching the threshold exactly gains the level. The INT_MAX test keeps the level number
        // from overflowing and ends the loop there.
        if (sum < a || prev.LevelUp == INT_MAX) {
            cur.LenvelPoints = Saturate(sum);
            left = 0;
            usedUp = true;
            completed = false;
        } else {
            cur.LenvelPoints = a;
            cur.LevelUp = prev.LevelUp + 1;
            left = sum - a;
            completed = true;
        }
        // The step needs the threshold of the level it starts from, so a is renewed only
        // afterwards.
        list.push_back(LEvelUpRoutine(self, prev, cur, a, panels));
        a = PointsToNextLevel(cur.LevelUp);
    }
    SetStoredPlayerLevelUpData(cur);
    return list;
}

Routine LevelUpManager::WaitRoutine(float seconds) { co_await engine::Seconds(seconds); }

Routine LevelUpManager::LEvelUpRoutine(Ref<LevelUpManager> self, PlayerLevelUpData FromData, PlayerLevelUpData ToData,
                                       int MaxData, std::shared_ptr<std::vector<Routine>> panels)
{
    // The bar is looked up at each step: it may have come or gone since the award.
    if (self && self->Controller) {
        // A level gained: the full bar empties into the new level as it ends.
        const int next = ToData.LevelUp > FromData.LevelUp ? self->PointsToNextLevel(ToData.LevelUp) : 0;
        Routine fill = self->Controller->AnimateSlider(FromData, ToData, MaxData, next);
        co_await fill;
    }
    // The last step of an award gains no level and ends here, without a level count or a panel.
    if (FromData.LevelUp >= ToData.LevelUp) co_return;
    if (self && self->Controller) {
        Routine count = self->Controller->AnimateLevelText(FromData, ToData);
        co_await count;
    }
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->panelSpawner && panels)
        panels->push_back(hub->panelSpawner->CreatePanel<UI_Panel_LevelUp>(std::make_shared<LevelUpData>(ToData.LevelUp),
                                                                           nullptr));
}

Routine LevelUpManager::AwardSequence(Ref<LevelUpManager> self, engine::RoutineHandle previous,
                                      std::vector<Routine> steps, std::shared_ptr<std::vector<Routine>> panels)
{
    // An earlier award plays out first, its panels included.
    if (previous.IsRunning()) co_await previous;
    if (!self) co_return;
    Routine bar = AnimationCoroutine::runCoroutinesOneByOneWaitToFinish(Ref<engine::Component>(self.get()), false, 0.0f,
                                                                        nullptr, std::move(steps));
    co_await bar;
    if (!self) co_return;
    // Taken only now, because the bar steps fill the vector while they run.
    std::vector<Routine> queued = std::move(*panels);
    panels->clear();
    Routine shown = AnimationCoroutine::runCoroutinesOneByOneWaitToFinish(Ref<engine::Component>(self.get()), false,
                                                                          0.0f, nullptr, std::move(queued));
    co_await shown;
    if (!self) co_return;
    // The assigned pawnShopManager comes first, the hub's pawn shop is the fallback, and this
    // point is reached whether or not a level was gained.
    auto* pawnShop = dynamic_cast<PawnShopService*>(self->pawnShopManager.object());
    if (!pawnShop && PernamentScene::instance) pawnShop = PernamentScene::instance->PawnShop();
    if (pawnShop) pawnShop->TryEnablePawning();
}
