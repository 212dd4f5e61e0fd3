/*
 * Runs one visit to a row of garages as a single long coroutine. Either Initialize method sets the
 * city, unit count, item pools and opponents, then InitializeRest builds the GamePlay routine from
 * them and wires up pausing. GamePlay takes the units in order through generation, opening,
 * bidding and closing, then goes back over the won ones for collection and shows the results.
 * CurrentGarage and unitGarages_ link the two halves: one says which garage is being worked on,
 * the other remembers which garage held which unit. The static tutorial helpers reach the live
 * visit through instance.
 */
#include "game/auction/GamePlayManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/serial/PlatformRandom.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/auction/AuctionDesignData.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/MusicManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageObjectGenerator.h"

using engine::NextFrame;
using engine::Routine;

GamePlayManager* GamePlayManager::instance = nullptr;

void GamePlayManager::Awake()
{
    // A second manager removes itself and leaves before touching instance or the music, so the
    // first one stays in charge.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    if (MusicManager::instance) MusicManager::instance->PlayMusic(MusicTypes::GarageIdle, false, 1.0f);
}

void GamePlayManager::OnDestroy()
{
    // Without this test, a duplicate removed by Awake would clear the pointer to the manager still
    // running.
    if (instance == this) instance = nullptr;
}

AuctionTutorial* GamePlayManager::Tutorial() { return instance ? instance->tutorial.get() : nullptr; }

bool GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal milestone)
{
    AuctionTutorial* t = Tutorial();
    return t && t->CanIRunGlobalTutorial(milestone);
}

// The unit is a zero-based index, as GamePlay sets it: 0 is the first unit of the visit. A missing
// instance or tutorial gives false.
bool GamePlayManager::InPowerUpLesson(int unit)
{
    return instance && instance->CurrentStorageIndexForTutorial == unit &&
           CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction);
}

// Outside the lesson the data is dropped, so callers need not test for it first.
void GamePlayManager::FillPowerUpLessonStep(int unit, AuctionTutorialStep step, TutorialCustomDataWhatToFill kind,
                                            TutorialCustomDataValue data, int index)
{
    if (!InPowerUpLesson(unit)) return;
    if (AuctionTutorial* tutorial = Tutorial()) tutorial->FillCustomData(step, kind, std::move(data), index);
}

// Callers can await this in any visit: outside the lesson it finishes at once, and inside it holds
// them until the step has run.
Routine GamePlayManager::RunPowerUpLessonStep(int unit, AuctionTutorialStep step)
{
    if (!InPowerUpLesson(unit)) co_return;
    if (AuctionTutorial* tutorial = Tutorial()) {
        Routine run = tutorial->RunIfAvailable(step);
        co_await run;
    }
}

std::vector<const CharacterSO*> GamePlayManager::CharactersOf(const CitiesSO* city)
{
    if (!city) return {};
    // The city's own list wins even when it is too short; GamePlay checks the count later through
    // CanFieldOpponents.
    if (!city->Characters.empty()) return city->Characters;
    return GameAuctionData().CharactersOf(city->CityIndex);
}

bool GamePlayManager::CanFieldOpponents(const std::vector<const CharacterSO*>& characters)
{
    // The size test alone is not enough, since a list of the right length may still hold a null
    // entry.
    return characters.size() == AuctionDesignData::CityCharacterCount &&
           std::find(characters.begin(), characters.end(), nullptr) == characters.end();
}

void GamePlayManager::InitializeMapLevel(const CitiesSO* _CurrentCity, const StorageLevelSO* level,
                                         LevelSaveableData LevelData)
{
    CurrentCity = _CurrentCity;
    CurrentLevel = level;
    // Without a level the visit has no units, no goal and default item settings, so the auction
    // loop in GamePlay does not run.
    StorageCount = level ? level->StorageUnitsCount : 0;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->itemDistributMgr) {
        ItemsDistributionManager& items = *hub->itemDistributMgr;
        CurrentLevelStorageObjects = std::make_shared<SeparatedStorageObjects>(
            items.ReturnStorageOBjects(items.GiveMeAllAvailableStorageOBjects()));
    } else {
        engine::Log::Warning("No item service: the visit's units stay empty");
        CurrentLevelStorageObjects = std::make_shared<SeparatedStorageObjects>();
    }
    levelSaveableData = LevelData;
    // InitializeRest passes characters_ and StorageCount on to GamePlay, so both must be set
    // before it is called.
    characters_ = CharactersOf(CurrentCity);
    if (playerManager)
        playerManager->Initialize(characters_, LevelData.progress, level ? level->WhatToDo : StorageGoalType::NONE,
                                  level ? level->StorageGoal : 0);
    InitializeRest(level ? level->CollectionItemSettings : StorageSettings{},
                   level ? level->SpecialItemSettings : StorageSettings{});
}

void GamePlayManager::InitializeSpecialLevel(const CitiesSO* _CurrentCity, int storageUnitsCount,
                                             std::vector<const StorageObjectGroupSO*> collectionObjects,
                                             const StorageObjectGroupSO* specialStorageObjects,
                                             StorageSettings CollectionSettings, StorageSettings SpecialSettings)
{
    CurrentCity = _CurrentCity;
    CurrentLevel = nullptr;
    StorageCount = storageUnitsCount;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->itemDistributMgr) {
        ItemsDistributionManager& items = *hub->itemDistributMgr;
        // Commons of every available city, without repeats; the auction's own
        // collections and specials.
        std::vector<const StorageObjectSO*> commons;
        // Items are compared by pointer, so one shared by two cities enters once: A, B from one
        // city and B, C from the next give A, B, C.
        for (const StorageObjectsCombined& pools : items.GiveMeAllAvailableStorageOBjects())
            if (pools.CommonStorageObjects)
                for (const StorageObjectSO* item : pools.CommonStorageObjects->GroupedStorageObjects)
                    if (std::find(commons.begin(), commons.end(), item) == commons.end()) commons.push_back(item);
        std::vector<const StorageObjectSO*> specials;
        if (specialStorageObjects) specials = specialStorageObjects->GroupedStorageObjects;
        CurrentLevelStorageObjects =
            std::make_shared<SeparatedStorageObjects>(items.ReturnStorageOBjects(commons, collectionObjects, specials));
    } else {
        engine::Log::Warning("No item service: the visit's units stay empty");
        CurrentLevelStorageObjects = std::make_shared<SeparatedStorageObjects>();
    }
    levelSaveableData = LevelSaveableData(StorageLevelSO_LevelId::NONE, 0, false);  // never saved
    characters_ = CharactersOf(CurrentCity);
    if (playerManager) playerManager->Initialize(characters_, 0, StorageGoalType::NONE, 0);
    InitializeRest(CollectionSettings, SpecialSettings);
}

void GamePlayManager::InitializeRest(StorageSettings CollectionSettings, StorageSettings SpecialSettings)
{
    if (Bidding && Bidding->personPanel && playerManager) Bidding->personPanel->uiPersonsList = playerManager->ui_Persons;
    // GamePlay takes its arguments by value, so changing characters_ or StorageCount afterwards
    // does not alter a visit already built.
    GamePlayRoutine = GamePlay(characters_, StorageCount);

    // ItemProbability is a percentage: at 30, rolls of 1 to 30 succeed, and at 0 none does. The
    // collection and special rolls are made once per visit and separately, so a visit can have
    // both, one or neither.
    auto roll = [](const StorageSettings& settings) {
        return engine::PlatformRandom::Default().Range(1, 100) <= settings.ItemProbability;
    };
    const bool collection = roll(CollectionSettings);
    const bool special = roll(SpecialSettings);
    if (StorageManagerGarage) {
        StorageManagerGarage->CollectionItemProbabilityList = StorageObjectGenerator::CreateProbabilityLists(StorageCount, collection);
        StorageManagerGarage->SpecialItemProbabilityList = StorageObjectGenerator::CreateProbabilityLists(StorageCount, special);
    }
    // Pause holds game time (every game-time wait of the visit stands still)
    // until resume; a hold, so the quit panel or a power-up cannot restart it.
    if (auto* pause = dynamic_cast<GaragePauseControls*>(UiManagerGarage.get())) {
        engine::Ref<GamePlayManager> self(this);
        pause->ButtonPausePressed([self] {
            // A second press while the hold is on changes nothing, so a single resume ends it.
            if (self && !self->pauseHold_.IsHeld()) self->pauseHold_ = engine::Time::Hold();
        });
        pause->ButtonResumePressed([self] {
            if (self) self->pauseHold_.Release();
        });
    }
    if (CameraGroupParent && Garages && Garages->GarageCount() > 0)
        CameraGroupParent->transform()->SetPosition(Garages->CameraGroupCenter(0));
}

std::vector<GarageController*> GamePlayManager::AllGarageControllers() const
{
    std::vector<GarageController*> all;
    if (!Garages) return all;
    // Garages without a controller are skipped, so a position in the result need not equal the
    // garage index.
    for (int i = 0; i < Garages->GarageCount(); ++i)
        if (GarageController* g = Garages->Controller(i)) all.push_back(g);
    return all;
}

GarageController* GamePlayManager::CurrentGarageController() const
{
    return Garages ? Garages->Controller(CurrentGarage) : nullptr;
}

int GamePlayManager::GarageOf(const StorageUnit* unit) const
{
    auto it = unitGarages_.find(unit);
    return it == unitGarages_.end() ? -1 : it->second;
}

Routine GamePlayManager::MoveCamera(int garage, float seconds)
{
    engine::Ref<engine::GameObject> target = CameraGroupParent;
    if (!target || !Garages) co_return;
    std::shared_ptr<AnimateVector> move =
        AnimateTransformExtensions::AnimatePosition(target->transform(), seconds, Garages->CameraGroupCenter(garage));
    move->Ease(Ease::InOut, With::Sine);
    co_await move->Run();
}

// The character list is a copy because the routine outlives the call that created it; a reference
// could dangle across the waits.
Routine GamePlayManager::GamePlay(std::vector<const CharacterSO*> characters, int StorageUnitsCount)
{
    // Local shared pointers keep both objects alive across the waits, even if the members are
    // reassigned. With no screens set, the base class serves, and its stages end at once.
    std::shared_ptr<GarageVisitGarages> garages = Garages;
    std::shared_ptr<GarageVisitScreens> screens = Screens ? Screens : std::make_shared<GarageVisitScreens>();
    if (!garages) {
        engine::Log::Error("The garage visit has no garages: it ends at once");
        co_return;
    }
    if (!CanFieldOpponents(characters)) {
        engine::Log::Error(engine::Log::Str("The city fields ", characters.size(),
                                            " opponents instead of 3: the visit is refused before anything is sold"));
        co_return;
    }

    // The lesson this visit teaches, recorded once the visit is over.
    const TutorialProgressGlobal lesson =
        CanIRunGlobalTutorial(TutorialProgressGlobal::BiddingIntroduction)    ? TutorialProgressGlobal::BiddingIntroduction
        : CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction) ? TutorialProgressGlobal::PowerUpsIntroduction
                                                                              : TutorialProgressGlobal::NONE;
    co_await screens->OpponentsIntroduction(characters);
    if (lesson == TutorialProgressGlobal::NONE) co_await screens->FreePowerUpOffer();
    co_await screens->GeneralUIRun();

    for (int i = 0; i < StorageUnitsCount; ++i) {
        CurrentStorageIndexForTutorial = i;
        // The first unit uses the garage that CurrentGarage already names; each later one asks for
        // a new garage, after the bidding screen is switched back on if it was left inactive.
        if (i > 0) {
            engine::Ref<UI_Bidding> screen = Bidding;
            if (screen && !screen->gameObject()->activeSelf()) {
                screen->gameObject()->SetActive(true);
                co_await NextFrame();
            }
            screens->MakePowerUpsAvailable();
            CurrentGarage = garages->GenerateNextGarage();
        }
        co_await MoveCamera(CurrentGarage, 1.0f);
        co_await screens->UpdateStorageIndexUI(i + 1, StorageUnitsCount);
        co_await garages->GenerateStorage(CurrentGarage, i);
        // The link is stored while unit and garage are both known. GarageOf needs it for keepOpen
        // below and for the collection tour.
        if (::StorageManagerGarage::instance && ::StorageManagerGarage::instance->CurrentStorage)
            unitGarages_[::StorageManagerGarage::instance->CurrentStorage.get()] = CurrentGarage;
        screens->ResetItemStage();
        co_await garages->OpenGarage(CurrentGarage);
        co_await screens->Prebidding();
        engine::Ref<BiddingManager> auction = BiddingMgr;
        if (auction) co_await auction->WholeBiddingRoutine();
        co_await screens->XrayEnd();

        // The last garage stays open when the player won it: collection starts there.
        Player* me = playerManager ? playerManager->ReturnMyself() : nullptr;
        // With three units only i == 2 can stay open, and only if the latest unit bought is the
        // one in this garage; having won an earlier unit is not enough.
        const bool keepOpen = i == StorageUnitsCount - 1 && me && !me->BoughtStorageUnits.empty() &&
                              GarageOf(me->BoughtStorageUnits.back().get()) == CurrentGarage;
        if (!keepOpen) co_await garages->CloseGarage(CurrentGarage);
        co_await NextFrame();
    }

    Player* me = playerManager ? playerManager->ReturnMyself() : nullptr;
    std::vector<std::shared_ptr<StorageUnit>> won;
    // Reversed, so collection starts with the latest purchase and walks back: units bought in the
    // order 0, 2, 4 are visited as 4, 2, 0. This is why keepOpen looks at the back of the list.
    if (me) won.assign(me->BoughtStorageUnits.rbegin(), me->BoughtStorageUnits.rend());
    for (std::shared_ptr<StorageUnit> unit : won) {
        CurrentGarage = GarageOf(unit.get());
        if (::StorageManagerGarage::instance) ::StorageManagerGarage::instance->CurrentStorage = unit;
        const float travel = ::StorageManagerGarage::GetStorageDistance(won, unit);
        co_await MoveCamera(CurrentGarage, travel);
        co_await screens->UpdateStorageIndexUI(unit->index + 1, StorageUnitsCount);
        co_await garages->OpenGarage(CurrentGarage);
        AuctionTutorial* tutor = Tutorial();
        // This visit records its lesson only at the very end, so winning the first bid can still
        // be taught here.
        if (tutor && CanIRunGlobalTutorial(TutorialProgressGlobal::BiddingIntroduction))
            co_await tutor->RunIfAvailable(AuctionTutorialStep::WinningFirstBid);
        co_await screens->CollectItems(unit);
        co_await garages->CloseGarage(CurrentGarage);
    }

    co_await screens->RunAllPanels();
    engine::Ref<PlayerManager> players = playerManager;
    co_await screens->ResultScreen(players.get());
    AllBoughtItems = screens->GetAllItems(won);
    co_await NextFrame();
    co_await screens->ShowFindingsPanel(AllBoughtItems);
    co_await screens->ShowRareOrSpecialFoundItems(AllBoughtItems);
    // Recorded after the last panel, so a visit that ends early leaves the lesson unrecorded. The
    // value chosen at the start is used, not a fresh test.
    if (AuctionTutorial* tutor = Tutorial(); tutor && lesson != TutorialProgressGlobal::NONE)
        tutor->RecordGlobalTutorial(lesson);
    co_await NextFrame();
}

// A level counts while it is the city's saved last level and that record is unfinished; once the
// record is finished, playing the same level again gives false. A null CityPlayed skips the city
// test and leaves the decision to the level id.
bool GamePlayManager::IsCurrentLevel(const CitySavedData& city, const CitiesSO* CityPlayed,
                                     const LevelSaveableData& PlayedLevelSaveData)
{
    if (CityPlayed && CityPlayed->CityIndex != city.CityIndex) return false;
    return PlayedLevelSaveData.levelId == city.LastlevelData.levelId && !city.LastlevelData.levelFinished;
}
