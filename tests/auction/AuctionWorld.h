#pragma once
// A garage scene for the auction tests: the counter hub (money, saves, the
// game's sounds, whose plays show in the audio log), the garage's screens
// from their builder (the four seats, the bidding screen and its buttons),
// the bidders, the auction and the visit wired to them as the game wires
// them, with a garage row that only records what is done to it, units of
// given values, and a logging stand-in for the screens around the auction.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serial/PlatformRandom.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/auction/BiddingManager.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/PlayerManager.h"
#include "game/garage/UI_Bidding.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/bidding/GarageScreens.h"
#include "game/scenes/SceneScaffold.h"
#include "tests/counters/CounterHub.h"

namespace auctiontest {

// Records garage work as lines: "new 1", "fill 1 unit 1", "open 1", "close 1".
struct FakeGarages : GarageVisitGarages {
    std::vector<int> prices;  // value of unit i
    std::vector<std::string> log;
    int count = 1;

    int GarageCount() const override { return count; }
    int GenerateNextGarage() override
    {
        log.push_back("new " + std::to_string(count));
        return count++;
    }
    engine::Vector3 CameraGroupCenter(int garage) const override { return {6.4f * static_cast<float>(garage), 0, 0}; }
    engine::Routine GenerateStorage(int garage, int index) override;
    engine::Routine OpenGarage(int garage) override;
    engine::Routine CloseGarage(int garage) override;
};

inline engine::Routine FakeGarages::GenerateStorage(int garage, int index)
{
    auto unit = std::make_shared<StorageUnit>();
    unit->index = index;
    unit->Price = index < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(index)] : 0;
    StorageManagerGarage::instance->CurrentStorage = unit;
    log.push_back("fill " + std::to_string(garage) + " unit " + std::to_string(index));
    co_await engine::NextFrame();
}

inline engine::Routine FakeGarages::OpenGarage(int garage)
{
    log.push_back("open " + std::to_string(garage));
    co_await engine::Seconds(1.0f);
}

inline engine::Routine FakeGarages::CloseGarage(int garage)
{
    log.push_back("close " + std::to_string(garage));
    co_await engine::Seconds(1.0f);
}

// The screens record the units auctioned and collected.
struct FakeScreens : GarageVisitScreens {
    std::vector<std::string> log;
    engine::Routine Prebidding() override;
    engine::Routine CollectItems(std::shared_ptr<StorageUnit> unit) override;
    engine::Routine ResultScreen(PlayerManager*) override;
};

inline engine::Routine FakeScreens::Prebidding()
{
    log.push_back("auction " + std::to_string(GamePlayManager::instance->CurrentStorageIndexForTutorial));
    co_return;
}

inline engine::Routine FakeScreens::CollectItems(std::shared_ptr<StorageUnit> unit)
{
    log.push_back("collect " + std::to_string(unit->index));
    co_return;
}

inline engine::Routine FakeScreens::ResultScreen(PlayerManager*)
{
    log.push_back("result");
    co_return;
}

// A tutorial whose milestones can always run and whose steps end at once.
struct EndlessLessons : AuctionTutorial {
    std::vector<AuctionTutorialStep> steps;
    bool CanIRunGlobalTutorial(TutorialProgressGlobal) const override { return true; }
    engine::Routine RunIfAvailable(AuctionTutorialStep step) override;
};

inline engine::Routine EndlessLessons::RunIfAvailable(AuctionTutorialStep step)
{
    steps.push_back(step);
    co_return;
}

inline const CharacterSO* Character(const char* name, CharacterGender gender)
{
    static std::vector<std::unique_ptr<CharacterSO>> keep;
    auto c = std::make_unique<CharacterSO>();
    c->CharacterName = name;
    c->Gender = gender;
    c->SoundPitch = 1.1f;
    keep.push_back(std::move(c));
    return keep.back().get();
}

inline const std::vector<const CharacterSO*>& ThreeOpponents()
{
    static const std::vector<const CharacterSO*> three = {Character("Frank", CharacterGender::Male),
                                                         Character("Rosa", CharacterGender::Female),
                                                         Character("Duke", CharacterGender::Male)};
    return three;
}

struct World {
    CounterHub hub;
    StorageManagerGarage* storage = nullptr;
    PlayerManager* players = nullptr;
    BiddingManager* auction = nullptr;
    GamePlayManager* visit = nullptr;
    UI_Bidding* screen = nullptr;
    engine::GameObject* camera = nullptr;  // the camera rig's target
    std::vector<UI_Person*> seats;
    engine::Button* bid = nullptr;
    engine::Button* pass = nullptr;
    std::shared_ptr<FakeGarages> garages = std::make_shared<FakeGarages>();
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    GarageScreens ui;  // the garage's own screens, from its builder
    static inline World* building = nullptr;

    // Opponents' limits come from these ratios (good and bad alike).
    explicit World(std::vector<float> ratios, int seed = 14)
    {
        engine::PlatformRandom::SetSeed(seed);
        building = this;
        auto& scenes = engine::SceneManager::Get();
        scenes.Register("_AuctionTest", [](engine::Scene& scene) {
            const SceneScaffold scaffold = BuildSceneScaffold(scene, "Garage", engine::Color(0.45f, 0.40f, 0.34f, 1));
            World& w = *building;
            w.ui = BuildGarageScreens(scaffold.content, scaffold.canvas, scaffold.camera);
            w.storage = engine::GameObject::Create("StorageManagerGarage", scene.CreateRoot("Garage")->transform())
                            ->AddComponent<StorageManagerGarage>();
        });
        scenes.LoadSceneNow("_AuctionTest");
        screen = ui.bidding;
        seats = ui.seats;
        bid = screen->BiddingUI->Bid.get();
        pass = screen->BiddingUI->Pass.get();

        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->SetActive(false);
        players = managers->AddComponent<PlayerManager>();
        players->BiddingRatesGood = std::make_shared<PlayerBiddingLimitRatesSO>(ratios);
        players->BiddingRatesBad = std::make_shared<PlayerBiddingLimitRatesSO>(ratios);
        players->YouCharacter = Character("You", CharacterGender::Male);
        auction = managers->AddComponent<BiddingManager>();
        auction->playerManager = players;
        visit = managers->AddComponent<GamePlayManager>();
        visit->playerManager = players;
        visit->BiddingMgr = auction;
        visit->StorageManagerGarage = storage;
        visit->Garages = garages;
        WireGarageScreens(ui, *visit);
        visit->Screens = screens;  // the logging stand-in for the screens around the auction
        camera = engine::GameObject::Create("CameraGroup");
        visit->CameraGroupParent = camera;
        managers->SetActive(true);
    }

    int Money() { return hub.player().MoneyCount; }
    Player& Me() { return players->AllPersons[3]; }

    // A unit of that value on sale and the bidders of one visit.
    void OneUnit(int price)
    {
        players->Initialize(ThreeOpponents(), 0, StorageGoalType::EarnMoney, 0);
        auto unit = std::make_shared<StorageUnit>();
        unit->Price = price;
        storage->CurrentStorage = unit;
    }

    void Run(double seconds) { hub.Run(seconds); }
    // Steps until the predicate holds; false after `seconds` of frames.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        const int frames = static_cast<int>(seconds / 0.05);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            hub.engine.Step(0.05);
        }
        return done();
    }
};

} // namespace auctiontest
