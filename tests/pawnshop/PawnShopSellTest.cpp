// Selling in the pawn shop's scene as the game builds it: the wait that grows
// with the price, offers drawn again from their seeds as the seeded generator
// draws them, and the slot's buttons acting once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/AdsSdk.h"
#include "engine/serial/PlatformRandom.h"
#include "engine/ui/EventSystem.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/counters/DiamondsController.h"
#include "game/counters/MoneyManager.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopPanels.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopScene.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/pawnshop/UI_Panel_PawnShopSellItemOffer.h"
#include "game/counters/DiamondsManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageDesignData.h"
#include "game/tutorial/TutorialFillCustomData.h"
#include "game/tutorial/TutorialStarter.h"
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
    void OpenShop(std::vector<const StorageObjectSO*> items, bool lessonDone = false)
    {
        hub = StartWithHub("");
        if (lessonDone) saves().LastSavedData.TutorialProgressData->Add(TutorialProgressGlobal::PawnShopIntroduction);
        shop().pawnShopEnabled = true;
        shop().PawnShopButtonState = PawnShopButtonState::ENABLED;
        for (size_t i = 0; i < items.size(); ++i) shop().InventoryItems[i].ItemID = items[i]->ObjectID;
        Load("_05_PawnShop");
        engine::SceneManager::Get().SetActiveScene("_05_PawnShop");
        Run(1.0);
    }
    PawnShopSellManager& sell() { return *PawnShopSellManager::instance; }
    SellItemController* Slot(int i) { return sell().Control(i); }
    template <typename T>
    static T* Find()
    {
        for (engine::Scene* scene : engine::SceneManager::Get().LoadedScenes())
            for (const auto& root : scene->roots())
                if (auto* p = root->GetComponentInChildren<T>()) return p;
        return nullptr;
    }
    UI_Panel_PawnShopSellItemOffer* OfferPanel() { return Find<UI_Panel_PawnShopSellItemOffer>(); }
    // Whether the price service keeps this button up to date.
    bool Listed(UI_Button_Aquirable* b) const
    {
        const auto& list = hub->aguirableManager->CurrentAquirableButtonsList;
        return std::any_of(list.begin(), list.end(), [b](const auto& r) { return r.get() == b; });
    }
    static bool Tap(engine::Component* c) { return engine::EventSystem::Get().TapObject(c->gameObject()) != nullptr; }
};

// A lesson step that notes when it runs and what it is handed.
struct NotingStep : TutorialAbstact {
    std::vector<int>* order = nullptr;
    int lesson = 0;
    std::vector<std::pair<TutorialCustomDataWhatToFill, TutorialCustomDataValue>> got;
    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::Focus; }
    engine::Routine Run() override
    {
        if (order) order->push_back(lesson);
        FinishPartTutorial();
        co_return;
    }
    engine::Routine Finish() override { co_return; }
    void FillCustomData(TutorialCustomDataWhatToFill kind, const TutorialCustomDataValue& data) override
    {
        got.emplace_back(kind, data);
    }
};

// One authored lesson: a starter whose steps take their data by position, in these kinds.
NotingStep* AuthorLesson(TutorialProgressLocal local, std::vector<TutorialCustomDataWhatToFill> kinds, std::vector<int>* order)
{
    engine::GameObject* lesson = engine::GameObject::Create("Lesson" + std::to_string(static_cast<int>(local)));
    auto* starter = lesson->AddComponent<TutorialStarter>();
    starter->thisTutorial = local;
    starter->partOfGlobalTutorial = TutorialProgressGlobal::PawnShopIntroduction;
    auto* fill = lesson->AddComponent<TutorialFillCustomData>();
    auto* step = engine::GameObject::Create("Step", lesson->transform())->AddComponent<NotingStep>();
    step->order = order;
    step->lesson = static_cast<int>(local);
    for (TutorialCustomDataWhatToFill kind : kinds) fill->CustomDataFill.push_back({engine::Ref<TutorialAbstact>(step), kind});
    if (kinds.empty()) fill->CustomDataFill.push_back({engine::Ref<TutorialAbstact>(step), TutorialCustomDataWhatToFill::SkippExecution});
    return step;
}

float Scale(const engine::Ref<engine::GameObject>& part) { return part->transform()->localScale().x; }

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
    // The header counts what the shop's prices are paid in: money and diamonds.
    auto* diamonds = engine::FindObjectOfType<DiamondsController>();
    ASSERT_NE(diamonds, nullptr);
    EXPECT_TRUE(diamonds->connected);
    EXPECT_EQ(diamonds->TextMeshProField->text(), std::to_string(w.player().DimondsCount));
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

// The first visit is the first sale's lesson: the ad slots stay hidden, and the shop's own
// steps (the slot, the inventory, the three panels opening and closing) run its parts in the
// order the player reaches them, each handed what it points at; the lesson is saved once the
// received offer's panel closes, and a later visit shows the ad slots.
TEST(PawnShopSell, TheFirstSaleRunsTheShopLessonInTheOrderThePlayerReachesIt)
{
    using Kind = TutorialCustomDataWhatToFill;
    using L = TutorialProgressLocal;
    ShopWorld w;
    w.hub = w.StartWithHub("");
    std::vector<int> order;
    std::map<L, NotingStep*> steps;
    steps[L::PawnShopIntro] = AuthorLesson(L::PawnShopIntro, {}, &order);
    steps[L::PawnShopIntroPart02] = AuthorLesson(L::PawnShopIntroPart02, {Kind::FocusFillButton, Kind::TextBubbleLocalisedData}, &order);
    steps[L::PawnShopIntroPart03] = AuthorLesson(
        L::PawnShopIntroPart03, {Kind::FocusFillPositionRect, Kind::TextBubbleLocalisedData, Kind::FocusFillButton}, &order);
    for (L part : {L::PawnShopIntroPart04, L::PawnShopIntroPart06, L::PawnShopIntroPart08}) steps[part] = AuthorLesson(part, {}, &order);
    for (L part : {L::PawnShopIntroPart05, L::PawnShopIntroPart07}) steps[part] = AuthorLesson(part, {Kind::FocusFillButton}, &order);
    const StorageObjectSO* statue = w.ItemPriced(800);
    w.shop().pawnShopEnabled = true;
    w.shop().InventoryItems[0].ItemID = statue->ObjectID;
    w.Load("_05_PawnShop");
    engine::SceneManager::Get().SetActiveScene("_05_PawnShop");
    w.Run(1.0);
    for (int ad : {0, 3}) EXPECT_EQ(w.Slot(ad)->transform()->localScale(), engine::Vector3::zero()) << ad;
    const int shown[] = {1, 2, 4, 5};
    std::vector<engine::Vector3> lessonPlaces;
    for (int i : shown) lessonPlaces.push_back(w.Slot(i)->transform()->localPosition());
    EXPECT_EQ(order, std::vector<int>{static_cast<int>(L::PawnShopIntro)});

    auto button = [&](L part, size_t i) { return std::get<engine::Ref<engine::Button>>(steps[part]->got.at(i).second).get(); };
    ASSERT_TRUE(ShopWorld::Tap(w.Slot(1)));
    w.Run(2.0);
    auto* inventory = ShopWorld::Find<UI_Panel_PawnShopInventory>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(steps[L::PawnShopIntroPart02]->got.size(), 2u);
    EXPECT_EQ(button(L::PawnShopIntroPart02, 0), inventory->UIFindingsList[0]->ObjectButton.get());
    EXPECT_EQ(steps[L::PawnShopIntroPart02]->got[1].first, Kind::TextBubbleLocalisedData);

    ASSERT_TRUE(ShopWorld::Tap(inventory->UIFindingsList[0]->ObjectButton.get()));
    w.Run(2.0);
    UI_Panel_PawnShopSellItemOffer* panel = w.OfferPanel();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::pair<Kind, TutorialCustomDataValue>>& picking = steps[L::PawnShopIntroPart03]->got;
    ASSERT_EQ(picking.size(), 3u);
    EXPECT_EQ(std::get<engine::Ref<engine::RectTransform>>(picking[0].second).get(),
              panel->timeOfferSettings->TimeShower->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_EQ(button(L::PawnShopIntroPart03, 1), panel->ProgressButton.get()) << "the progress button at index 2";
    EXPECT_EQ(picking[2].first, Kind::TextBubbleLocalisedData);
    ASSERT_TRUE(ShopWorld::Tap(panel->ProgressButton.get()));
    w.Run(2.0);

    ASSERT_TRUE(ShopWorld::Tap(w.Slot(1)));
    w.Run(2.0);
    panel = w.OfferPanel();
    ASSERT_TRUE(panel && panel->pawnShopPanelType == PawnShopPanelType::PendingOffer);
    EXPECT_EQ(button(L::PawnShopIntroPart05, 0), panel->GetInstanOfferButton_A->butonCtrl->Button.get());
    // The lesson's instant offer is free, even without a diamond.
    w.hub->diamondsManager->AddValue(-w.player().DimondsCount, true, false, 0);
    w.Run(0.1);
    ASSERT_TRUE(ShopWorld::Tap(panel->GetInstanOfferButton_A->butonCtrl->Button.get()));
    w.Run(2.0);
    EXPECT_EQ(w.player().DimondsCount, 0);
    ASSERT_TRUE(w.sell().AllOffers[1] && w.sell().AllOffers[1]->offerReceived);

    ASSERT_TRUE(ShopWorld::Tap(w.Slot(1)));
    w.Run(2.0);
    panel = w.OfferPanel();
    ASSERT_TRUE(panel && panel->pawnShopPanelType == PawnShopPanelType::OfferReceived);
    EXPECT_EQ(button(L::PawnShopIntroPart07, 0), panel->AcceptOfferButton.get());
    const std::vector<TutorialProgressGlobal>& visited = w.saves().LastSavedData.TutorialProgressData->VisitedGlobalTutorials;
    EXPECT_TRUE(visited.empty()) << "recorded only once the received offer's panel closes";
    ASSERT_TRUE(ShopWorld::Tap(panel->AcceptOfferButton.get()));
    w.Run(4.0);
    EXPECT_EQ(w.OfferPanel(), nullptr);
    std::vector<int> expected;
    for (int local = static_cast<int>(L::PawnShopIntro); local <= static_cast<int>(L::PawnShopIntroPart08); ++local) expected.push_back(local);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(visited, std::vector<TutorialProgressGlobal>{TutorialProgressGlobal::PawnShopIntroduction});
    std::optional<TutorialProgressData> saved =
        SaveLoadController::LoadBinaryFromString<TutorialProgressData>(PlayerPrefs::GetString("TutorialProgress"), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->VisitedGlobalTutorials, visited);

    // The next visit: the ad slots show and the lesson stays quiet.
    engine::SceneManager::Get().UnloadSceneNow("_05_PawnShop");
    w.Load("_05_PawnShop");
    engine::SceneManager::Get().SetActiveScene("_05_PawnShop");
    w.Run(1.0);
    for (int ad : {0, 3}) EXPECT_EQ(w.Slot(ad)->transform()->localScale(), engine::Vector3::one()) << ad;
    EXPECT_EQ(order, expected);
    // In the lesson the four slots shown stood in the grid's first four places, as the
    // slots stand now: no hole where an ad slot was hidden.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(lessonPlaces[k], w.Slot(static_cast<int>(k))->transform()->localPosition()) << shown[k];
}

// A slot's awaited offer shrinks away before the slot changes, and the new offer part
// grows in, 0.5 s each. A change cut short because the Sell side was hidden is shown
// whole when it comes back, and an ad slot's price button follows the counters again;
// a change made while the side is hidden shows at once.
TEST(PawnShopSell, ASlotsCountdownShrinksAwayAndItsOfferGrowsIn)
{
    ShopWorld w;
    const StorageObjectSO* statue = w.ItemPriced(800);
    w.OpenShop({statue});
    SellItemController* slot = w.Slot(1);
    w.sell().SetSellItem(slot, statue, false);
    w.Run(0.6);
    ASSERT_TRUE(slot->OfferInParent->activeSelf());
    EXPECT_FLOAT_EQ(Scale(slot->OfferInParent), 1.0f);

    w.sell().InstantOffer(slot);
    w.Run(0.45);
    EXPECT_TRUE(slot->OfferInParent->activeSelf());
    EXPECT_FALSE(slot->OfferReceivedParent->activeSelf()) << "the countdown goes first";
    EXPECT_LT(Scale(slot->OfferInParent), 0.9f);
    w.Run(0.2);
    EXPECT_FALSE(slot->OfferInParent->activeSelf());
    ASSERT_TRUE(slot->OfferReceivedParent->activeSelf());
    EXPECT_LT(Scale(slot->OfferReceivedParent), 0.9f) << "growing in";
    w.Run(0.5);
    EXPECT_FLOAT_EQ(Scale(slot->OfferReceivedParent), 1.0f);

    // Another buyer, cut short by the switch to the Pawn side: shown whole on return.
    engine::GameObject* side = PawnShopGameplayManager::instance->SellShopUI.get();
    w.sell().NextOffer(slot);
    w.Run(0.2);
    side->SetActive(false);
    w.Run(1.0);
    EXPECT_FALSE(w.Listed(w.Slot(3)->button_A.get())) << "a hidden price button leaves the price service";
    side->SetActive(true);
    EXPECT_TRUE(w.Listed(w.Slot(3)->button_A.get())) << "and the slot to rent takes it again on return";
    EXPECT_TRUE(slot->OfferInParent->activeSelf());
    EXPECT_FALSE(slot->OfferReceivedParent->activeSelf());
    EXPECT_FLOAT_EQ(Scale(slot->OfferInParent), 1.0f);

    // Got at once while the Sell side is hidden (the timer does this): shown at once.
    side->SetActive(false);
    w.sell().InstantOffer(slot);
    side->SetActive(true);
    EXPECT_FALSE(slot->OfferInParent->activeSelf());
    EXPECT_TRUE(slot->OfferReceivedParent->activeSelf());
    EXPECT_FLOAT_EQ(Scale(slot->OfferReceivedParent), 1.0f);
}

// Once the Pawn side is open, the first switch to it points at the first visitor waiting
// to pawn, after the fade; switching back to the Sell side runs nothing.
TEST(PawnShopSell, TheSwitchToThePawnSidePointsAtTheFirstVisitorAfterTheFade)
{
    ShopWorld w;
    w.hub = w.StartWithHub("");
    w.player().PlayerLevel = 3;
    w.shop().pawnShopEnabled = true;
    std::vector<int> order;
    NotingStep* step = AuthorLesson(TutorialProgressLocal::PawnShopPawningIntro, {TutorialCustomDataWhatToFill::FocusFillButton}, &order);
    w.Load("_05_PawnShop");
    engine::SceneManager::Get().SetActiveScene("_05_PawnShop");
    w.Run(1.0);
    PawnShopGameplayManager* shop = PawnShopGameplayManager::instance;
    ASSERT_NE(shop, nullptr);
    engine::Ref<engine::Button> visitor(shop->SellShopButton->button.get());
    shop->FirstOfferPersonButton = [visitor] { return visitor; };
    ASSERT_TRUE(ShopWorld::Tap(shop->PawnShopButton->button.get()));
    w.Run(0.8);
    EXPECT_TRUE(order.empty()) << "not before the side has faded in";
    w.Run(0.5);
    EXPECT_EQ(order, std::vector<int>{static_cast<int>(TutorialProgressLocal::PawnShopPawningIntro)});
    ASSERT_EQ(step->got.size(), 1u);
    EXPECT_EQ(std::get<engine::Ref<engine::Button>>(step->got[0].second).get(), visitor.get());
    EXPECT_TRUE(shop->PawnShopButton->button->interactable());
    shop->ChangeTo(PawnShopType::Selling);
    w.Run(1.5);
    EXPECT_EQ(order.size(), 1u);
}

// The shop's price buttons as its data sets them: an ad slot is rented for its ad, and then
// is a plain slot again that no price pass takes over; the instant offer costs its diamonds,
// is not pressable without them, and serves one press.
TEST(PawnShopSell, AnAdSlotIsRentedForItsAdAndAnInstantOfferCostsItsDiamonds)
{
    ShopWorld w;
    const StorageObjectSO* statue = w.ItemPriced(800);
    w.OpenShop({statue}, true);
    const PawnShopPrices& prices = w.hub->pawnShopmanager->SellPrices;
    ASSERT_EQ(prices.RentSlot.NeedToWatchAd, 1) << "the shipped data";
    ASSERT_EQ(prices.InstantOffer.Take, GameTakeTypes::Gems);
    SellItemController* ad = w.Slot(0);
    EXPECT_TRUE(w.Listed(ad->button_A.get()));
    EXPECT_EQ(ad->button_A->ButtonSettings.NeedToWatchAd, 1);
    EXPECT_FALSE(w.Listed(w.Slot(1)->button_A.get())) << "a plain slot is no price button";

    const std::string rewarded = w.hub->adsManager->RewardedPlacementId;
    ASSERT_TRUE(w.RunUntil([rewarded] { return engine::AdsSdk::IsReady(rewarded); }, 10.0));
    ASSERT_TRUE(ShopWorld::Tap(ad));
    ASSERT_TRUE(w.RunUntil([] { return engine::AdsSdk::isShowing(); }, 1.0));
    ASSERT_TRUE(w.RunUntil([] { return !engine::AdsSdk::isShowing(); }, 10.0));
    w.Run(0.6);
    EXPECT_EQ(w.shop().SellSlots[0].itemState, SellItemState::Empthy) << "rented once the ad is watched";
    EXPECT_FALSE(w.Listed(ad->button_A.get()));
    w.hub->aguirableManager->RecalculateCurrentButtonAvailablility();
    ASSERT_TRUE(ShopWorld::Tap(ad));
    w.Run(1.5);
    auto* inventory = ShopWorld::Find<UI_Panel_PawnShopInventory>();
    ASSERT_NE(inventory, nullptr) << "the rented slot's tap picks the item";
    ASSERT_TRUE(ShopWorld::Tap(inventory->UIFindingsList[0]->ObjectButton.get()));
    w.Run(2.0);
    ASSERT_TRUE(w.OfferPanel());
    ASSERT_TRUE(ShopWorld::Tap(w.OfferPanel()->ProgressButton.get()));
    w.Run(3.0);
    w.hub->diamondsManager->AddValue(prices.InstantOffer.howMuchTake - 1 - w.player().DimondsCount, true, false, 0);
    ASSERT_TRUE(ShopWorld::Tap(ad));
    w.Run(2.0);
    UI_Panel_PawnShopSellItemOffer* panel = w.OfferPanel();
    ASSERT_TRUE(panel && panel->pawnShopPanelType == PawnShopPanelType::PendingOffer);
    engine::Button* instant = panel->GetInstanOfferButton_A->butonCtrl->Button.get();
    EXPECT_FALSE(instant->interactable()) << "too few diamonds";
    w.hub->diamondsManager->AddValue(1, true, false, 0);
    w.Run(0.1);
    EXPECT_TRUE(instant->interactable());
    ASSERT_TRUE(ShopWorld::Tap(instant));
    instant->onClick.Invoke();
    w.Run(1.0);
    EXPECT_EQ(w.player().DimondsCount, 0);
    ASSERT_TRUE(w.sell().AllOffers[0]);
    EXPECT_TRUE(w.sell().AllOffers[0]->offerReceived);
}
