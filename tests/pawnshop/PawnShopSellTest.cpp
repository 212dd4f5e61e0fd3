// Selling in the pawn shop's scene as the game builds it: the wait that grows
// with the price, offers drawn again from their seeds as the seeded generator
// draws them, and the slot's buttons acting once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/serial/PlatformRandom.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/counters/MoneyManager.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopScene.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/pawnshop/UI_Panel_PawnShopSellItemOffer.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageDesignData.h"
#include "tests/support/GameWorld.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

const DateTime kNoon(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Local);

struct ShopWorld : test_support::GameWorld {
    PernamentScene* hub = nullptr;
    ShopWorld() : GameWorld(kNoon) {}

    SaveLoadManager& saves() { return *hub->saveLoadMgr; }
    PawnShopData& shop() { return *saves().LastSavedData.pawnShopData; }
    PlayerSavedData& player() { return *saves().LastSavedData.PlayerSavedData; }
    const StorageObjectSO* ItemPriced(int price)
    {
        for (const StorageObjectSO* item : GameItemData().Items())
            if (item && item->objectType == ObjectType::Common && item->price == price) return item;
        ADD_FAILURE() << "no item at " << price;
        return nullptr;
    }
    // The shop open, these items in its inventory, then its scene from the game's builder.
    void OpenShop(std::vector<const StorageObjectSO*> items)
    {
        hub = StartWithHub("");
        shop().pawnShopEnabled = true;
        shop().PawnShopButtonState = PawnShopButtonState::ENABLED;
        for (size_t i = 0; i < items.size(); ++i) shop().InventoryItems[i].ItemID = items[i]->ObjectID;
        Load("_05_PawnShop");
        engine::SceneManager::Get().SetActiveScene("_05_PawnShop");
        Run(1.0);
    }
    PawnShopSellManager& sell() { return *PawnShopSellManager::instance; }
    SellItemController* Slot(int i) { return sell().Control(i); }
    UI_Panel_PawnShopSellItemOffer* OfferPanel()
    {
        for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
            for (const auto& root : scene->roots())
                if (auto* p = root->GetComponentInChildren<UI_Panel_PawnShopSellItemOffer>()) return p;
        return nullptr;
    }
    static bool Tap(engine::Component* c) { return engine::EventSystem::Get().TapObject(c->gameObject()) != nullptr; }
};

nlohmann::json RandomVectors()
{
    std::ifstream in(std::filesystem::path(STORAGE_FIXTURES_DIR) / "random" / "system_random.json");
    return nlohmann::json::parse(in);
}

} // namespace

TEST(PawnShopSell, AnOffersWaitGrowsWithThePriceAndTheFinalPriceIsTruncated)
{
    struct Wait {
        int price, minutes;
    };
    for (const Wait& w : {Wait{0, 5}, Wait{250, 5}, Wait{299, 5}, Wait{300, 6}, Wait{1000, 20}, Wait{1999, 38},
                          Wait{2550, 50}}) {
        StorageObjectSO item;
        item.price = w.price;
        EXPECT_EQ(GetMinutesFromObjectPrice(&item), w.minutes) << w.price;
    }
    DeveloperFlags quick;
    quick.AllOffersHave1Minute = true;
    DeveloperFlags::live = &quick;
    StorageObjectSO dear;
    dear.price = 2550;
    EXPECT_EQ(GetMinutesFromObjectPrice(&dear), 1);
    DeveloperFlags::live = nullptr;

    struct Price {
        int bonus, price, final;
    };
    for (const Price& p : {Price{49, 101, 150}, Price{20, 500, 600}, Price{5, 19, 19}, Price{0, 800, 800}}) {
        PawnShopSellOffers offer;
        offer.profitprecentage = p.bonus;
        EXPECT_EQ(PawnShopSellManager::GetPriceFromOffer(offer, p.price), p.final) << p.bonus << "% of " << p.price;
    }
}

// The bonus is the first draw of the seeded generator, the buyer the second.
TEST(PawnShopSell, AnOfferIsDrawnFromItsSeedAsTheSeededGeneratorDrawsIt)
{
    const nlohmann::json vectors = RandomVectors();
    for (const auto& v : vectors["seeds"]) {
        const int seed = v["seed"].get<int>();
        if (seed == 0) continue;
        const double first = v["Next()"][0].get<double>(), second = v["Next()"][1].get<double>();
        for (int opponents : {1, 9}) {
            const PawnShopSellOffers offer(seed, 5, 50, opponents);
            EXPECT_EQ(offer.profitprecentage, 5 + static_cast<int>(first * (1.0 / 2147483647.0) * 45)) << seed;
            EXPECT_EQ(offer.PersonID, 1 + static_cast<int>(second * (1.0 / 2147483647.0) * (opponents - 1))) << seed;
            EXPECT_FALSE(offer.offerReceived);
        }
    }
    const PawnShopSellOffers none(0, 5, 50, 9);
    EXPECT_EQ(none.profitprecentage, 0);
    EXPECT_EQ(none.PersonID, 0);
}

// An item goes on sale once; its offer, drawn again from the stored seed after a
// save and load, is the one the player saw; the timer marks it received once due;
// accepting pays money and level points once, however often it is tapped.
TEST(PawnShopSell, AnItemSoldThroughItsOfferPaysOnce)
{
    ShopWorld w;
    const StorageObjectSO* statue = w.ItemPriced(800);
    w.OpenShop({statue});
    ASSERT_NE(PawnShopSellManager::instance, nullptr);
    SellItemController* slot = w.Slot(1);
    ASSERT_NE(slot, nullptr);
    w.sell().CurrentSellPlaceholder = slot;
    w.sell().SetSellItem(slot, statue, true);
    w.sell().SetSellItem(slot, statue, true);  // a second start finds the slot taken
    PawnShopSellSlot& record = w.shop().SellSlots[1];
    ASSERT_TRUE(record.SlotItem);
    EXPECT_EQ(record.itemState, SellItemState::Occupied);
    EXPECT_EQ(w.shop().GetInventoryItemsCount(), 0);
    EXPECT_EQ(record.SlotItem->NextOfferTime, kNoon.AddMinutes(8)) << "16 minutes, halved";
    const int seed = record.SlotItem->OfferSeed;
    EXPECT_GE(seed, 1);
    EXPECT_LT(seed, 100);
    const PawnShopSellOffers shown = *w.sell().AllOffers[1];

    std::optional<PawnShopData> reloaded =
        SaveLoadController::LoadBinaryFromString<PawnShopData>(PlayerPrefs::GetString("pawnShopData"), nullptr);
    ASSERT_TRUE(reloaded && reloaded->SellSlots[1].SlotItem);
    EXPECT_EQ(reloaded->SellSlots[1].SlotItem->OfferSeed, seed);
    const PawnShopSellOffers again = w.sell().OfferOf(reloaded->SellSlots[1].SlotItem->OfferSeed);
    EXPECT_EQ(again.profitprecentage, shown.profitprecentage);
    EXPECT_EQ(again.PersonID, shown.PersonID);

    w.Clock().Set(kNoon.AddMinutes(9));
    w.Run(1.5);
    EXPECT_TRUE(w.sell().AllOffers[1]->offerReceived) << "the timer marks a due offer received";
    EXPECT_EQ(w.shop().PawnShopButtonState, PawnShopButtonState::ENABLEDALERT);

    const int money = w.player().MoneyCount, points = w.player().LevelPoints, level = w.player().PlayerLevel;
    ASSERT_TRUE(ShopWorld::Tap(slot));
    w.Run(2.0);
    UI_Panel_PawnShopSellItemOffer* panel = w.OfferPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pawnShopPanelType, PawnShopPanelType::OfferReceived);
    const int value = PawnShopSellManager::GetPriceFromOffer(shown, 800);
    ASSERT_TRUE(ShopWorld::Tap(panel->AcceptOfferButton.get()));
    panel->AcceptOfferButton->onClick.Invoke();
    EXPECT_EQ(w.player().MoneyCount, money + value) << "paid at the tap, once";
    EXPECT_TRUE(w.player().LevelPoints == points + value || w.player().PlayerLevel > level);
    EXPECT_EQ(record.itemState, SellItemState::Empthy);
    EXPECT_FALSE(record.SlotItem);
    EXPECT_FALSE(w.sell().AllOffers[1]);
    w.Run(5.0);
    EXPECT_EQ(w.OfferPanel(), nullptr) << "the panel closes after the coins";
    EXPECT_EQ(w.player().MoneyCount, money + value);
}

// Another buyer replaces a received offer by a new one, drawn from a new seed
// after the whole wait; an ad slot goes back to be rented again once sold.
TEST(PawnShopSell, AnotherBuyerIsDrawnAfterANewWaitAndAnAdSlotIsRentedAgain)
{
    ShopWorld w;
    const StorageObjectSO* statue = w.ItemPriced(800);
    w.OpenShop({statue});
    SellItemController* ad = w.Slot(0);
    ASSERT_EQ(w.shop().SellSlots[0].itemState, SellItemState::Pending);
    w.sell().RentASlot(ad);
    EXPECT_EQ(w.shop().SellSlots[0].itemState, SellItemState::Empthy);
    w.sell().SetSellItem(ad, statue, false);
    w.sell().InstantOffer(ad);
    PawnShopItem& item = *w.shop().SellSlots[0].SlotItem;
    const int before = item.OfferSeed;
    int k = 1;
    for (;; ++k) {
        engine::PlatformRandom::SetSeed(k);
        if (engine::PlatformRandom::Default().Range(1, 100) != before) break;
    }
    engine::PlatformRandom::SetSeed(k);
    w.sell().NextOffer(ad);
    EXPECT_NE(item.OfferSeed, before);
    EXPECT_EQ(item.NextOfferTime, kNoon.AddMinutes(16));
    ASSERT_TRUE(w.sell().AllOffers[0]);
    EXPECT_FALSE(w.sell().AllOffers[0]->offerReceived);
    EXPECT_EQ(w.sell().AllOffers[0]->profitprecentage, w.sell().OfferOf(item.OfferSeed).profitprecentage);

    w.sell().InstantOffer(ad);
    w.sell().CurrentSellPlaceholder = ad;
    EXPECT_GT(w.sell().AcceptOffer(ad), 800);
    EXPECT_EQ(w.sell().AcceptOffer(ad), 0) << "nothing left to sell";
    EXPECT_EQ(w.shop().SellSlots[0].itemState, SellItemState::Pending);
}

// The city button takes the player to the shop once, however often it is tapped;
// the back button brings him back, even when tapped while the shop comes in,
// and the button loses its alert.
TEST(PawnShopSell, TheTripToTheShopStartsOnceAndComesBack)
{
    ShopWorld w;
    w.hub = w.StartWithHub("_01_City_Main");
    w.shop().pawnShopEnabled = true;
    w.shop().PawnShopButtonState = PawnShopButtonState::ENABLEDALERT;
    w.Run(1.0);
    engine::RoutineHandle trip = w.hub->CityPawnShopConnector->GotoPawnShop();
    EXPECT_TRUE(trip.IsRunning());
    EXPECT_FALSE(w.hub->CityPawnShopConnector->GotoPawnShop().IsRunning()) << "a second tap starts nothing";
    // Back tapped the moment the shop's scene is there, before its visit has begun.
    ASSERT_TRUE(w.RunUntil([] { return PawnShopGameplayManager::instance != nullptr; }, 20.0));
    PawnShopGameplayManager::instance->StopAndFinishRoutine();
    ASSERT_TRUE(w.RunUntil([&] { return trip.IsDone(); }, 20.0));
    EXPECT_EQ(PawnShopGameplayManager::instance, nullptr);
    EXPECT_EQ(w.shop().PawnShopButtonState, PawnShopButtonState::ENABLED);
    EXPECT_FALSE(w.hub->CityPawnShopConnector->InPawnShop());
}
