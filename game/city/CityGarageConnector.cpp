/*
 * Runs the trip from the city map to the garage and back, then opens the next level or city.
 * OpenGarage and OpenGarageSpecial start coroutines that switch scenes and wait for the visit;
 * only a map level's trip goes on to CheckProgress, which compares progress with the goal, saves
 * the new position and starts the unlock sequence. busy_ keeps visits and unlocks from
 * overlapping, so whatever ends one must lower it. Objects can vanish while a coroutine waits, so
 * the longer routines carry Refs and test them before going on.
 */
#include "game/city/CityGarageConnector.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "game/auction/GamePlayManager.h"
#include "game/city/CityController.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/CityMapManager.h"
#include "game/city/LevelController.h"
#include "game/city/LevelManager.h"
#include "game/city/UI_CityMap.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/MapCityIndex.h"
#include "game/ui/SceneNames.h"
#include "game/ui/TransitionManager.h"

namespace {
SaveLoadManager* Saves()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->saveLoadMgr.get() : nullptr;
}

void SaveCity()
{
    if (SaveLoadManager* saves = Saves()) saves->SaveSpecific(SaveLoadThis::CityData);
}

// The name table is read at the enum's own value, so its entries must stand in the order of
// MapCityIndex.
std::string CityName(const CitiesSO* city)
{
    return city ? std::string(MapCityIndexNames()[static_cast<size_t>(city->CityIndex)].first) : "no city";
}
} // namespace

void CityGarageConnector::AwakeInitialize()
{
    // Cities with equal indices keep their given order, and CityFacility::CurrentCity takes the
    // first match. The comparison dereferences both entries, so the list must hold no null.
    std::stable_sort(AllCities.begin(), AllCities.end(), [](const CitiesSO* a, const CitiesSO* b) {
        return static_cast<int>(a->CityIndex) < static_cast<int>(b->CityIndex);
    });
}

// Goes through the hub's connector, so the caller needs none of its own; null while the hub, the
// connector or its tutorial is absent.
CityTutorial* CityGarageConnector::Tutorial()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->CityGarageConnector ? hub->CityGarageConnector->tutorial.get() : nullptr;
}

// Without a tutorial every milestone counts as closed, which makes the unlock routines skip their
// lessons.
bool CityGarageConnector::Open(TutorialProgressGlobal milestone) const
{
    return tutorial && tutorial->CanIRunGlobalTutorial(milestone);
}

void CityGarageConnector::Record(TutorialProgressGlobal milestone)
{
    // Recording passes the same gate as playing, so callers may ask for a milestone that is not
    // available and nothing changes.
    if (Open(milestone)) tutorial->RecordGlobalTutorial(milestone);
}

// Both ways into the garage ask this before they touch any state, so a refusal leaves busy_ and
// the played record as they were. The busy test comes first: a second tap during a visit gets an
// info line, not a complaint about opponents.
bool CityGarageConnector::Refuses(const CitiesSO* city, const char* request) const
{
    if (busy_) {
        engine::Log::Info(engine::Log::Str(request, " ignored: a visit or an unlock is running"));
        return true;
    }
    const std::vector<const CharacterSO*> opponents = GamePlayManager::CharactersOf(city);
    if (GamePlayManager::CanFieldOpponents(opponents)) return false;
    engine::Log::Error(engine::Log::Str("The visit is refused: ", CityName(city), " fields ", opponents.size(),
                                        " opponents instead of 3 (see the character data); the player stays in the city"));
    return true;
}

engine::RoutineHandle CityGarageConnector::OpenGarageSpecial(const CitiesSO* CityPlayed, const SpecialAuctionSO* Auction)
{
    // The routine dereferences the auction without asking again, so null has to stop here.
    if (!Auction) {
        engine::Log::Error("Open Garage Special: no auction to play; the player stays in the city");
        return {};
    }
    if (Refuses(CityPlayed, "Open Garage Special")) return {};
    engine::Log::Info("Open Garage Special");
    // A special auction has no map level behind it: the record of an earlier map visit is let go,
    // and no progress is judged on return.
    currnetPlayedLevelSaveData = nullptr;
    // Raised before the coroutine starts, so another request is refused from this moment on.
    busy_ = inGarage_ = true;
    return StartRoutine(OpenGarageSpecialRoutine(engine::Ref<CityGarageConnector>(this), CityPlayed, Auction));
}

engine::Routine CityGarageConnector::OpenGarageSpecialRoutine(engine::Ref<CityGarageConnector> self, const CitiesSO* city,
                                                              const SpecialAuctionSO* auction)
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->TransitionMgr) co_await hub->TransitionMgr->SwitchToSceneRoutine(SceneNames::_03_Garage);
    // Without a GamePlayManager only the visit is skipped. The switch back and the lowering of the
    // flags still run, so the player is not left in the garage scene.
    if (GamePlayManager* visit = GamePlayManager::instance) {
        std::vector<const StorageObjectGroupSO*> collections;
        if (auction->CollectionObjects) collections = auction->CollectionObjects->AllCollectionGroups;
        visit->InitializeSpecialLevel(city, auction->StorageUnitsCount, collections, auction->SpecialStorageObjects,
                                      auction->CollectionItemSettings, auction->SpecialItemSettings);
        engine::RoutineHandle running = visit->StartRoutine(visit->TakeGamePlayRoutine());
        co_await running;
    } else {
        engine::Log::Error("CityGarageConnector: the garage scene has no GamePlayManager; back to the map");
    }
    co_await SwitchBackToCity();
    if (!self) co_return;
    self->inGarage_ = false;
    self->busy_ = false;
}

engine::RoutineHandle CityGarageConnector::OpenGarage(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                                      std::shared_ptr<LevelSaveableData> PlayedLevelSaveData)
{
    if (Refuses(CityPlayed, "Open Garage")) return {};
    // OpenGarageRoutine dereferences the record, so a missing one is replaced by a fresh one.
    if (!PlayedLevelSaveData) PlayedLevelSaveData = std::make_shared<LevelSaveableData>();
    engine::Log::Info("Open Garage");
    currnetPlayedLevelSaveData = PlayedLevelSaveData;
    // inGarage_ falls as soon as the city scene is back, while busy_ stays up through the pause
    // that follows.
    busy_ = inGarage_ = true;
    return StartRoutine(OpenGarageRoutine(engine::Ref<CityGarageConnector>(this), CityPlayed, LevelSO, PlayedLevelSaveData));
}

engine::Routine CityGarageConnector::OpenGarageRoutine(engine::Ref<CityGarageConnector> self, const CitiesSO* city,
                                                       const StorageLevelSO* level,
                                                       std::shared_ptr<LevelSaveableData> record)
{
    co_await SwitchToGarage(city, level, *record);
    if (!self) co_return;
    self->SaveLevelTutorialProgress(city, *record);
    // Written before the scene switch, so a quit on the way back keeps what the visit changed in
    // the city data.
    SaveCity();
    co_await SwitchBackToCity();
    if (!self) co_return;
    self->inGarage_ = false;
    const float wait = self->WaitAfterReturn;
    co_await engine::Seconds(wait);
    if (!self) co_return;
    // Must come before CheckProgress, which gives up while busy_ is set and raises it again itself
    // when an unlock starts. No wait lies between the two, so no new visit can slip in.
    self->busy_ = false;
    self->CheckProgress(city, level, record);
}

// The record comes by value, so this coroutine's frame owns a copy. Changes to that copy do not
// reach the shared record, which is the one CheckProgress reads.
engine::Routine CityGarageConnector::SwitchToGarage(const CitiesSO* city, const StorageLevelSO* level,
                                                    LevelSaveableData record)
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->TransitionMgr) co_await hub->TransitionMgr->SwitchToSceneRoutine(SceneNames::_03_Garage);
    GamePlayManager* visit = GamePlayManager::instance;
    if (!visit) {
        engine::Log::Error("CityGarageConnector: the garage scene has no GamePlayManager; back to the map");
        co_return;
    }
    visit->InitializeMapLevel(city, level, record);
    engine::Routine gamePlay = visit->TakeGamePlayRoutine();
    engine::RoutineHandle running = visit->StartRoutine(std::move(gamePlay));
    co_await running;
}

// Uses the hub and no member, so a routine can await it before testing whether the connector is
// still there.
engine::Routine CityGarageConnector::SwitchBackToCity()
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->TransitionMgr) co_await hub->TransitionMgr->SwitchToSceneRoutine(SceneNames::_01_City_Main);
}

// Coming back from the visit is enough here; whether the goal was reached is not asked. Other
// cities and later levels record nothing at this point.
void CityGarageConnector::SaveLevelTutorialProgress(const CitiesSO* CityPlayed, const LevelSaveableData& PlayedLevelSaveData)
{
    if (!CityPlayed || CityPlayed->CityIndex != MapCityIndex::City_01) return;
    if (PlayedLevelSaveData.levelId == StorageLevelSO::LevelId::Level_01) Record(TutorialProgressGlobal::BiddingIntroduction);
    if (PlayedLevelSaveData.levelId == StorageLevelSO::LevelId::Level_02) Record(TutorialProgressGlobal::PowerUpsIntroduction);
}

std::shared_ptr<LevelSaveableData> CityGarageConnector::SavedLevelOf(const std::shared_ptr<CitySavedData>& record)
{
    // The pointer aims at the level inside the city record but shares ownership of the whole city,
    // so the city record stays alive as long as anyone holds its level.
    return record ? std::shared_ptr<LevelSaveableData>(record, &record->LastlevelData) : nullptr;
}

void CityGarageConnector::CheckProgress(const CitiesSO* CityPlayed, const StorageLevelSO* LevelSO,
                                        std::shared_ptr<LevelSaveableData> PlayedLevelSaveData)
{
    // Meeting the goal exactly is enough: with a goal of 3, progress 2 stops here and progress 3
    // goes on.
    if (!LevelSO || !PlayedLevelSaveData || PlayedLevelSaveData->progress < LevelSO->StorageGoal) return;
    if (busy_) {
        engine::Log::Info("Progress check ignored: a visit or an unlock is running");
        return;
    }
    CityGlobalManager* global = cityGlobal.get();
    CityMapManager* map = global ? global->CityMapMgr.get() : nullptr;
    // The exits up to here leave levelFinished untouched, so a later check with the same record
    // can still apply the result.
    if (!map) {
        engine::Log::Warning("Progress check: no city map is running; the level is judged on the next check");
        return;
    }
    const LevelManager::Cities& cities = map->MapCityData;
    LevelController* NextLevel = LevelManager::GiveMeNextLevelController(LevelSO, cities);
    if (!NextLevel) {
        engine::Log::Warning("Progress check: the played level is not on the map");
        return;
    }
    // A next level without a UI counts as locked. A finished level whose successor is still locked
    // passes the test below and runs the unlock again, which covers one that was cut short.
    const bool nextLocked = !NextLevel->LevelUICtrl || NextLevel->LevelUICtrl->buttonstate == ButtonState::Locked;
    if (PlayedLevelSaveData->levelFinished && !nextLocked) return;  // a replayed or already applied level
    PlayedLevelSaveData->levelFinished = true;
    LevelController* CurrentLevel = LevelManager::LevelControllerFromLevelSO(LevelSO, cities);
    CityController* NextCity = map->GiveMeNextCity(CityPlayed);
    // Into a new city the record moves whole at once, so a quit before its
    // lock has played reopens the new city, never the old one with the new
    // city's first level.
    const bool newCity = NextLevel->StorageLevel && NextLevel->StorageLevel->BelongsToCity != LevelSO->BelongsToCity;
    if (newCity && NextCity && NextCity->CitySaveableData) {
        const SomethingForSomethigSO* price = NextCity->CitySoSettings ? NextCity->CitySoSettings->UnlocCitySettings.get() : nullptr;
        // Settled before SaveData writes the record: a city whose price counts as free is stored
        // open, any other stored locked.
        NextCity->CitySaveableData->CityLocked = !UI_CityLock::IsFree(price);
        SaveData(NextCity, NextLevel);
    } else {
        SaveData(nullptr, NextLevel);
    }
    busy_ = true;
    // The handle is kept for MapLeft. The new position has been saved by now, so stopping the
    // sequence does not take the player back a level.
    unlock_ = StartRoutine(UnlockNextLevelOrCityAndLevel(engine::Ref<CityGarageConnector>(this), engine::Ref<LevelController>(CurrentLevel),
                                               engine::Ref<LevelController>(NextLevel), engine::Ref<CityController>(NextCity)));
}

void CityGarageConnector::MapLeft()
{
    // With no unlock running, busy_ may belong to a visit and must stay as it is.
    if (!unlock_.IsRunning()) return;
    engine::Log::Info("The city map went while an unlock played; it stops there");
    StopRoutine(unlock_);
    // A stopped routine does not reach its own last line, so the flag is lowered here; otherwise
    // later visits would be refused.
    busy_ = false;
}

// A null argument leaves its part of the save alone. The city is replaced first because the level
// is copied into whichever record is then current: given both, the next level lands in the new
// city's record.
void CityGarageConnector::SaveData(CityController* NextCity, LevelController* NextLevel)
{
    SaveLoadManager* saves = Saves();
    if (!saves) return;
    DataToSave& data = saves->LastSavedData;
    if (NextCity && NextCity->CitySaveableData) data.CurrentCityData = NextCity->CitySaveableData;
    if (NextLevel && NextLevel->levelSaveableData && data.CurrentCityData) {
        std::shared_ptr<CitySavedData> current = data.CurrentCityData;
        // Overwrites in place, so every holder of this city's SavedLevelOf pointer sees the next
        // level's values from here on. When the same level is saved again, source and target are
        // one object and the copy changes nothing.
        current->LastlevelData = *NextLevel->levelSaveableData;
        // The level adopts the saved record at once: what the next visit adds
        // to the saved level is what its check reads.
        NextLevel->levelSaveableData = SavedLevelOf(current);
    }
    SaveCity();
}

// Only the particles need the level's UI. Selected is set last, so it is the stage the level is
// left with.
void CityGarageConnector::EnableNextLevel(LevelController* NextLevel)
{
    if (!NextLevel) return;
    if (NextLevel->LevelUICtrl) NextLevel->LevelUICtrl->PlayParticles();
    NextLevel->SetLevelStage(ButtonState::Unlocked);
    NextLevel->SetLevelStage(ButtonState::Selected);
}

engine::Routine CityGarageConnector::UnlockNextLevelOrCityAndLevel(engine::Ref<CityGarageConnector> self,
                                                                   engine::Ref<LevelController> CurrentLevel,
                                                                   engine::Ref<LevelController> NextLevel,
                                                                   engine::Ref<CityController> NextCity)
{
    // Any missing piece counts as the same city; the move and the lock are played only when both
    // levels are known and their cities differ.
    const bool sameCity = !CurrentLevel || !NextLevel || !CurrentLevel->StorageLevel || !NextLevel->StorageLevel ||
                          CurrentLevel->StorageLevel->BelongsToCity == NextLevel->StorageLevel->BelongsToCity;
    if (sameCity)
        co_await UnlockLevelRoutine(self, CurrentLevel, NextLevel);
    else
        co_await UnlockNewCityRoutine(self, CurrentLevel, NextLevel, NextCity);
    if (!self) co_return;
    // Waits until the inventory lesson is no longer available and the one that follows it is.
    const bool afterInventory = !self->Open(TutorialProgressGlobal::PawnShopInventoryFillIntroduction) &&
                                self->Open(TutorialProgressGlobal::BackInCityAfterPuttingItemsToInventory);
    if (afterInventory) {
        co_await engine::Seconds(1.0f);
        if (self && self->tutorial) co_await self->tutorial->RunIfAvailable(CityTutorialStep::BackInCityAfterPuttingItemsToInventory);
        // Recorded after the lesson has been awaited, so a sequence stopped by MapLeft in the
        // middle leaves the milestone open.
        if (self) self->Record(TutorialProgressGlobal::BackInCityAfterPuttingItemsToInventory);
    }
    // The nested routines leave busy_ to this line, so their early exits end with the flag lowered
    // too.
    if (self) self->busy_ = false;
}

engine::Routine CityGarageConnector::FinishCurrentLevelRoutine(engine::Ref<LevelController> CurrentLevel)
{
    if (!CurrentLevel || !CurrentLevel->LevelUICtrl) co_return;
    CurrentLevel->LevelUICtrl->DisableAllStates();
    CurrentLevel->SetLevelStage(ButtonState::Unlocked);
    // Waiting on the star keeps the scroll or the move to the next city from starting while it
    // still plays. A level without a UI has left already and causes no delay.
    engine::RoutineHandle star = CurrentLevel->LevelUICtrl->ShowStar();
    co_await star;
}

engine::Routine CityGarageConnector::UnlockLevelRoutine(engine::Ref<CityGarageConnector> self,
                                                        engine::Ref<LevelController> CurrentLevel,
                                                        engine::Ref<LevelController> NextLevel)
{
    // The map takes no taps until the next level shows; the lessons after it do.
    std::optional<CityGlobalManager::InputHold> hold;
    // The optional lets the hold end early through reset, while an early co_return still releases
    // it when the frame is destroyed.
    hold.emplace();
    co_await FinishCurrentLevelRoutine(CurrentLevel);
    if (!self) co_return;
    CityGlobalManager* global = self->cityGlobal.get();
    engine::Ref<CityController> city = global && global->CityMapMgr ? global->CityMapMgr->CurrentCity : nullptr;
    co_await LevelManager::ScrollToLevelGradualy(city, NextLevel, 0.5f);
    if (!self) co_return;
    self->EnableNextLevel(NextLevel.get());
    self->SaveData(nullptr, NextLevel.get());
    hold.reset();
    // At most one of these lessons plays per unlock. Returning from Level_02 of City_01 records
    // the power-ups milestone before this routine starts, which closes the first branch and gives
    // the boss lesson its turn.
    if (self->Open(TutorialProgressGlobal::PowerUpsIntroduction)) {
        co_await engine::Seconds(1.0f);
        if (self && self->tutorial) co_await self->tutorial->RunIfAvailable(CityTutorialStep::BackInCityFromFirstLevel);
    } else if (self->Open(TutorialProgressGlobal::City01BossIntroduction)) {
        co_await engine::Seconds(1.0f);
        if (self && self->tutorial) co_await self->tutorial->TutorialBackInCityFromSecondLevel();
    }
}

engine::Routine CityGarageConnector::UnlockNewCityRoutine(engine::Ref<CityGarageConnector> self,
                                                          engine::Ref<LevelController> CurrentLevel,
                                                          engine::Ref<LevelController> NextLevel,
                                                          engine::Ref<CityController> NextCity)
{
    // Held across the star, the move and the lock, and released before the lessons, which need the
    // player's taps.
    std::optional<CityGlobalManager::InputHold> hold;
    hold.emplace();
    co_await FinishCurrentLevelRoutine(CurrentLevel);
    if (!self || !NextCity) co_return;
    CityGlobalManager* global = self->cityGlobal.get();
    if (global && global->CityMapMgr) co_await global->CityMapMgr->MoveToSpecificCity(NextCity);
    if (!self || !NextCity) co_return;
    UI_CityLock* lock = NextCity->ui_CityMap ? NextCity->ui_CityMap->cityLock.get() : nullptr;
    if (lock) co_await UI_CityLock::UnlockCity(engine::Ref<UI_CityLock>(lock), NextLevel, NextCity->CitySoSettings,
                                               NextCity->CitySaveableData);
    if (!self || !NextCity) co_return;
    // No level is passed: CheckProgress has already put the next level into this city's record, so
    // only the city is made current and written again.
    self->SaveData(NextCity.get(), nullptr);
    hold.reset();
    const MapCityIndex reached = NextCity->CityIndex;
    if (reached == MapCityIndex::City_02 && self->Open(TutorialProgressGlobal::City01BossDefeated)) {
        co_await engine::Seconds(1.0f);
        if (!self || !self->tutorial) co_return;
        co_await self->tutorial->RunIfAvailable(CityTutorialStep::BackInCityFromDefeatingCity01Boss);
        if (!self || !self->tutorial) co_return;
        co_await self->tutorial->EnablePawnShopRoutine();
        if (!self || !self->tutorial) co_return;
        // Comes after the shop is enabled and before the second part, so a stop during that part
        // no longer reopens the milestone.
        self->Record(TutorialProgressGlobal::City01BossDefeated);
        co_await self->tutorial->RunIfAvailable(CityTutorialStep::BackInCityFromDefeatingCity01BossPart2);
    } else if (reached == MapCityIndex::City_03 && self->Open(TutorialProgressGlobal::LeagueIntroduction)) {
        co_await engine::Seconds(1.0f);
        if (!self || !self->tutorial) co_return;
        co_await self->tutorial->RunIfAvailable(CityTutorialStep::LeagueIntro);
        if (!self || !self->tutorial) co_return;
        co_await self->tutorial->EnableLeagueRoutine();
        if (!self || !self->tutorial) co_return;
        co_await self->tutorial->RunIfAvailable(CityTutorialStep::LeagueIntroPart2);
        // Here the milestone waits for both parts, unlike the pawn shop's, so a stop during the
        // second part leaves it unrecorded.
        if (self) self->Record(TutorialProgressGlobal::LeagueIntroduction);
    }
}

// Looks for the level in the current city only, since the same LevelId can occur in several
// cities. Members are read only before the wait, so the routine needs no Ref to the connector.
engine::Routine CityGarageConnector::TutorialScrollToLevelGradually(StorageLevelSO::LevelId levelID)
{
    CityGlobalManager* global = cityGlobal.get();
    if (!global || !global->CityMapMgr) co_return;
    engine::Ref<CityController> city = global->CityMapMgr->CurrentCity;
    engine::Ref<LevelController> level(LevelManager::GiveMeThisLevelController(levelID, city.get()));
    co_await LevelManager::ScrollToLevelGradualy(city, level, 0.5f);
}
