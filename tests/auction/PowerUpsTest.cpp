// The power-ups in the garage scene as the game builds it, with the
// persistent hub: the bidding bar's buttons over the player's counts, the
// once-per-unit rule, the hub's showers, the kick-out, the appraisal and the
// free power-up offer, all through the panels the hub registers.

#include <gtest/gtest.h>

#include "game/rewards/UI_Panel_Store.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/serial/PlatformRandom.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/auction/ApprisalManager.h"
#include "game/auction/AuctionDesignData.h"
#include "game/auction/GamePlayManager.h"
#include "game/auction/KickOfPlayerManager.h"
#include "game/auction/PowerUpCountControllers.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/auction/UI_PowerUp_button_Controller.h"
#include "game/auction/XrayManager.h"
#include "game/auction/XrayVision.h"
#include "engine/platform/AudioLog.h"
#include "tests/counters/CounterHub.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"
#include "game/ui/UI_PanelSpawner.h"
#include "tests/support/GameWorld.h"

namespace {

engine::GameObject* FindActive(engine::GameObject* go, const std::string& name)
{
    if (!go->activeInHierarchy()) return nullptr;
    engine::GameObject* found = go->name == name ? go : nullptr;
    for (const auto& child : go->children())
        if (engine::GameObject* hit = FindActive(child.get(), name)) found = hit;
    return found;
}

// The garage scene from its builder with the hub, three opponents seated,
// frames of 0.05 s.
struct Garage {
    test_support::GameWorld world;
    PernamentScene* hub = nullptr;
    engine::Scene* scene = nullptr;

    Garage()
    {
        engine::Log::SetQuiet(getenv("PW_LOUD") == nullptr);
        engine::Screen::SetSize(1080, 1920);
        engine::Device::SetScreenSize(1080, 1920);
        hub = world.StartWithHub("_03_Garage");
        scene = engine::SceneManager::Get().GetActiveScene();
        world.Step(3);
        GamePlayManager::instance->playerManager->Initialize(GameAuctionData().CharactersOf(MapCityIndex::City_01), 0,
                                                             StorageGoalType::EarnMoney, 0);
    }
    ~Garage()
    {
        engine::SceneManager::Get().Clear();
        engine::Log::SetQuiet(false);
        engine::Device::Reset();
    }

    PlayerSavedData& Player() { return *hub->saveLoadMgr->LastSavedData.PlayerSavedData; }
    std::vector<::Player>& Persons() { return GamePlayManager::instance->playerManager->AllPersons; }

    engine::GameObject* Find(const std::string& name)
    {
        engine::GameObject* found = nullptr;
        for (engine::Scene* s : engine::SceneManager::Get().LoadedScenes())
            for (const auto& root : s->roots())
                if (engine::GameObject* hit = FindActive(root.get(), name)) found = hit;
        return found;
    }
    UI_PowerUp_button_Controller* Button(const std::string& name)
    {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<UI_PowerUp_button_Controller>() : nullptr;
    }
    // A tap as a player's finger gives it: refused by what is not interactable or covered.
    bool Tap(const std::string& name)
    {
        engine::GameObject* go = Find(name);
        if (!go || !engine::EventSystem::Get().CanTap(go)) return false;
        return engine::EventSystem::Get().TapObject(go) != nullptr;
    }
    void Step(int frames = 1) { world.Step(frames); }
    void Seconds(double s) { world.Run(s); }
    // Long enough for a panel's background and body to come in, or to go.
    void OpenPanel() { Seconds(2); }
    void ClosePanel() { Seconds(3); }
    // The bar's buttons scaled in, as the auction shows them.
    void ShowBar()
    {
        for (const char* name : {"CalculatePrice", "X_Ray", "KickOut"})
            if (engine::GameObject* go = Find(name)) go->transform()->SetLocalScale(engine::Vector3::one());
        Step();
    }
    // A unit in the scene's garage whose placed items are these prices; a
    // non-empty inner list makes that item a box of those contents.
    void Unit(std::vector<std::pair<int, std::vector<int>>> items)
    {
        GarageController* garage = StorageManagerGarage::instance->TestingGarage.get();
        garage->StorageObjects.clear();
        for (auto& [price, inside] : items) {
            auto setting = std::make_unique<StorageObjectSO>();
            setting->price = price;
            setting->objectType = inside.empty() ? ObjectType::Common : ObjectType::_BOX;
            auto* object = engine::GameObject::Create("Item")->AddComponent<StorageObject>();
            object->ObjectSetting = setting.get();
            for (int p : inside) {
                auto content = std::make_unique<StorageObjectSO>();
                content->price = p;
                object->InsideStorageObject.push_back(content.get());
                keep.push_back(std::move(content));
            }
            keep.push_back(std::move(setting));
            garage->StorageObjects.emplace_back(object);
        }
        StorageManagerGarage::instance->CurrentStorage = std::make_shared<StorageUnit>(garage, 0);
    }
    std::vector<std::unique_ptr<StorageObjectSO>> keep;
};

float Alpha(UI_PowerUp_button_Controller* b) { return b->IconsCanvasGroup->GetAlpha(); }
bool Usable(UI_PowerUp_button_Controller* b) { return b->thisButton->IsInteractable(); }

} // namespace

// Each bar button shows its count and is usable (alpha 1) only with a count
// left and, for the appraisal and the X-ray, not yet used in this unit; the
// kick-out ignores that rule. The next unit makes them usable again.
TEST(PowerUpButtons, AvailabilityFollowsTheCountAndTheOncePerUnitRule)
{
    Garage g;
    g.ShowBar();
    struct Case {
        const char* button;
        PowerUpManagerAbstract* manager;
        int* count;
        bool usableAfterOneUse;
    };
    const Case cases[] = {
        {"CalculatePrice", ApprisalManager::instance, &g.Player().PowerupApprisalCount, false},
        {"X_Ray", XrayManager::instance, &g.Player().PowerupXrayCount, false},
        {"KickOut", KickOfPlayerManager::instance, &g.Player().PowerupKickofCount, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UI_PowerUp_button_Controller* button = g.Button(c.button);
        ASSERT_TRUE(button && c.manager);
        EXPECT_EQ(c.manager->Controller.get(), button);

        c.manager->AddValue(-*c.count, true, true, 0);  // none left
        EXPECT_FALSE(Usable(button));
        EXPECT_FLOAT_EQ(Alpha(button), 0.8f);
        EXPECT_EQ(button->shownText(), "0");

        c.manager->AddValue(2, true, true, 0);
        EXPECT_TRUE(Usable(button));
        EXPECT_FLOAT_EQ(Alpha(button), 1.0f);
        EXPECT_EQ(button->shownText(), "2");

        c.manager->SpendOne();
        EXPECT_EQ(*c.count, 1);
        EXPECT_EQ(button->shownText(), "1");
        EXPECT_EQ(Usable(button), c.usableAfterOneUse);
        EXPECT_FLOAT_EQ(Alpha(button), c.usableAfterOneUse ? 1.0f : 0.8f);

        PowerUpsManagers::instance->MakeAvailableIfIOwn();
        EXPECT_TRUE(Usable(button));
        c.manager->SpendOne();
        c.manager->SpendOne();  // none left: nothing more is spent
        EXPECT_EQ(*c.count, 0);
    }
}

// A power-up bought or won while the garage is open (through the hub's
// shower) shows on the bar at once; a count widget connected twice is listed
// once; the buy-more button opens the store at that power-up.
TEST(PowerUpButtons, ShowerUpdatesTheBarAndBuyMoreAsksForTheStoreAtThatPowerUp)
{
    Garage g;
    g.ShowBar();
    UI_PowerUp_button_Controller* appraisal = g.Button("CalculatePrice");
    ApprisalManager::instance->AddValue(-g.Player().PowerupApprisalCount, true, true, 0);
    ASSERT_FALSE(Usable(appraisal));
    g.hub->ApprisalShowerManager->AddValue(2, true, false, 0);
    EXPECT_TRUE(Usable(appraisal));
    EXPECT_EQ(appraisal->shownText(), "2");

    auto* widget = engine::GameObject::Create("Count")->AddComponent<ApprisalController>();
    g.hub->ApprisalShowerManager->ConnectController(widget, false);
    EXPECT_EQ(g.hub->ApprisalShowerManager->ControllerList.size(), 1u);

    const std::map<DataManagersTypes, GameAquirableTypes> shopFirst = {
        {DataManagersTypes::powerUpApprisalManager, GameAquirableTypes::PowerupApprisal},
        {DataManagersTypes::powerUpXrayManager, GameAquirableTypes::PowerupXray},
        {DataManagersTypes::powerUpKickOfManager, GameAquirableTypes::PowerupKickout},
        {DataManagersTypes::moneyManager, GameAquirableTypes::NONE},
    };
    for (const auto& [type, first] : shopFirst) EXPECT_EQ(UI_PowerUp_button_Controller::ShopShowFirstFor(type), first);

    // A power-up's "+" (the last of the bar's, the kick-out's) opens the store on its card.
    EXPECT_TRUE(g.Tap("BuyMore"));
    g.Step(2);
    UI_Panel_Store* store = engine::FindObjectOfType<UI_Panel_Store>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GameAquirableType, GameAquirableTypes::PowerupKickout);
}

// A power-up panel holds game time while it is open and lets it go when it
// closes, without restarting time that the pause button holds.
TEST(PowerUpButtons, APanelHoldsGameTimeAndKeepsAnotherHoldersStop)
{
    Garage g;
    g.ShowBar();
    ASSERT_TRUE(g.Tap("CalculatePrice"));
    g.OpenPanel();
    ASSERT_TRUE(g.Find("ApprisalConfirm"));
    EXPECT_EQ(engine::Time::activeHolds(), 1);
    engine::TimeHold pause = engine::Time::Hold();  // the pause panel over it
    ASSERT_TRUE(g.Tap("CloseButton"));
    g.ClosePanel();
    EXPECT_FALSE(g.Find("ApprisalConfirm"));
    EXPECT_EQ(engine::Time::activeHolds(), 1);  // the pause still stops time
    EXPECT_EQ(g.Player().PowerupApprisalCount, 3);  // closing spends nothing
    pause.Release();
    EXPECT_EQ(engine::Time::activeHolds(), 0);
}

// With two kick-outs two opponents go out of one unit, one after the other;
// the face of one already out cannot be chosen. With all three out the button
// is unusable; the next unit brings them back and rechecks it.
TEST(KickOut, TwoKickOutsInAUnitAndTheOpponentsComeBackForTheNext)
{
    Garage g;
    g.ShowBar();
    KickOfPlayerManager::instance->AddValue(2 - g.Player().PowerupKickofCount, true, true, 0);
    UI_PowerUp_button_Controller* kickout = g.Button("KickOut");

    auto kick = [&](size_t face) {
        EXPECT_TRUE(g.Tap("KickOut"));
        g.OpenPanel();
        engine::GameObject* parent = g.Find("Characters");
        EXPECT_TRUE(parent);
        if (!parent || parent->children().size() != 3) return;
        engine::GameObject* target = parent->children()[face].get();
        EXPECT_TRUE(engine::EventSystem::Get().TapObject(target));
        g.Seconds(0.7);
        EXPECT_TRUE(g.Tap("KickButton"));  // spends one and kicks
        EXPECT_TRUE(g.Tap("KickButton"));  // now OK: closes, kicks and spends nothing more
        g.ClosePanel();
    };
    kick(0);
    EXPECT_FALSE(g.Persons()[0].Active);
    EXPECT_EQ(g.Player().PowerupKickofCount, 1);
    EXPECT_TRUE(Usable(kickout));

    // The first face is out: a tap on it chooses nobody, the Kick button stays hidden.
    EXPECT_TRUE(g.Tap("KickOut"));
    g.OpenPanel();
    engine::GameObject* faces = g.Find("Characters");
    ASSERT_TRUE(faces);
    engine::EventSystem::Get().TapObject(faces->children()[0].get());
    g.Seconds(0.7);
    EXPECT_FALSE(g.Tap("KickButton"));
    ASSERT_TRUE(g.Tap("CloseButton"));
    g.ClosePanel();

    kick(2);
    EXPECT_FALSE(g.Persons()[2].Active);
    EXPECT_TRUE(g.Persons()[1].Active);
    EXPECT_EQ(g.Player().PowerupKickofCount, 0);
    EXPECT_FALSE(Usable(kickout));

    // All three out with kick-outs left: unusable until the next unit's auction.
    KickOfPlayerManager::instance->AddValue(1, true, true, 0);
    kick(1);
    EXPECT_FALSE(Usable(kickout));
    KickOfPlayerManager::instance->AddValue(1, true, true, 0);
    EXPECT_FALSE(Usable(kickout));
    GamePlayManager::instance->BiddingMgr->ResetBidding();
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(g.Persons()[k].Active);
    EXPECT_TRUE(Usable(kickout));
}

// The appraisal counts a box by its contents and never the box itself: a box
// of 100 and 50 and a loose 20 read "$170", counted up in real time while game
// time stands still. A double tap on the confirmation spends one appraisal.
TEST(Appraisal, ShowsTheUnitsValueAndADoubleTapSpendsOne)
{
    Garage g;
    g.ShowBar();
    g.Unit({{300, {100, 50}}, {20, {}}});
    ASSERT_TRUE(g.Tap("CalculatePrice"));
    g.OpenPanel();
    ASSERT_TRUE(g.Tap("ApprisalConfirm"));
    g.Tap("ApprisalConfirm");
    g.OpenPanel();
    g.Seconds(1.5);  // the count-up
    engine::GameObject* shown = g.Find("ShowingPriceText");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetComponentInChildren<engine::Text>()->text(), "$170");
    EXPECT_EQ(g.Player().PowerupApprisalCount, 2);
    EXPECT_FALSE(Usable(g.Button("CalculatePrice")));
    EXPECT_EQ(engine::Time::activeHolds(), 1);

    ASSERT_TRUE(g.Tap("CloseButton"));  // the result's, and with it the faded confirmation
    g.ClosePanel();
    EXPECT_FALSE(g.Find("ShowingPriceText"));
    EXPECT_FALSE(g.Find("ApprisalConfirm"));
    EXPECT_EQ(engine::Time::activeHolds(), 0);
    EXPECT_EQ(g.Player().PowerupApprisalCount, 2);
}

// The X-ray's confirmation sounds its start, and a new picture is created
// shrunk to nothing: no frame shows it whole before it pops in.
TEST(Xray, TheConfirmSoundsAndPicturesStartShrunk)
{
    Garage g;
    g.ShowBar();
    g.Unit({{300, {100, 50}}, {20, {}}});
    engine::AudioLog::Clear();
    ASSERT_TRUE(g.Tap("X_Ray"));
    g.OpenPanel();
    ASSERT_TRUE(g.Tap("XrayConfirm"));
    g.Seconds(0.5);  // the sound waits a quarter of a second of real time
    EXPECT_EQ(CounterHub::Plays(SoundFxTypes::XrayInitialize), 1u);

    XrayVision* xray = XrayVision::instance;
    ASSERT_TRUE(xray);
    std::vector<ObjectBehingObject> records;
    records.emplace_back(std::vector<const StorageObjectSO*>{g.keep[0].get(), g.keep[1].get()}, nullptr);
    xray->InstantiateXrayPanels(records);
    ASSERT_EQ(records[0].UIPanels.size(), 2u);
    for (const auto& picture : records[0].UIPanels)
        EXPECT_EQ(picture->ParentTransform->localScale(), engine::Vector3::zero());
}

// The free offer: its button draws one power-up whatever the taps, the claim
// adds exactly one of it, and the offer stays open until its close button.
TEST(FreePowerUp, AClaimAddsExactlyOneAndTheOfferClosesOnlyByItsCloseButton)
{
    Garage g;
    engine::PlatformRandom::SetSeed(3);
    const int before = g.Player().PowerupApprisalCount + g.Player().PowerupXrayCount + g.Player().PowerupKickofCount;
    engine::RoutineHandle offer = g.hub->panelSpawner->StartRoutine(
        g.hub->panelSpawner->CreatePanel(GenericPanelType::FreePowerUpsOpportunity, nullptr, nullptr));
    g.OpenPanel();
    ASSERT_TRUE(g.Tap("FreePowerUpButton"));
    g.Tap("FreePowerUpButton");
    g.OpenPanel();
    ASSERT_TRUE(g.Tap("ClaimButton"));
    g.Tap("ClaimButton");
    g.ClosePanel();
    const int after = g.Player().PowerupApprisalCount + g.Player().PowerupXrayCount + g.Player().PowerupKickofCount;
    EXPECT_EQ(after, before + 1);
    EXPECT_FALSE(g.Find("ClaimButton"));
    EXPECT_TRUE(offer.IsRunning());
    EXPECT_FALSE(g.Tap("FreePowerUpButton"));  // used: no second draw
    ASSERT_TRUE(g.Tap("CloseButton"));
    g.ClosePanel();
    EXPECT_FALSE(offer.IsRunning());
    EXPECT_EQ(g.Player().PowerupApprisalCount + g.Player().PowerupXrayCount + g.Player().PowerupKickofCount, before + 1);
}

// The draw gives each of the three power-ups with the same chance.
TEST(FreePowerUp, TheDrawIsEvenOverTheThreePowerUps)
{
    engine::PlatformRandom::SetSeed(11);
    int seen[kPowerUpTypesCount] = {};
    for (int i = 0; i < 3000; ++i) {
        const int drawn = static_cast<int>(PowerUpsManagers::giveMeRandomPowerUp());
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, kPowerUpTypesCount);
        ++seen[drawn];
    }
    for (int n : seen) EXPECT_NEAR(n, 1000, 100);
}
