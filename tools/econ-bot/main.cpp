// econ-bot: plays seeded garage visits headless through the game as built (menu, hub, city
// map, garage, result screen, findings, the map's progress check) and prints what they
// pay, to balance the auction's design data against.
//
//   econ-bot [VISITS] [SEED] [informed|always]    default: 40 visits, seed 1, both bots
//
// Two bots, each from a new player's store (the first facility of City_01 and its lessons):
//   informed  checks the value of the items it can see during pre-bidding, claims the free
//             power-up, appraises each unit while it has appraisals, and bids only while
//             the next offer is at most 80 % of what it knows the unit is worth
//   always    bids whenever it has been outbid, as long as it has the money
// Each visit starts from the map's current facility, as its GO button does (the bot waits
// for energy rather than spending ads or diamonds). One line per visit, then per bot the
// profit per visit, the visits each facility took and the visit that reached City_02.
// Exit 0 when every visit ended; 1 when one stuck (the line says where).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/serial/PlatformRandom.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/PlayerManager.h"
#include "game/bidding/UI_Panel_StorageApprisal.h"
#include "game/city/CityController.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/CityMapManager.h"
#include "game/city/LevelController.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/MapCityIndex.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/SceneNames.h"
#include "game/ui/TransitionManager.h"
#include "game/scenes/GameSetup.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"

namespace {

constexpr double kStep = 0.05;
constexpr int kFramesPerVisit = 30000;  // 25 minutes of game time: a visit that long is stuck
constexpr float kCeiling = 0.8f;       // the informed bot's top bid, as a share of the known worth

engine::Button* Shown(const std::string& name)
{
    for (engine::GameObject* hit : AllInScenes(name)) {
        auto* button = hit->GetComponent<engine::Button>();
        if (button && button->IsInteractable() && engine::EventSystem::Get().CanTap(hit)) return button;
    }
    return nullptr;
}

bool TapIfShown(const std::string& name)
{
    engine::Button* button = Shown(name);
    return button && engine::EventSystem::Get().TapObject(button->gameObject()) != nullptr;
}

PlayerSavedData& Saved() { return *SaveLoadManager::LivePlayerData(); }

struct UnitKnowledge {
    int unit = -1;
    std::set<const StorageObject*> checked;
    const StorageObject* pending = nullptr;
    int pendingFrames = 0;
    int seen = 0;       // the values the checks showed, summed
    int appraised = -1;  // the appraisal's value, once read
    bool appraising = false;
};

class Bot {
public:
    explicit Bot(bool informed) : informed_(informed) {}

    // One look at the screen and the taps a player would make now.
    void Act()
    {
        GamePlayManager* visit = GamePlayManager::instance;
        if (informed_ && visit && HandleAppraisal()) return;
        TapIfShown("Start");
        if (informed_ && TapIfShown("FreePowerUpButton")) return;
        if (informed_ && TapIfShown("ClaimButton")) return;
        TapIfShown("CloseButton");
        TapIfShown("OkButton");
        TapIfShown("SpinButton");
        TapIfShown("ExitButtonParent");
        TapIfShown("ValueOkButton");
        TapIfShown("ProgressButton");
        TapIfShown("FoundRareOkButton");  // a rare or special find
        TapIfShown("CollectionClaimButton");  // a collection completed
        TapIfShown("CollectionOkButton");     // or an item of one found
        if (Collecting()) {
            TapObjectByName("StorageObjectParent");
            TapObjectByName("UnboxingIcon");
        }
        if (!visit || !visit->BiddingMgr) return;
        if (informed_) {
            CheckValues(*visit);
            BidInformed(*visit->BiddingMgr);
        } else if (visit->BiddingMgr->BiddingOpen()) {
            // Short of the money for the next bid, it passes rather than hold the auction up.
            const int next = BiddingManager::CalculateNewOffer(visit->BiddingMgr->currentOffer);
            if (Saved().MoneyCount >= next) TapIfShown("Bid");
            else TapIfShown("Pass");
        }
    }

private:
    static bool Collecting()
    {
        StorageItemStageController* stages = StorageItemStageController::instance;
        return stages && stages->itemClickableStage == ItemClickableStage::PickingObject;
    }

    void NewUnit(const GamePlayManager& visit)
    {
        if (know_.unit == visit.CurrentStorageIndexForTutorial) return;
        know_ = UnitKnowledge{};
        know_.unit = visit.CurrentStorageIndexForTutorial;
    }

    // The pre-bidding's value checks, one item it can see after the other.
    void CheckValues(const GamePlayManager& visit)
    {
        NewUnit(visit);
        StorageItemStageController* stages = StorageItemStageController::instance;
        StorageManagerGarage* storage = StorageManagerGarage::instance;
        if (!stages || !storage || !storage->CurrentStorage || !storage->CurrentStorage->garageController) return;
        if (know_.pending) {
            if (stages->CurrentlyQuessing) {
                const StorageObjectSO* so = know_.pending->ObjectSetting;
                if (so && so->objectType != ObjectType::_BOX && so->price > 0) know_.seen += so->price;
                know_.pending = nullptr;
            } else if (++know_.pendingFrames > 4) {
                know_.pending = nullptr;  // the tap did not start a check
            }
            return;
        }
        if (stages->itemClickableStage != ItemClickableStage::GuessingPrice || stages->CurrentlyQuessing) return;
        engine::Transform* garage = storage->CurrentStorage->garageController->gameObject()->transform();
        for (StorageObject* item : engine::FindObjectsOfType<StorageObject>()) {
            if (know_.checked.count(item) || !item->transform()->IsChildOf(garage)) continue;
            know_.checked.insert(item);
            engine::Vector2 at;
            if (!WorldTapPoint(item->gameObject(), &at)) continue;  // hidden behind others
            engine::Input::Push({engine::PointerPhase::Down, at, false});
            engine::Input::Push({engine::PointerPhase::Up, at, false});
            know_.pending = item;
            know_.pendingFrames = 0;
            return;
        }
    }

    // Appraises the unit on auction once, while it has appraisals; true while its panels are up.
    bool HandleAppraisal()
    {
        if (auto* complete = engine::FindObjectOfType<UI_Panel_StorageApprisalComplete>()) {
            know_.appraised = complete->Price;
            if (++appraisalFrames_ > 20) TapIfShown("CloseButton");  // once the count-up has ended
            return true;
        }
        if (engine::FindObjectOfType<UI_Panel_StorageApprisal>()) {
            TapIfShown("ApprisalConfirm");
            return true;
        }
        GamePlayManager* visit = GamePlayManager::instance;
        if (!visit->BiddingMgr || !visit->BiddingMgr->BiddingOpen()) return false;
        NewUnit(*visit);
        if (know_.appraising || Saved().PowerupApprisalCount <= 0) return false;
        if (TapIfShown("CalculatePrice")) {
            know_.appraising = true;
            appraisalFrames_ = 0;
            return true;
        }
        return false;
    }

    void BidInformed(BiddingManager& auction)
    {
        if (!auction.BiddingOpen()) return;
        const Player* me = auction.playerManager ? auction.playerManager->ReturnMyself() : nullptr;
        if (auction.CurrentPersonWithLastOffer == me) return;
        if (know_.appraising && know_.appraised < 0) return;  // its value is on the way
        const int worth = know_.appraised >= 0 ? know_.appraised : know_.seen;
        const int next = BiddingManager::CalculateNewOffer(auction.currentOffer);
        // The bidding lesson offers no Pass: the bot bids there as the lesson tells it to.
        const bool canPass = Shown("Pass") != nullptr;
        if (!canPass && auction.CurrentPersonWithLastOffer) {
            TapIfShown("Bid");
            return;
        }
        if (static_cast<float>(next) <= kCeiling * static_cast<float>(worth) && Saved().MoneyCount >= next) {
            TapIfShown("Bid");
        } else {
            TapIfShown("Pass");
        }
    }

    bool informed_;
    UnitKnowledge know_;
    int appraisalFrames_ = 0;
};

struct VisitLine {
    std::string city, level;
    int won = 0, units = 0, paid = 0, worth = 0, moneyBefore = 0, moneyAfter = 0, progress = 0, goal = 0;
    bool ended = false;
    std::vector<std::string> lastLines;  // where a stuck visit stood
};

std::string CityName(MapCityIndex index) { return std::string(MapCityIndexNames()[static_cast<size_t>(index)].first); }

// Where the map stands: the current city's controller and its current facility.
bool CurrentFacility(CityController** city, LevelController** level)
{
    CityGlobalManager* global = CityGlobalManager::instance;
    CityMapManager* map = global ? global->CityMapMgr.get() : nullptr;
    PernamentScene* hub = PernamentScene::instance;
    if (!map || !hub) return false;
    const CitySavedData& saved = *hub->saveLoadMgr->LastSavedData.CurrentCityData;
    for (const auto& c : map->MapCityData) {
        if (!c || !c->CitySoSettings || c->CitySoSettings->CityIndex != saved.CityIndex) continue;
        const size_t at = static_cast<size_t>(saved.LastlevelData.levelId);
        if (at >= c->LevelControllersList.size() || !c->LevelControllersList[at]) return false;
        *city = c.get();
        *level = c->LevelControllersList[at].get();
        return true;
    }
    return false;
}

VisitLine PlayOneVisit(engine::Engine& engine, Bot& bot)
{
    VisitLine v;
    PernamentScene* hub = PernamentScene::instance;
    CityController* city = nullptr;
    LevelController* level = nullptr;
    if (!hub || !CurrentFacility(&city, &level) || !level->StorageLevel) return v;
    const CitySavedData& saved = *hub->saveLoadMgr->LastSavedData.CurrentCityData;
    v.city = CityName(saved.CityIndex);
    v.level = LevelIdName(saved.LastlevelData.levelId);
    v.units = level->StorageLevel->StorageUnitsCount;
    v.goal = level->StorageLevel->StorageGoal;
    v.moneyBefore = Saved().MoneyCount;

    engine::LogCapture log;
    CityGlobalManager::instance->OpenStorageScene(CityGlobalManager::instance->CityMapMgr->MapCityData, city, level);
    CityGarageConnector* connector = hub->CityGarageConnector.get();
    int frame = 0;
    for (; frame < kFramesPerVisit && connector->Busy(); ++frame) {
        engine.Step(kStep);
        if (frame % 2 == 0) bot.Act();
    }
    // Back on the map: the progress check and any unlock it plays.
    for (int settle = 0; settle < 400 && (connector->Busy() || settle < 60); ++settle) {
        engine.Step(kStep);
        if (settle % 10 == 0) {
            TapIfShown("OkButton");
            TapIfShown("CloseButton");
        }
    }
    v.ended = !connector->Busy();
    if (!v.ended)  // what a player could tap where it stuck
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->IsInteractable() && engine::EventSystem::Get().CanTap(b->gameObject()))
                v.lastLines.push_back("tappable: " + b->gameObject()->name);
    for (const std::string& line : log.Lines()) {
        const auto at = line.find("Unit sold to the player for ");
        if (at == std::string::npos) continue;
        int paid = 0, worth = 0;
        if (std::sscanf(line.c_str() + at, "Unit sold to the player for %d (worth %d)", &paid, &worth) == 2) {
            ++v.won;
            v.paid += paid;
            v.worth += worth;
        }
    }
    v.moneyAfter = Saved().MoneyCount;
    const size_t keep = std::min<size_t>(log.Lines().size(), 12);
    v.lastLines.insert(v.lastLines.begin(), log.Lines().end() - static_cast<long>(keep), log.Lines().end());
    return v;
}

struct Summary {
    std::vector<VisitLine> visits;
    std::map<std::string, int> visitsPerFacility;  // in order of play: see `order`
    std::vector<std::string> order;
    int reachedCity02 = 0;  // the visit after which the map stood in City_02
    bool stuck = false;
};

Summary PlayBot(bool informed, int visits, int seed)
{
    Summary s;
    PlayerPrefs::UseInMemory();
    engine::AdsSdk::Reset();
    engine::PlatformRandom::SetSeed(seed);
    engine::ScopedClock clock(engine::DateTime(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Local));
    {
        engine::Engine engine;
        RegisterSceneBuilders();
        engine::Screen::SetSize(540, 960);
        engine::Device::SetScreenSize(540, 960);
        engine::SceneManager::Get().LoadSceneNow("_00_MainMenu");
        for (int i = 0; i < 20; ++i) engine.Step(kStep);
        // Into the city as the menu's start does.
        PernamentScene* hub = PernamentScene::instance;
        if (!hub || !hub->TransitionMgr) {
            std::fprintf(stderr, "econ-bot: the game did not start\n");
            s.stuck = true;
            return s;
        }
        engine::RoutineHandle toCity = hub->TransitionMgr->StartRoutine(hub->TransitionMgr->SwitchToSceneRoutine(SceneNames::_01_City_Main));
        for (int i = 0; i < 200 && toCity.IsRunning(); ++i) engine.Step(kStep);
        for (int i = 0; i < 40; ++i) engine.Step(kStep);

        Bot bot(informed);
        const char* name = informed ? "informed" : "always";
        for (int n = 1; n <= visits; ++n) {
            VisitLine v = PlayOneVisit(engine, bot);
            if (v.city.empty() || !v.ended) {
                std::printf("%-8s visit %2d: stuck at %s %s\n", name, n, v.city.c_str(), v.level.c_str());
                for (const std::string& line : v.lastLines) std::printf("    %s\n", line.c_str());
                s.stuck = true;
                break;
            }
            const std::string key = v.city + " " + v.level;
            if (!s.visitsPerFacility.count(key)) s.order.push_back(key);
            ++s.visitsPerFacility[key];
            const CitySavedData& saved = *hub->saveLoadMgr->LastSavedData.CurrentCityData;
            v.progress = saved.LastlevelData.progress;
            std::printf("%-8s visit %2d  %s %-8s won %d/%d  paid %5d  worth %5d  profit %+6d  money %+6d -> %6d  next %s %s %d\n",
                        name, n, v.city.c_str(), v.level.c_str(), v.won, v.units, v.paid, v.worth, v.worth - v.paid,
                        v.moneyAfter - v.moneyBefore, v.moneyAfter, CityName(saved.CityIndex).c_str(),
                        LevelIdName(saved.LastlevelData.levelId), saved.LastlevelData.progress);
            s.visits.push_back(v);
            if (!s.reachedCity02 && saved.CityIndex != MapCityIndex::City_01) s.reachedCity02 = n;
        }
        engine::SceneManager::Get().Clear();
    }
    return s;
}

void Report(const char* name, const Summary& s)
{
    if (s.visits.empty()) return;
    long profit = 0, money = 0;
    int won = 0, units = 0;
    for (const VisitLine& v : s.visits) {
        profit += v.worth - v.paid;
        money += v.moneyAfter - v.moneyBefore;
        won += v.won;
        units += v.units;
    }
    const double n = static_cast<double>(s.visits.size());
    std::printf("%s: %zu visits, units won %d/%d, auction profit per visit %+.0f, money per visit %+.0f\n", name,
                s.visits.size(), won, units, static_cast<double>(profit) / n, static_cast<double>(money) / n);
    std::printf("%s: visits per facility:", name);
    int finished = 0, spent = 0;
    for (size_t i = 0; i < s.order.size(); ++i) {
        const int count = s.visitsPerFacility.at(s.order[i]);
        std::printf(" %s=%d", s.order[i].c_str(), count);
        if (i + 1 < s.order.size()) {  // the last one may still be in play
            ++finished;
            spent += count;
        }
    }
    std::printf("\n%s: facilities finished %d, %.2f visits each; City_02 reached %s\n", name, finished,
                finished ? static_cast<double>(spent) / finished : 0.0,
                s.reachedCity02 ? ("after visit " + std::to_string(s.reachedCity02)).c_str() : "not yet");
}

} // namespace

int main(int argc, char** argv)
{
    const int visits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int seed = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string only = argc > 3 ? argv[3] : "";
    engine::Log::SetQuiet(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // a line a visit, also into a file
    bool stuck = false;
    for (const bool informed : {true, false}) {
        if (!only.empty() && only != (informed ? "informed" : "always")) continue;
        const Summary s = PlayBot(informed, visits, seed);
        Report(informed ? "informed" : "always", s);
        stuck = stuck || s.stuck;
    }
    return stuck ? 1 : 0;
}
