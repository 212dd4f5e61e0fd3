/*
 * Registers the lessons of the loaded scenes, decides whether one may run, passes run-time data to
 * its steps and records global milestones in the save. A local lesson is found by StarterOf and
 * played by RunIfAvailable, while milestones are checked against the visited list and added to it
 * by RecordGlobalTutorial. Data has to be filled before the lesson runs, because the steps read it
 * as they go. The developer switch holds back both lessons and milestones.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/auction/GamePlayManager.h"
#include "game/city/CityGarageConnector.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/tutorial/TutorialFillCustomData.h"
#include "game/tutorial/TutorialStarter.h"

using engine::Routine;

namespace {
bool TutorialSwitchedOff() { return DeveloperFlags::Flag(&DeveloperFlags::DisableTutorial); }

// Every city in CityIndex order: the connector's list, or the item pools' while the map has none.
std::vector<const CitiesSO*> CitiesInOrder()
{
    PernamentScene* hub = PernamentScene::instance;
    std::vector<const CitiesSO*> cities;
    if (hub && hub->CityGarageConnector) cities = hub->CityGarageConnector->AllCities;
    if (cities.empty() && hub && hub->itemDistributMgr) cities = hub->itemDistributMgr->AllCities;
    // Nulls go before the sort, whose comparison dereferences both cities. The sort is stable, so
    // cities sharing a CityIndex keep their list order.
    std::erase(cities, nullptr);
    std::stable_sort(cities.begin(), cities.end(), [](const CitiesSO* a, const CitiesSO* b) {
        return static_cast<int>(a->CityIndex) < static_cast<int>(b->CityIndex);
    });
    return cities;
}

// The characters the city's visits field (the design data's, while the map holds none).
const CharacterSO* FirstCharacter(const CitiesSO* city)
{
    const std::vector<const CharacterSO*> characters = GamePlayManager::CharactersOf(city);
    return characters.empty() ? nullptr : characters.front();  // null too when the data names a missing one
}
} // namespace

// Builds the face list as the authored faces followed by one face per city in CityIndex order.
// With a single authored face, the guide is at 0 and the first city's boss at 1.
void TutorialManager::AwakeInitialize()
{
    CurrentGlobalTutorial = TutorialProgressGlobal::NONE;
    ActiveTutorialsInScene.clear();
    // The authored list is copied once, before it is first extended. Later calls start again from
    // that copy; otherwise each would append the bosses a second time.
    if (!facesTaken_) authoredFaces_ = TutorialFaces;
    facesTaken_ = true;
    TutorialFaces = authoredFaces_;
    const std::string guide = TutorialFaces.empty() ? std::string() : TutorialFaces.front();
    for (const CitiesSO* city : CitiesInOrder()) {
        const CharacterSO* boss = FirstCharacter(city);
        if (!boss) {
            // A city whose data names no character shows the guide instead of a missing face.
            engine::Log::Warning(engine::Log::Str("TutorialManager: city ", static_cast<int>(city->CityIndex) + 1,
                                                  " has no character; its tutorial face is the guide's"));
            // The entry is filled rather than left out so that later cities keep their places:
            // with one authored face and three cities, a second city without a character gets the
            // guide at 2, and the third boss stays at 3.
            TutorialFaces.push_back(guide);
            continue;
        }
        TutorialFaces.push_back(boss->CharacterImage);
    }
}

// True when the milestone is not yet in the saved list. False also covers the developer switch and
// a save that is not there, so it does not prove that the milestone was reached.
bool TutorialManager::CanIRunGlobalTutorial(TutorialProgressGlobal tutorialProgress) const
{
    if (TutorialSwitchedOff()) return false;
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return false;
    const auto& record = hub->saveLoadMgr->LastSavedData.TutorialProgressData;
    if (!record) return false;
    const auto& visited = record->VisitedGlobalTutorials;
    return std::find(visited.begin(), visited.end(), tutorialProgress) == visited.end();
}

void TutorialManager::RecordGlobalTutorial(TutorialProgressGlobal tutorialProgress)
{
    // This check keeps duplicates out of the list, and it also guarantees that the hub, the save
    // manager and the record used below exist.
    if (tutorialProgress == TutorialProgressGlobal::NONE || !CanIRunGlobalTutorial(tutorialProgress)) return;
    PernamentScene* hub = PernamentScene::instance;
    auto& record = hub->saveLoadMgr->LastSavedData.TutorialProgressData;
    record->Add(tutorialProgress);
    hub->saveLoadMgr->SaveSpecific(SaveLoadThis::TutorialProgress);
    engine::Log::Info(engine::Log::Str("Tutorial milestone ", static_cast<int>(tutorialProgress), " recorded"));
}

bool TutorialManager::CanRunGlobal(TutorialProgressGlobal tutorialProgress)
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->tutorialManager && hub->tutorialManager->CanIRunGlobalTutorial(tutorialProgress);
}

void TutorialManager::AddStarter(TutorialStarter* starter)
{
    if (!starter) return;
    // The latest place matters because StarterOf returns the last match. The removal also clears
    // out entries whose starter has been destroyed.
    RemoveStarter(starter);  // registered once, at its latest place
    ActiveTutorialsInScene.emplace_back(starter);
}

void TutorialManager::RemoveStarter(TutorialStarter* starter)
{
    std::erase_if(ActiveTutorialsInScene,
                  [starter](const engine::Ref<TutorialStarter>& s) { return !s || s.get() == starter; });
}

// When two loaded scenes author the same lesson, the one registered last wins.
TutorialStarter* TutorialManager::StarterOf(TutorialProgressLocal tutorial) const
{
    TutorialStarter* found = nullptr;
    for (const engine::Ref<TutorialStarter>& starter : ActiveTutorialsInScene)
        if (starter && starter->thisTutorial == tutorial) found = starter.get();
    return found;
}

// The kind decides first: if exactly one entry takes it, that step gets the data and index is
// ignored. With none or several, index picks a position in the whole list, not among the matches.
// For entries of kinds A, B, B, kind A goes to the first at any index, while B needs index 1 or 2.
void TutorialManager::FillCustomData(TutorialProgressLocal tutorial, TutorialCustomDataWhatToFill dataType,
                                     TutorialCustomDataValue data, int index)
{
    TutorialStarter* starter = StarterOf(tutorial);
    if (!starter) return;
    auto* fill = starter->GetComponent<TutorialFillCustomData>();
    if (!fill) return;
    const std::vector<TutorialCustomData>& list = fill->CustomDataFill;
    int matches = 0;
    engine::Ref<TutorialAbstact> matched;
    for (const TutorialCustomData& entry : list)
        if (entry.whatToFill == dataType) {
            ++matches;
            matched = entry.Tutorial;
        }
    if (matches == 1) {
        if (matched) matched->FillCustomData(dataType, data);
        return;
    }
    // An index of -1 therefore means "the single match or nothing": the data is dropped without a
    // log line. The kind of the entry at the position is not compared.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (const engine::Ref<TutorialAbstact>& step = list[static_cast<size_t>(index)].Tutorial)
        step->FillCustomData(dataType, data);
}

bool TutorialManager::Available(TutorialProgressLocal tutorial) const
{
    if (TutorialSwitchedOff()) return false;
    // A lesson that no loaded scene holds is a normal case: it is logged as information and the
    // caller carries on.
    if (StarterOf(tutorial)) return true;
    engine::Log::Info(engine::Log::Str("Tutorial ", static_cast<int>(tutorial), ": no loaded scene authors it; skipped"));
    return false;
}

Routine TutorialManager::RunIfAvailable(TutorialProgressLocal tutorial)
{
    if (!Available(tutorial)) co_return;
    engine::Ref<TutorialStarter> starter(StarterOf(tutorial));
    CurrentGlobalTutorial = starter->partOfGlobalTutorial;
    engine::Log::Info(engine::Log::Str("Tutorial ", static_cast<int>(tutorial), " runs"));
    // The lesson runs on its starter, so a caller stopped meanwhile (a countdown the player's
    // bid replaces) cannot cut it off halfway and leave its overlay over the game; a lesson
    // asked for again while it runs is waited on, not started twice.
    engine::RoutineHandle running = starter->Running();
    if (!running.IsRunning()) running = starter->StartPlaylist();
    co_await running;
}

// An index outside the list gives an empty string instead of reading past its end.
std::string TutorialManager::TutorialFace(int index) const
{
    return index >= 0 && index < static_cast<int>(TutorialFaces.size()) ? TutorialFaces[static_cast<size_t>(index)]
                                                                        : std::string();
}

// Plays three lessons with a map scroll between each pair, then records the milestone. Recording
// comes last, so a run cut short leaves the milestone open and can be offered again. Lessons that
// no scene holds are passed over and do not prevent the recording.
Routine TutorialManager::TutorialBackInCityFromSecondLevel()
{
    // A second call while the first is running returns at once; it does not wait for the first to
    // end.
    if (backInCityRunning_) co_return;
    backInCityRunning_ = true;
    engine::Ref<TutorialManager> self(this);
    // Created after the early return above, so a refused second call cannot clear the flag that
    // belongs to the first.
    const RunningFlag running{self};  // cleared however the routine ends, a stop with its scene too
    const std::vector<const CitiesSO*> cities = CitiesInOrder();
    const CharacterSO* boss = cities.empty() ? nullptr : FirstCharacter(cities.front());
    if (!boss) engine::Log::Warning("TutorialManager: the first city has no character; the boss's lessons name nobody");
    const std::string name = boss ? boss->CharacterName : std::string();
    using L = TutorialProgressLocal;
    constexpr auto kind = TutorialCustomDataWhatToFill::TextBubbleStringData;
    // All three lessons get the name before the first one starts. Positions 0 and 1 serve a lesson
    // where two steps take the text; if just one step does, both calls reach that same step and
    // the second repeats the first. Part 3 passes -1 and so relies on a single match.
    FillCustomData(L::BackInCityFromSecondLevel, kind, name, 0);
    FillCustomData(L::BackInCityFromSecondLevel, kind, name, 1);
    FillCustomData(L::BackInCityFromSecondLevelPart2, kind, name, 0);
    FillCustomData(L::BackInCityFromSecondLevelPart2, kind, name, 1);
    FillCustomData(L::BackInCityFromSecondLevelPart3, kind, name, -1);

    co_await RunIfAvailable(L::BackInCityFromSecondLevel);
    // The manager can be destroyed during any of these waits, so self is tested after each one and
    // the calls that follow go through it.
    if (!self) co_return;
    co_await self->ScrollMapTo(StorageLevelSO::LevelId::Level_10);
    if (!self) co_return;
    co_await self->RunIfAvailable(L::BackInCityFromSecondLevelPart2);
    if (!self) co_return;
    co_await self->ScrollMapTo(StorageLevelSO::LevelId::Level_03);
    if (!self) co_return;
    co_await self->RunIfAvailable(L::BackInCityFromSecondLevelPart3);
    if (!self) co_return;
    self->RecordGlobalTutorial(TutorialProgressGlobal::City01BossIntroduction);
}

TutorialManager::RunningFlag::~RunningFlag()
{
    // The manager may be gone before the routine's frame is, and then there is no flag left to
    // clear.
    if (manager) manager->backInCityRunning_ = false;
}

// Not a coroutine itself: it passes on the routine of the ScrollMapToLevel hook, or an empty
// Routine when no hook is set.
Routine TutorialManager::ScrollMapTo(StorageLevelSO::LevelId level)
{
    if (!ScrollMapToLevel) return engine::Routine();
    return ScrollMapToLevel(level);
}
