// The findings panel opened as the visit opens it, on the game's hub, with
// taps on its cells, boxes and button as a player gives them.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/findings/FindingsPanelManager.h"
#include "game/findings/UI_Panel_Findings.h"
#include "game/pawnshop/PawnShopPanels.h"
#include "game/storage/StorageDesignData.h"
#include "game/tutorial/TutorialFillCustomData.h"
#include "game/tutorial/TutorialStarter.h"
#include "tests/counters/CounterHub.h"
#include "tests/engine/ui/ReadableLayout.h"

namespace {

using Items = std::vector<const StorageObjectSO*>;

// The n-th common item of the game's data at that price.
const StorageObjectSO* Priced(int price, int n = 0)
{
    for (const StorageObjectSO* item : GameItemData().Items())
        if (item->objectType == ObjectType::Common && item->price == price && n-- == 0) return item;
    ADD_FAILURE() << "no item at " << price;
    return nullptr;
}

struct FindingsWorld : CounterHub {
    engine::RoutineHandle run;
    engine::GameObject* host = engine::GameObject::Create("Visit");

    PawnShopData& shop() { return *saves->LastSavedData.pawnShopData; }
    CollectedObjectSavedData& found() { return *saves->LastSavedData.AllObjectSavedData; }
    // The pawn shop open, with `used` of its seven places taken.
    void OpenShop(int used)
    {
        shop().pawnShopEnabled = true;
        for (int i = 0; i < 7; ++i) shop().InventoryItems[static_cast<size_t>(i)].ItemID = i < used ? Priced(0, i)->ObjectID : 0;
    }
    UI_Panel_Findings* Open(Items items)
    {
        run = host->AddComponent<engine::Component>()->StartRoutine(FindingsPanelManager::ShowFindingsPanel(items));
        Run(3.0);
        std::vector<UI_Panel_Findings*> open = Live<UI_Panel_Findings>();
        return open.empty() ? nullptr : open.front();
    }
    // The items of the cells in the list, in the order they show, loose ones only.
    static Items Shown(UI_Panel_Findings* panel)
    {
        Items out;
        for (const auto& child : panel->FindingsParent->gameObject()->children())
            if (auto* cell = child->GetComponent<UI_FindingsItem>(); cell && child->activeSelf()) out.push_back(cell->CurrentStorageObject);
        return out;
    }
    static bool Tap(engine::Component* c)
    {
        engine::GameObject* hit = engine::EventSystem::Get().TapObject(c->gameObject());
        return hit != nullptr;
    }
    static UI_FindingsItem* CellOf(UI_Panel_Findings* panel, const StorageObjectSO* item)
    {
        for (const auto& cell : panel->AllFindings)
            if (cell && cell->CurrentStorageObject == item && cell->gameObject()->activeSelf()) return cell.get();
        return nullptr;
    }
    static int ShownBoxes(UI_Panel_Findings* panel)
    {
        return static_cast<int>(std::count_if(panel->AllPossibleBoxes.begin(), panel->AllPossibleBoxes.end(),
                                              [](const auto& b) { return b && b->gameObject()->activeSelf(); }));
    }
};

} // namespace

// Highest price first; with the pawn shop, equal prices stand in the reverse of the order they came in.
TEST(UI_Panel_Findings, ListsTheHaulHighestFirstAndTiesByMode)
{
    const StorageObjectSO *first = Priced(400, 0), *second = Priced(90), *third = Priced(400, 1);
    for (bool pawnShop : {false, true}) {
        SCOPED_TRACE(pawnShop ? "with the pawn shop" : "without the pawn shop");
        FindingsWorld w;
        if (pawnShop) w.OpenShop(0);
        auto unit = std::make_shared<StorageUnit>();
        unit->StorageOBjects = {first, second, third};
        UI_Panel_Findings* panel = w.Open(FindingsPanelManager::GetAllItems({unit}));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(FindingsWorld::Shown(panel), pawnShop ? (Items{third, first, second}) : (Items{first, third, second}));
        EXPECT_EQ(panel->TakeToPawnshopParent->gameObject()->activeSelf(), pawnShop);
        EXPECT_EQ(panel->ValueText_L->gameObject()->activeInHierarchy(), pawnShop) << "the boxed value needs a shop";
        EXPECT_EQ(panel->FinalPriceText_L->thisText->text(), "Instant cash $890");
        EXPECT_EQ(panel->HeaderText_L->thisText->text(), pawnShop ? "Take findings to the pawn shop" : "Your findings");
    }
}

// One box per free inventory place, at most the template's six; with every
// box filled a further tap leaves the item in the list and opens nothing
// while the inventory still has room, and the full notice when it has none.
TEST(UI_Panel_Findings, BoxesFollowTheFreeInventoryPlaces)
{
    struct Case {
        int used, boxes;
        bool notice;  // a tap with every box filled opens the full notice
    };
    for (const Case& c : {Case{0, 6, false}, Case{5, 2, false}, Case{7, 0, true}}) {
        SCOPED_TRACE(c.used);
        FindingsWorld w;
        w.OpenShop(c.used);
        Items haul;
        for (int i = 0; i < 8; ++i) haul.push_back(Priced(30, i % 3));
        UI_Panel_Findings* panel = w.Open(haul);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(FindingsWorld::ShownBoxes(panel), c.boxes);
        for (int i = 0; i < c.boxes + 1; ++i) ASSERT_TRUE(FindingsWorld::Tap(panel->AllFindings[static_cast<size_t>(i)].get()));
        w.Run(1.0);
        EXPECT_EQ(FindingsWorld::Shown(panel).size(), 8u - static_cast<size_t>(c.boxes)) << "the extra tap leaves its item";
        EXPECT_EQ(w.Live<UI_Panel_PawnShopInventoryFullInfo>().size(), c.notice ? 1u : 0u);
    }
}

// Boxed items are worth the boxed line and go to the shop; the rest is paid
// at the tap (saved then, counted up on the display after the wait); every
// item is recorded as found; the button pays once however often it is tapped.
TEST(UI_Panel_Findings, TheButtonSellsTheListBoxesTheRestAndRecordsEverythingOnce)
{
    FindingsWorld w;
    w.OpenShop(0);
    const StorageObjectSO *a = Priced(400), *b = Priced(90), *c = Priced(30);
    UI_Panel_Findings* panel = w.Open({a, b, c});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(FindingsWorld::Tap(FindingsWorld::CellOf(panel, b)));
    EXPECT_EQ(panel->FinalPriceText_L->thisText->text(), "Instant cash $430");
    EXPECT_EQ(panel->ValueText_L->thisText->text(), "Items value $90");
    w.Run(0.5);
    engine::FrameRenderer::RenderFrame();
    EXPECT_TRUE(engine::Screen::frame().WritePng(std::string(STORAGE_BINARY_DIR) + "/findings_pawnshop.png"));
    uitest::ExpectReadableLayout("findings_pawnshop");

    const int money = w.player().MoneyCount;
    const size_t playerSaves = CounterHub::SavesOf("PlayerData");
    ASSERT_TRUE(FindingsWorld::Tap(panel->ProgressButton.get()));
    FindingsWorld::Tap(panel->ProgressButton.get());
    EXPECT_EQ(w.player().MoneyCount, money + 430) << "paid at the tap";
    EXPECT_GT(CounterHub::SavesOf("PlayerData"), playerSaves);
    EXPECT_EQ(w.shop().InventoryItems[0].ItemID, b->ObjectID);
    EXPECT_EQ(w.shop().GetInventoryItemsCount(), 1);
    for (const StorageObjectSO* item : {a, b, c}) EXPECT_TRUE(w.found().IsObjectSaved(item->ObjectID)) << item->NameForChecking;
    w.Run(0.5);
    EXPECT_FALSE(w.run.IsDone()) << "the panel stays for the coins' second";
    w.Run(2.0);
    EXPECT_TRUE(w.run.IsDone());
    EXPECT_EQ(w.player().MoneyCount, money + 430) << "a second tap paid nothing";
    EXPECT_EQ(w.shop().GetInventoryItemsCount(), 1);
}

// A boxed item taken back goes to the top of the list; with every item boxed
// nothing is paid and the panel closes on the next frame.
TEST(UI_Panel_Findings, ATakenBackItemComesFirstAndAllBoxedPaysNothing)
{
    FindingsWorld w;
    w.OpenShop(0);
    const StorageObjectSO *a = Priced(400), *b = Priced(90), *c = Priced(30);
    UI_Panel_Findings* panel = w.Open({a, b, c});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(FindingsWorld::Tap(FindingsWorld::CellOf(panel, c)));
    ASSERT_TRUE(FindingsWorld::Tap(panel->AllPossibleBoxes[0].get()));
    EXPECT_EQ(FindingsWorld::Shown(panel), (Items{c, a, b}));
    EXPECT_FALSE(panel->AllPossibleBoxes[0]->Findings);

    for (const StorageObjectSO* item : {a, b, c}) ASSERT_TRUE(FindingsWorld::Tap(FindingsWorld::CellOf(panel, item)));
    EXPECT_EQ(panel->FinalPriceText_L->thisText->text(), "Instant cash $0");
    const int money = w.player().MoneyCount;
    ASSERT_TRUE(FindingsWorld::Tap(panel->ProgressButton.get()));
    w.Run(2.0);  // no coins' second: only the closing animation
    EXPECT_TRUE(w.run.IsDone());
    EXPECT_EQ(w.player().MoneyCount, money);
    EXPECT_EQ(w.shop().GetInventoryItemsCount(), 3);
}

// No panel for an empty haul; a panel that goes without its button (its
// scene unloaded) still pays, boxes and records the haul.
TEST(UI_Panel_Findings, AnEmptyHaulShowsNothingAndAPanelGoneOtherwiseStillSettles)
{
    FindingsWorld w;
    EXPECT_EQ(w.Open({}), nullptr);
    EXPECT_TRUE(w.run.IsDone());

    const StorageObjectSO *a = Priced(400), *b = Priced(90);
    UI_Panel_Findings* panel = w.Open({a, b});
    ASSERT_NE(panel, nullptr);
    const int money = w.player().MoneyCount;
    engine::GameObject::Destroy(panel->gameObject());
    w.Run(0.5);
    EXPECT_EQ(w.player().MoneyCount, money + 490);
    EXPECT_TRUE(w.found().IsObjectSaved(a->ObjectID));
    EXPECT_TRUE(w.run.IsDone());
}

// A haul stored with the units' payment is settled by the button in one write with the boxes,
// the found flags and the money; a haul a quit has settled already is not paid again.
TEST(UI_Panel_Findings, TheHaulStoredWithItsPaymentIsSettledInOneWriteAndOnlyOnce)
{
    FindingsWorld w;
    w.OpenShop(0);
    const StorageObjectSO *a = Priced(400), *b = Priced(90);
    w.saves->AddToPendingHaul({a->ObjectID, b->ObjectID}, 490);
    UI_Panel_Findings* panel = w.Open({a, b});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(FindingsWorld::Tap(FindingsWorld::CellOf(panel, b)));
    const int money = w.player().MoneyCount;
    const int writes = PlayerPrefs::DurableWrites();
    ASSERT_TRUE(FindingsWorld::Tap(panel->ProgressButton.get()));
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 1);
    EXPECT_FALSE(w.saves->HasPendingHaul());
    EXPECT_EQ(w.player().MoneyCount, money + 400);
    EXPECT_EQ(w.shop().GetInventoryItemsCount(), 1);
    w.Run(3.0);

    w.saves->AddToPendingHaul({a->ObjectID, b->ObjectID}, 490);
    panel = w.Open({a, b});
    ASSERT_NE(panel, nullptr);
    w.saves->SettlePendingHaul("as the game quits");
    EXPECT_EQ(w.player().MoneyCount, money + 400 + 490);
    ASSERT_TRUE(FindingsWorld::Tap(panel->ProgressButton.get()));
    EXPECT_EQ(w.player().MoneyCount, money + 400 + 490);
    EXPECT_EQ(w.shop().GetInventoryItemsCount(), 1);
}

namespace {
// A step of the inventory lesson as a scene would author it: it notes what it is handed.
struct NotingStep : TutorialAbstact {
    std::vector<std::pair<TutorialCustomDataWhatToFill, TutorialCustomDataValue>> got;
    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::Focus; }
    engine::Routine Run() override
    {
        FinishPartTutorial();
        co_return;
    }
    engine::Routine Finish() override { co_return; }
    void FillCustomData(TutorialCustomDataWhatToFill kind, const TutorialCustomDataValue& data) override
    {
        got.emplace_back(kind, data);
    }
};
} // namespace

// The first haul with the pawn shop open runs the lesson on boxing: the list and the
// boxes, each of the first six cells (a filler or a missing one skipped) and the button
// are handed over by position, and the lesson's milestone is saved. Without the shop
// nothing runs.
TEST(UI_Panel_Findings, TheFirstHaulWithTheShopHandsTheInventoryLessonItsTargetsAndRecordsIt)
{
    using Kind = TutorialCustomDataWhatToFill;
    for (bool shopOpen : {true, false}) {
        SCOPED_TRACE(shopOpen);
        FindingsWorld w;
        if (shopOpen) w.OpenShop(0);
        engine::GameObject* lesson = engine::GameObject::Create("InventoryFillIntroduction");
        auto* starter = lesson->AddComponent<TutorialStarter>();
        starter->thisTutorial = TutorialProgressLocal::InventoryFillIntroduction;
        auto* fill = lesson->AddComponent<TutorialFillCustomData>();
        std::vector<NotingStep*> steps;
        for (int i = 0; i < 9; ++i) {
            steps.push_back(engine::GameObject::Create("Step", lesson->transform())->AddComponent<NotingStep>());
            fill->CustomDataFill.push_back({engine::Ref<TutorialAbstact>(steps.back()), i < 2 ? Kind::FocusFillPositionRect : Kind::FocusFillButton});
        }
        const StorageObjectSO *a = Priced(400), *filler = Priced(0), *c = Priced(30);
        UI_Panel_Findings* panel = w.Open({a, filler, c});
        ASSERT_NE(panel, nullptr);
        const std::vector<TutorialProgressGlobal>& visited = w.saves->LastSavedData.TutorialProgressData->VisitedGlobalTutorials;
        if (!shopOpen) {
            for (NotingStep* step : steps) EXPECT_TRUE(step->got.empty());
            EXPECT_TRUE(visited.empty());
            continue;
        }
        ASSERT_TRUE(std::all_of(steps.begin(), steps.end(), [](NotingStep* s) { return s->got.size() == 1; }));
        auto rect = [&](int i) { return std::get<engine::Ref<engine::RectTransform>>(steps[static_cast<size_t>(i)]->got[0].second).get(); };
        auto button = [&](int i) { return std::get<engine::Ref<engine::Button>>(steps[static_cast<size_t>(i)]->got[0].second).get(); };
        EXPECT_EQ(rect(0), panel->FindsPanel->gameObject()->GetComponent<engine::RectTransform>());
        EXPECT_EQ(rect(1), panel->TakeToPawnshopParent.get());
        EXPECT_EQ(button(2), FindingsWorld::CellOf(panel, a)->ObjectButton.get());
        EXPECT_EQ(button(3), FindingsWorld::CellOf(panel, c)->ObjectButton.get());
        for (int i = 4; i < 8; ++i) {
            EXPECT_EQ(steps[static_cast<size_t>(i)]->got[0].first, Kind::SkippExecution) << "the filler and the missing cells, " << i;
            EXPECT_TRUE(std::get<bool>(steps[static_cast<size_t>(i)]->got[0].second));
        }
        EXPECT_EQ(button(8), panel->ProgressButton.get());
        EXPECT_EQ(visited, std::vector<TutorialProgressGlobal>{TutorialProgressGlobal::PawnShopInventoryFillIntroduction});
    }
}
