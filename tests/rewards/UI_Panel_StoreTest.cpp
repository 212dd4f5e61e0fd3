// The store as the game builds it, opened from the city map's counters.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/counters/DiamondsManager.h"
#include "game/rewards/UI_Panel_Store.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/ShopData.h"
#include "game/ui/UI_PanelSpawner.h"
#include "tests/city/CityWorld.h"

using Id = StorageLevelSO::LevelId;
using K = GameAquirableTypes;

namespace {
// A panel input of the wrong type, to see how the store treats data that is not ShopData.
struct OtherInput : PanelDataClass {};

struct StoreWorld : CityWorld {
    explicit StoreWorld(int diamonds) : CityWorld({MapCityIndex::City_01, {Id::Level_03, 0, false}, false})
    {
        SetVisited({TutorialProgressGlobal::BiddingIntroduction, TutorialProgressGlobal::PowerUpsIntroduction});
        Player().DimondsCount = diamonds;
        // The balance above is written straight into the saved data, past the manager. Adding 0
        // then runs the manager's own update without changing the sum.
        hub->diamondsManager->AddValue(0, true, true, 0);
    }
    PlayerSavedData& Player() { return *hub->saveLoadMgr->LastSavedData.PlayerSavedData; }
    // Searched anew at each call, so the result is null once the store is gone and no stale
    // pointer is kept.
    UI_Panel_Store* Store() const { return engine::FindObjectOfType<UI_Panel_Store>(); }
    // Taps the "+" of the named counter on the map's top bar.
    UI_Panel_Store* OpenFrom(const std::string& counter)
    {
        // The button's name is built from its counter's: "Energy" leads to
        // Canvas/Content/TopBar/Energy and its child EnergyBuyMore. A missing object or a tap that
        // is not taken returns null.
        engine::Transform* pill = CityGlobalManager::instance->transform()->root()->Find("Canvas/Content/TopBar/" + counter);
        engine::Transform* plus = pill ? pill->Find(counter + "BuyMore") : nullptr;
        if (!plus || !engine::EventSystem::Get().TapObject(plus->gameObject())) return nullptr;
        // Lets the opening finish, since the looks are judged by alpha values that must have
        // settled.
        world.Run(1.5);
        return Store();
    }
    // Needs an open store, as the result of Store() is used unchecked. Gives the first card
    // selling this kind, or null.
    UI_StoreItem* Card(K kind) const
    {
        for (const auto& card : Store()->panelItems)
            if (card->ButtonSettings.Getting == kind) return card.get();
        return nullptr;
    }
};

// "selected", "dimmed" or "plain" (neither, as opened without input), with whether its buy button takes a tap.
std::string Shown(UI_Panel_Store* store, UI_StoreItem* card)
{
    // The order is taken relative to the store's own, so it does not depend on where the panel is
    // stacked: 1 for a card at rest, 2 for the raised one.
    const int order = card->HeaderCanvas->sortingOrder - store->StoreOrder();
    const float alpha = card->ItemCanvasGroup->GetAlpha();
    // Dimmed needs state, alpha and order to agree. A card caught halfway, say at alpha 0.6, or
    // faded but still raised, comes out as "mixed" and matches none of the expected texts.
    std::string look = card->selectedState == SelectedState::Deselected && alpha < 0.3f && order == 1 ? "dimmed"
                       : alpha > 0.99f && order == 2                                                 ? "selected"
                       : alpha > 0.99f                                                               ? "plain"
                                                                                                     : "mixed";
    // Pressable: the button takes input and its plate takes the pointer's hits.
    const UI_Button_Controller* ctrl = card->GetItemButton->butonCtrl.get();
    const bool pressable = ctrl->Button->IsInteractable() && ctrl->buttonBGImage->raycastTarget;
    return look + (pressable ? " pressable" : " inert");
}

void Screenshot(const std::string& name)
{
    // Clears the frame to black and draws just the overlay passes, so the picture holds the
    // interface without the map behind it.
    engine::Screen::frame().Fill(engine::Color32(0, 0, 0, 255));
    engine::Screen::RunOverlayPasses(engine::Screen::frame());
    engine::HeadlessBackend shots((std::filesystem::current_path() / "store_screenshots").string());
    EXPECT_TRUE(shots.WriteScreenshot(engine::Screen::frame(), name));
}
} // namespace

TEST(UI_Panel_Store, ACountersBuyMoreOpensTheStoreOnItsCardAndDimsTheRest)
{
    struct Case {
        const char* counter;
        K selected;
    } cases[] = {{"Money", K::Money}, {"Diamonds", K::Gems}, {"Energy", K::Energy}};
    for (const Case& c : cases) {
        // A new world per counter, so no selection carries over. 100 diamonds cover the prices,
        // which leaves the ad as the one thing that can make the chosen card inert.
        StoreWorld w(100);
        UI_Panel_Store* store = w.OpenFrom(c.counter);
        ASSERT_TRUE(store) << c.counter;
        EXPECT_EQ(store->GameAquirableType, c.selected);
        // Stops here on a wrong count, because the loop below would pass on an empty list.
        ASSERT_EQ(store->panelItems.size(), 6u);
        for (const auto& card : store->panelItems) {
            const bool chosen = card->ButtonSettings.Getting == c.selected;
            // The diamonds are paid for with an ad, ready once the stand-in has loaded one.
            const bool ready = card->ButtonSettings.NeedToWatchAd == 0 || engine::AdsSdk::IsReady("Rewarded Android");
            // A card that is not chosen must be inert even when its price could be paid.
            EXPECT_EQ(Shown(store, card.get()), chosen ? (ready ? "selected pressable" : "selected inert") : "dimmed inert")
                << c.counter << " / card " << int(card->ButtonSettings.Getting);
        }
        if (c.selected == K::Energy) Screenshot("store_energy");
    }
}

TEST(UI_Panel_Store, SelectionMovesToATappedCardAndABuyButtonFollowsTheBalance)
{
    StoreWorld w(3);  // energy costs 4, an appraisal 3, money 5
    UI_Panel_Store* store = w.OpenFrom("Energy");
    ASSERT_TRUE(store);
    EXPECT_EQ(Shown(store, w.Card(K::Energy)), "selected inert") << "selected but not affordable";
    ASSERT_TRUE(engine::EventSystem::Get().TapObject(w.Card(K::PowerupApprisal)->gameObject()));
    // The balance of 3 equals the price, which is enough; energy at 4 was one short.
    EXPECT_EQ(Shown(store, w.Card(K::PowerupApprisal)), "selected pressable");
    EXPECT_EQ(Shown(store, w.Card(K::Energy)), "dimmed inert");
    EXPECT_EQ(store->GameAquirableType, K::PowerupApprisal);

    // Two purchases in a row on one card both pay while the balance allows, then it goes inert.
    w.hub->diamondsManager->AddValue(7, true, false, 0);  // 10: two money packs
    const int money = w.Player().MoneyCount;
    // A tap on a dimmed card's buy button reaches the card: it is selected, nothing is bought.
    ASSERT_TRUE(engine::EventSystem::Get().TapObject(w.Card(K::Money)->GetItemButton->butonCtrl->gameObject()));
    EXPECT_EQ(store->GameAquirableType, K::Money);
    EXPECT_EQ(w.Player().DimondsCount, 10);
    // The balance goes from 10 to 5 to 0. The look is checked before each tap, so the button has
    // to be pressable again after the first purchase without a new selection.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Shown(store, w.Card(K::Money)), "selected pressable") << i;
        ASSERT_TRUE(engine::EventSystem::Get().TapObject(w.Card(K::Money)->GetItemButton->butonCtrl->gameObject()));
        w.world.Run(0.2);
    }
    // Each pack brings 2500 money for 5 diamonds.
    EXPECT_EQ(w.Player().MoneyCount, money + 2 * 2500);
    EXPECT_EQ(w.Player().DimondsCount, 0);
    EXPECT_EQ(Shown(store, w.Card(K::Money)), "selected inert");
    EXPECT_EQ(Shown(store, w.Card(K::PowerupXray)), "dimmed inert") << "a pass over the buttons leaves dimmed ones inert";
    EXPECT_NE(w.Store(), nullptr) << "the store stays open";
}

TEST(UI_Panel_Store, WithoutInputNothingIsSelectedAndTheCloseButtonEndsItsLife)
{
    // No input and input of the wrong type must open the same unselected store; the one difference
    // is the log message.
    for (bool otherInput : {false, true}) {
        StoreWorld w(100);
        // Set up before the panel is created, so a message written during opening is caught.
        engine::LogCapture log;
        std::shared_ptr<PanelDataClass> input = otherInput ? std::make_shared<OtherInput>() : nullptr;
        // The routine lasts as long as the panel is open, so its handle tells below whether
        // closing has really ended the wait.
        engine::RoutineHandle life = w.hub->panelSpawner->StartRoutine(w.hub->panelSpawner->CreatePanel(GenericPanelType::StorePanel, input));
        w.world.Run(1.5);
        UI_Panel_Store* store = w.Store();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GameAquirableType, K::NONE);
        // Must match in both directions: wrong data is reported, and missing data is accepted
        // silently.
        EXPECT_EQ(log.Contains("not ShopData"), otherInput);
        for (const auto& card : store->panelItems) {
            EXPECT_EQ(card->ItemCanvasGroup->GetAlpha(), 1.0f);
            EXPECT_EQ(card->ItemInteractButton->onClick.listenerCount(), 0u) << "no selection handler";
            const bool ready = card->ButtonSettings.NeedToWatchAd == 0 || engine::AdsSdk::IsReady("Rewarded Android");
            // Without a selection the buy buttons are not held back by dimming; with 100 diamonds
            // just the ad's readiness decides.
            EXPECT_EQ(card->GetItemButton->butonCtrl->Button->IsInteractable(), ready);
        }
        ASSERT_TRUE(engine::EventSystem::Get().TapObject(store->UIOpenable->ClosingButton->gameObject()));
        EXPECT_TRUE(w.world.RunUntil([&] { return !life.IsRunning(); }, 5.0)) << "the spawner's wait ends";
        EXPECT_EQ(w.Store(), nullptr);
    }
}
