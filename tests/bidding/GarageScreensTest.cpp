/*
 * Drives the bidding, introduction, item-stage and pre-bidding screens through whole runs inside a
 * World, stepping the engine frame by frame and reading back scales, texts, layers, sounds and
 * active flags. Screen tests start a coroutine, step until its handle reports done, then compare
 * the result and often the elapsed game time with fixed sums. The item tests share the Stages
 * fixture, which pins the phrases to known lines, and Prebidding builds on it to log stage
 * changes. Played sounds gather in one global log, so a test that counts the sounds of one step
 * clears it first. The last test runs three screens in game order and saves a picture of each.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/ui/ReadableLayout.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Layers.h"
#include "engine/ui/RichText.h"
#include "game/auction/AuctionTutorial.h"
#include "game/auction/GamePlayManager.h"
#include "game/storage/QuessingUISliderObject.h"
#include "game/storage/UI_UnboxingPanel.h"
#include "tests/bidding/BiddingWorld.h"

using namespace biddingtest;
using engine::Vector3;

namespace {

// The static list owns the characters until the program ends, so the raw pointers handed out
// outlive any test. Growing the list moves only the unique_ptrs, not the objects they point to. A
// repeated name makes a new object.
const CharacterSO* Character(const char* name, CharacterGender gender, const char* portrait = "")
{
    static std::vector<std::unique_ptr<CharacterSO>> keep;
    auto c = std::make_unique<CharacterSO>();
    c->CharacterName = name;
    c->Gender = gender;
    c->CharacterImage = portrait;
    keep.push_back(std::move(c));
    return keep.back().get();
}

// Makes three new objects on every call, so pointers from two calls differ even though names and
// pictures match.
std::vector<const CharacterSO*> Three()
{
    return {Character("Frank", CharacterGender::Male, "pictures/characters/Frank.png"),
            Character("Rosa", CharacterGender::Female, "pictures/characters/Rosa.png"),
            Character("Duke", CharacterGender::Male, "pictures/characters/Duke.png")};
}

// A tutorial with chosen milestones; its steps end at once.
struct Lessons : AuctionTutorial {
    bool bidding = false, powerUps = false;
    std::vector<AuctionTutorialStep> steps;
    bool CanIRunGlobalTutorial(TutorialProgressGlobal m) const override
    {
        // Milestones other than these two come back false, whatever the flags say.
        return m == TutorialProgressGlobal::BiddingIntroduction ? bidding : m == TutorialProgressGlobal::PowerUpsIntroduction && powerUps;
    }
    // Logs the step and finishes without waiting, so a panel that awaits a lesson goes straight on
    // and the test can compare the order of steps afterwards.
    engine::Routine RunIfAvailable(AuctionTutorialStep step) override
    {
        steps.push_back(step);
        co_return;
    }
};

// A visit manager that only carries the tutorial and the unit index.
GamePlayManager* Visit(std::shared_ptr<AuctionTutorial> lessons, int unit)
{
    engine::GameObject* go = engine::GameObject::Create("Visit");
    // The object stays inactive until the tutorial and the unit index are set, so nothing that
    // runs on activation finds them missing.
    go->SetActive(false);
    auto* visit = go->AddComponent<GamePlayManager>();
    visit->tutorial = std::move(lessons);
    visit->CurrentStorageIndexForTutorial = unit;
    go->SetActive(true);
    return visit;
}

// Reads x alone, which is enough for the evenly scaled pop-in and pop-out animations checked here.
float ScaleOf(engine::Transform* t) { return t->localScale().x; }

// ---- rich text from design data ----

TEST(CardText, IsExactAndDataMarkupStaysInsideItsOwnPiece)
{
    struct Case { const char* name; const char* line; const char* text; };
    // The cases cover a tag left open in the name (closed right after the name), a stray closing
    // tag (dropped), a tag left open in the phrase (closed at the end), and text that stays as it
    // is, such as "1 < 2 > 0" and "<i>x".
    for (const Case& c : {Case{"Frank", "Today is my day!", "<b><size=+10>Frank</b></size>\n\nToday is my day!"},
                          Case{"<color=red>Bob", "Hi", "<b><size=+10><color=red>Bob</color></b></size>\n\nHi"},
                          Case{"Max</b>", "a <b>bold</size> move", "<b><size=+10>Max</b></size>\n\na <b>bold move</b>"},
                          Case{"1 < 2 > 0", "<i>x", "<b><size=+10>1 < 2 > 0</b></size>\n\n<i>x"}})
        EXPECT_EQ(UI_Opponent::CardText(c.name, c.line), c.text) << c.name;

    // Drawn: the phrase after an unclosed colour in the name is neither red nor bold.
    const auto runs = engine::ParseRichText(UI_Opponent::CardText("<color=red>Bob", "Hi"), engine::TextStyle{});
    // back() on an empty list is undefined, so this has to stop the test before the next checks.
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text, "\n\nHi");
    EXPECT_FALSE(runs.back().style.bold);
    EXPECT_EQ(runs.back().style.color, engine::Color::white());
}

// ---- bidding screen ----

TEST(BiddingScreen, ButtonListOrderAndTheButtonsEachLessonShows)
{
    World w;
    UI_BiddingPanel* bar = w.screens.bidding->BiddingUI.get();
    ASSERT_EQ(bar->ButtonList.size(), 5u);
    // This order is also the index order of the shown flags in the cases below: Pass,
    // CalculatePrice, X_Ray, KickOut, Bid.
    const std::vector<engine::Button*> order = {bar->Pass.get(), bar->CalculatePrice.get(), bar->X_Ray.get(),
                                                bar->KickOut.get(), bar->Bid.get()};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bar->ButtonList[i]->gameObject(), order[i]->gameObject()) << i;

    struct Case { bool bidding, powerUps; int unit; std::vector<bool> shown; };
    // Without lessons all five buttons appear. When the bidding lesson can run it wins over
    // power-ups and leaves Bid alone. With power-ups only, the unit decides: unit 0 shows
    // CalculatePrice and Bid, unit 1 adds X_Ray, and unit 2 shows all five.
    for (const Case& c : {Case{false, false, 0, {true, true, true, true, true}},
                          Case{true, true, 0, {false, false, false, false, true}},
                          Case{false, true, 0, {false, true, false, false, true}},
                          Case{false, true, 1, {false, true, true, false, true}},
                          Case{false, true, 2, {true, true, true, true, true}}}) {
        auto lessons = std::make_shared<Lessons>();
        lessons->bidding = c.bidding;
        lessons->powerUps = c.powerUps;
        GamePlayManager* visit = Visit(lessons, c.unit);
        // Cleared for each case, so the bubble sounds counted below belong to this one entrance.
        engine::AudioLog::Clear();
        engine::RoutineHandle in = bar->StartRoutine(bar->AnimInPlay());
        ASSERT_TRUE(w.engine.StepUntil([&] { return in.IsDone(); }, 200, World::kDt));
        int pops = 0;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(ScaleOf(bar->ButtonList[i].get()) > 0.99f, c.shown[i]) << "unit " << c.unit << " button " << i;
            // A bool adds 0 or 1, so pops becomes the number of buttons expected to appear. For
            // unit 1 that is 3, and a hidden button that still made its sound would break the
            // match.
            pops += c.shown[i];
        }
        EXPECT_EQ(CountOf(Played(), SoundFxTypes::BubbleSound), pops);
        engine::RoutineHandle out = bar->StartRoutine(bar->AnimOutPlay());
        ASSERT_TRUE(w.engine.StepUntil([&] { return out.IsDone(); }, 200, World::kDt));
        // Covers all five, so a button the lesson kept hidden must not be brought up by the exit
        // animation.
        for (size_t i = 0; i < 5; ++i) EXPECT_LT(ScaleOf(bar->ButtonList[i].get()), 0.01f);
        engine::GameObject::Destroy(visit->gameObject());
        // Runs a frame after the Destroy, so the old visit is out of the way before the next case
        // creates its own.
        w.engine.Step(World::kDt);
    }
}

TEST(BiddingScreen, PassPlaysTheGoodbyeOfThePlayersGender)
{
    World w;
    UI_BiddingPanel* bar = w.screens.bidding->BiddingUI.get();
    int passed = 0;
    for (CharacterGender gender : {CharacterGender::Male, CharacterGender::Female}) {
        w.hub.player().playerGender = gender;
        // Registered once per gender on the same button. The final count of 2 shows that handlers
        // do not pile up: were the first still attached, the second click would add two and give
        // 3.
        bar->ButtonPassPressed([&] { ++passed; });
        engine::AudioLog::Clear();
        bar->Pass->onClick.Invoke();
        w.engine.Step(World::kDt);
        EXPECT_EQ(CountOf(Played(), gender == CharacterGender::Male ? SoundFxTypes::MenMe_leaving : SoundFxTypes::WomenMe_leaving), 1);
    }
    EXPECT_EQ(passed, 2);
}

TEST(BiddingScreen, ANewTextGrowsFromTheBubblesCurrentSize)
{
    World w;
    UI_BubbleText* bubble = w.screens.bidding->AuctioneermyTextBubble.get();
    // Half a second later the bubble is caught in mid-growth. The bounds 0.2 and 0.95 make sure of
    // that, since a bubble already at full size would prove nothing about where the next text
    // starts.
    bubble->CustomTalk("Do I hear $100?", 1.0f, 0);
    w.Seconds(0.5);
    const float half = ScaleOf(bubble->Bubble());
    ASSERT_GT(half, 0.2f);
    ASSERT_LT(half, 0.95f);
    bubble->CustomTalk("So, $100 going once...", 1.0f, 0);
    float last = half;
    for (int i = 0; i < 60; ++i) {
        w.engine.Step(World::kDt);
        // The first comparison is against the size at the moment of the new text, so a bubble that
        // restarted from zero would fail on frame 0. The 1e-4 only absorbs float rounding.
        EXPECT_GE(ScaleOf(bubble->Bubble()) + 1e-4f, last) << "frame " << i;
        last = ScaleOf(bubble->Bubble());
    }
    EXPECT_NEAR(last, 1.0f, 1e-3f);
    EXPECT_EQ(bubble->Shown(), "So, $100 going once...");
    w.Seconds(2.2);  // stays 1 s, shrinks over 1 s
    EXPECT_LT(ScaleOf(bubble->Bubble()), 0.01f);
    // The text is emptied once the bubble has shrunk, so Shown() also tells whether anything is
    // being said.
    EXPECT_EQ(bubble->Shown(), "");
}

// The 6.0 s measured here is the same talk length that the pre-bidding timing adds into its own
// total.
TEST(BiddingScreen, OpeningTalkTellsFivePhrasesInAboutSixSeconds)
{
    World w;
    UI_BubbleText* bubble = w.screens.bidding->AuctioneermyTextBubble.get();
    const double start = engine::Time::time();
    engine::RoutineHandle talk = bubble->PlayAuctioneerInitialTalk();
    ASSERT_TRUE(w.engine.StepUntil([&] { return talk.IsDone(); }, 1000, World::kDt));
    const double took = engine::Time::time() - start;
    EXPECT_GE(took, 6.0);
    // A wait can end only on a frame, so several waits in a row overshoot a little; eight frames
    // are allowed for that.
    EXPECT_LT(took, 6.0 + 8 * World::kDt);
    EXPECT_EQ(bubble->TextCount(), 5);
    EXPECT_EQ(bubble->LastText(), "1...");
}

// ---- opponents' introduction ----

TEST(OpponentsIntroduction, CardsShowTheCharactersAndAnEarlyPressIsKept)
{
    World w;
    auto lessons = std::make_shared<Lessons>();
    lessons->bidding = true;
    Visit(lessons, 0);
    UI_OpponentsPanel* panel = w.screens.opponents;
    engine::RoutineHandle intro = panel->Play(Three());
    w.engine.Step(World::kDt);
    const std::string card = panel->Opponents[1]->TMPText->text();
    // rfind with position 0 matches only at the very start, so this is a starts-with test. The
    // phrase that follows is not fixed, and the next line asks only that there is one.
    EXPECT_EQ(card.rfind("<b><size=+10>Rosa</b></size>\n\n", 0), 0u) << card;
    EXPECT_GT(card.size(), std::string("<b><size=+10>Rosa</b></size>\n\n").size());

    panel->PressButton();  // still popping in: the press is kept
    ASSERT_TRUE(w.engine.StepUntil([&] { return intro.IsDone(); }, 400, World::kDt));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Exactly one step is expected, so an early press must neither skip the lesson nor start it
    // twice.
    EXPECT_EQ(lessons->steps, std::vector<AuctionTutorialStep>{AuctionTutorialStep::OpponentsIntroduction});
    EXPECT_FALSE(panel->StartButton->interactable());  // the lesson's visit: the tutorial presses it
}

TEST(OpponentsIntroduction, ACityShortOfCharactersHidesTheEmptyCardsAndStillEnds)
{
    World w;
    UI_OpponentsPanel* panel = w.screens.opponents;
    // The vector from Three() is a temporary, but the pointer copied out of it stays valid because
    // Character's static list owns the object.
    engine::RoutineHandle intro = panel->Play({Three()[0]});
    w.engine.Step(World::kDt);
    EXPECT_TRUE(panel->Opponents[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Opponents[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Opponents[2]->gameObject()->activeSelf());
    // With no Visit in this world no lesson presses the button, so the test clicks it, one frame
    // into the introduction.
    panel->StartButton->onClick.Invoke();
    EXPECT_TRUE(w.engine.StepUntil([&] { return intro.IsDone(); }, 400, World::kDt));
}

TEST(PhraseData, BadSetsAreNamedAndMissingSetsComeBackEmpty)
{
    BiddingDesignData data;
    // The name passed beside the text is what the report must quote. Line number 77 does not
    // exist, and it is reported by its position in the array, lines[2], not by its value.
    EXPECT_FALSE(data.LoadText("bidding/Phrases.json", R"([
        {"id": "QuessingValueZero", "lines": [0, 1, 77]},
        {"id": "NoSuchSet", "lines": [0]}
    ])"));
    const std::string report = data.ErrorReport();
    EXPECT_NE(report.find("bidding/Phrases.json"), std::string::npos) << report;
    EXPECT_NE(report.find("lines[2]"), std::string::npos) << report;
    EXPECT_NE(report.find("NoSuchSet"), std::string::npos) << report;
    EXPECT_NE(report.find("no record \"OpponentInitialPhrases\", which is needed"), std::string::npos) << report;
    EXPECT_EQ(data.Phrases("QuessingValueZero")->LocalizationTextList.size(), 2u);  // the good lines stay
    // A missing set still gives a non-null, empty group whose random phrase is "", so the caller
    // needs no null check.
    EXPECT_TRUE(data.Phrases("OpponentInitialPhrases")->LocalizationTextList.empty());
    EXPECT_EQ(data.Phrases("OpponentInitialPhrases")->GiveMeRandomPhrase(), "");
}

// ---- item stages ----

struct Stages : ::testing::Test {
    World w;
    StorageItemStageController* stages = w.screens.stages;
    int selected = engine::Layers::NameToLayer("Props_Selected");

    void SetUp() override
    {
        GaragePhrasesGroup* phrases = w.screens.phrases;
        // Builds a group with a single line, which leaves the random choice one possible result
        // and lets the tests compare whole texts.
        auto one = [](LocalizationGroup group, int line) {
            return std::make_shared<PhrasesSO>(std::vector<std::shared_ptr<LocalizationEnumClass>>{LocalizationEnumClass::Create(group, line)});
        };
        phrases->QuessingValuePositive = one(LocalizationGroup::QuessingPricePhrasesPositiveValue, 0);  // "Hmm, about ${0}."
        phrases->QuessingValueZero = one(LocalizationGroup::QuessingPricePhrasesZeroValue, 2);          // "It's worthless."
        phrases->QuessingValueBox = one(LocalizationGroup::QuessingPricePhrasesBox, 0);                  // "It could be anything..."
        selected = StorageItemClickable::LayerOf("Props_Selected");
    }
    // Counts the direct children of the shared parent, where sliders, guess texts, price texts and
    // particles all end up. The tests tell them apart by the moment and by child order.
    size_t FloatingCount() const { return w.screens.stages->QuessingParent->gameObject()->childCount(); }
};

TEST_F(Stages, ATapThroughTheRayCastStartsAGuessAndASecondTapWaits)
{
    StorageObject* first = w.Place(w.Item(ObjectType::Common, 120), -1.0f);
    StorageObject* second = w.Place(w.Item(ObjectType::Rare, 300), 1.0f);
    stages->ChangeStage(ItemClickableStage::GuessingPrice);

    w.Tap(first);
    EXPECT_EQ(first->gameObject()->layer(), selected);
    // The highlight layer must reach the child objects too, not just the root that was tapped.
    EXPECT_EQ(first->gameObject()->GetChild(0)->layer(), selected);
    EXPECT_TRUE(stages->CurrentlyQuessing);
    EXPECT_EQ(FloatingCount(), 1u);  // the slider
    w.Seconds(0.3);
    EXPECT_EQ(CountOf(Played(), SoundFxTypes::ItemsPicking), 1);
    // A common item at 120 is above the worthless limit of 25, hence the okFine line;
    // ReactionLinesByPriceAndGender checks the limit itself.
    EXPECT_EQ(CountOf(Played(), SoundFxTypes::MenMe_okFine), 1);

    engine::AudioLog::Clear();
    // The tap is dropped, not queued: the second item gets no highlight, no sound and no slider,
    // and after the fill the one text present is the first item's $120.
    w.Tap(second);  // the slider still fills
    EXPECT_NE(second->gameObject()->layer(), selected);
    EXPECT_EQ(first->gameObject()->layer(), selected);
    EXPECT_EQ(FloatingCount(), 1u);
    w.Seconds(0.3);
    EXPECT_TRUE(Played().empty());

    // Filled: the guess text shows over the item, then everything removes itself.
    w.Seconds(0.6);
    EXPECT_FALSE(stages->CurrentlyQuessing);
    // The two children are the slider, still shrinking, and the new text. The slider was added
    // first, so the text is child 1.
    ASSERT_EQ(FloatingCount(), 2u);
    engine::Text* guess = w.screens.stages->QuessingParent->gameObject()->GetChild(1)->GetComponentInChildren<engine::Text>();
    ASSERT_NE(guess, nullptr);
    EXPECT_EQ(guess->text(), "Hmm, about $120.");
    w.Seconds(3.0);
    EXPECT_EQ(FloatingCount(), 0u);

    stages->ChangeStage(ItemClickableStage::None);
    EXPECT_NE(first->gameObject()->layer(), selected);
}

TEST_F(Stages, GuessTextsByItemType)
{
    struct Case { ObjectType type; int price; const char* text; };
    // Rare and special items get a heading above the price, but only when the price is positive: a
    // rare item at -5 is plainly worthless. A box priced 0 has its own phrase, while a box priced
    // 40 reads like a common item.
    for (const Case& c : {Case{ObjectType::Common, 40, "Hmm, about $40."},
                          Case{ObjectType::Underground, 40, "Hmm, about $40."},
                          Case{ObjectType::Rare, 40, "<size=+18><color=yellow>Item From Collection!\n<color=white></size>Hmm, about $40."},
                          Case{ObjectType::Special, 40, " <size=+18><color=yellow> Special Item!\n<color=white></size>Hmm, about $40."},
                          Case{ObjectType::_BOX, 40, "Hmm, about $40."},
                          Case{ObjectType::_BOX, 0, "It could be anything..."},
                          Case{ObjectType::Common, 0, "It's worthless."},
                          Case{ObjectType::Rare, -5, "It's worthless."}}) {
        // Earlier items stay in the world at the same spot, which is harmless because the text is
        // asked for directly and nothing is tapped.
        StorageObject* item = w.Place(w.Item(c.type, c.price), 0);
        EXPECT_EQ(stages->QuessItemPrice(item), c.text) << static_cast<int>(c.type) << " " << c.price;
    }
}

TEST(ItemStageSounds, ReactionLinesByPriceAndGender)
{
    struct Case { ObjectType type; int price; SoundFxTypes male, female; };
    // For common items 24 is still worthless and 25 is fine. Rare, special and underground items
    // sound good at the prices tried, even a special one at 0, and an unpriced box gets the
    // undecided line.
    for (const Case& c : {Case{ObjectType::Common, 24, SoundFxTypes::MenMe_worthless, SoundFxTypes::WomenMe_worthless},
                          Case{ObjectType::Common, 25, SoundFxTypes::MenMe_okFine, SoundFxTypes::WomenMe_okFine},
                          Case{ObjectType::_BOX, 0, SoundFxTypes::MenMe_hmm, SoundFxTypes::WomenMe_hmm},
                          Case{ObjectType::Rare, 1, SoundFxTypes::MenMe_looksgood, SoundFxTypes::WomenMe_looksgood},
                          Case{ObjectType::Special, 0, SoundFxTypes::MenMe_looksgood, SoundFxTypes::WomenMe_looksgood},
                          Case{ObjectType::Underground, 900, SoundFxTypes::MenMe_looksgood, SoundFxTypes::WomenMe_looksgood}}) {
        StorageObjectSO item;
        item.objectType = c.type;
        item.price = c.price;
        EXPECT_EQ(StorageItemStageController::ReactionLine(item, CharacterGender::Male), c.male);
        EXPECT_EQ(StorageItemStageController::ReactionLine(item, CharacterGender::Female), c.female);
    }
}

// Records the order of what happens to a picked item.
struct Recorder : ItemCollector {
    // Belongs to the test; the recorder only points to it, so that popup and collector can write
    // into one list and their order can be compared.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void RemoveCurrentItem(StorageObject*) override { log->push_back("removed"); }
    void RemoveCurrentItemUI(StorageObjectUI*) override { log->push_back("removed icon"); }
};

struct RecordingPopup : UnboxingPopup {
    // Static because the popup is built from a template by AddComponent, which leaves no place to
    // pass the list in. It must be set before a box is tapped.
    static inline std::vector<std::string>* log = nullptr;
    void ClearParentAndReset() override { log->push_back("reset"); }
    // The items come by value, so the coroutine keeps its own copy across the wait below.
    engine::Routine ShowPanelRoutine(std::vector<const StorageObjectSO*> items, bool, bool) override
    {
        log->push_back("popup " + std::to_string(items.size()));
        // Holds the popup open for 1 s, leaving a gap in which the test can see that the box has
        // not been handed over yet.
        co_await engine::Seconds(1.0f);
        log->push_back("all picked");
    }
};

TEST_F(Stages, APickedBoxIsHandedOverOnlyAfterItsPopupAndShowsNoPriceAtZero)
{
    std::vector<std::string> log;
    RecordingPopup::log = &log;
    stages->myCollectingItemManager = std::make_shared<Recorder>(&log);
    stages->UnboxingPrefab = engine::Template("Popup", [](engine::GameObject& root) { root.AddComponent<RecordingPopup>(); });
    StorageObject* box = w.Place(w.Item(ObjectType::_BOX, 0), -1.0f);
    box->InsideStorageObject = {w.Item(ObjectType::Common, 10), w.Item(ObjectType::Common, 0)};
    StorageObject* loose = w.Place(w.Item(ObjectType::Common, 0), 1.0f);
    stages->ChangeStage(ItemClickableStage::PickingObject);

    w.Tap(box);
    w.Seconds(0.1);
    EXPECT_EQ(FloatingCount(), 0u);  // a box worth 0: no price, no particles
    // At 0.1 s the popup has been reset and opened with the box's two items, and "removed" must
    // still be absent.
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "popup 2"}));
    // Brings the time to 1.2 s, past the popup's wait of 1 s.
    w.Seconds(1.1);
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "popup 2", "all picked", "removed"}));
    EXPECT_EQ(CountOf(Played(), SoundFxTypes::ItemsPicking), 1);

    log.clear();
    engine::AudioLog::Clear();
    w.Tap(loose);
    w.Seconds(0.1);
    // An item that is not a box skips the popup and goes to the collector at once.
    EXPECT_EQ(log, std::vector<std::string>{"removed"});
    EXPECT_EQ(CountOf(Played(), SoundFxTypes::NotEnough), 1);
    ASSERT_EQ(FloatingCount(), 2u);  // price text and particles
    engine::Text* price = w.screens.stages->QuessingParent->gameObject()->GetChild(0)->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(price->color, engine::Color::red());
    // Compares from the first line break on, so the line above the price is left open.
    EXPECT_EQ(price->text().substr(price->text().find('\n')), "\n$0");
    w.Tap(loose);  // picked once only
    EXPECT_EQ(log, std::vector<std::string>{"removed"});
    w.Seconds(3.0);
    EXPECT_EQ(FloatingCount(), 0u);
}

// The game's own popup for a picked box: one icon per item inside, the
// animated outline on rare and special ones only, held until every icon is
// taken, then scaled away; the collector gets each icon and then the box.
TEST_F(Stages, APickedBoxsPopupHoldsItsIconsUntilEveryOneIsTaken)
{
    std::vector<std::string> log;
    stages->myCollectingItemManager = std::make_shared<Recorder>(&log);
    const StorageObjectSO* rare = w.Item(ObjectType::Rare, 40);
    const StorageObjectSO* special = w.Item(ObjectType::Special, 90);
    const StorageObjectSO* common = w.Item(ObjectType::Common, 5);
    StorageObject* box = w.Place(w.Item(ObjectType::_BOX, 0), 0.0f);
    box->InsideStorageObject = {rare, common, special};
    stages->ChangeStage(ItemClickableStage::PickingObject);

    w.Tap(box);
    w.Seconds(2.0);
    ASSERT_EQ(stages->UnboxingPanels.size(), 1u);
    // The list holds the base popup type; the cast proves that the prefab in use is the game's own
    // panel and gives access to its icons.
    auto* popup = dynamic_cast<UI_UnboxingPanel*>(stages->UnboxingPanels[0].get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(popup->AnimatablePanel->transform()->localScale().x, 1.0f);
    ASSERT_EQ(popup->AllStorageObjectsUI.size(), 3u);
    for (const auto& icon : popup->AllStorageObjectsUI) {
        const ObjectType type = icon->ObjectSettings->objectType;
        EXPECT_EQ(icon->AnimatedOutlineImage->gameObject()->activeSelf(), type == ObjectType::Rare || type == ObjectType::Special)
            << static_cast<int>(type);
    }
    // Icons follow the order of the box's contents, so index 0 is the rare item, 1 the common and
    // 2 the special.
    EXPECT_EQ(popup->AllStorageObjectsUI[0]->ObjectSettings, rare);
    EXPECT_TRUE(log.empty()) << "nothing taken yet";

    // Taken out of order, 0 and 2 before 1, so a popup that closed on the last icon, or after a
    // number of taps below three, would be caught.
    popup->AllStorageObjectsUI[0]->GetComponent<StorageItemClickableUI>()->OnTap();
    popup->AllStorageObjectsUI[2]->GetComponent<StorageItemClickableUI>()->OnTap();
    w.Seconds(2.0);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy()) << "one icon still waits";
    popup->AllStorageObjectsUI[1]->GetComponent<StorageItemClickableUI>()->OnTap();
    // At 0.3 s the panel is partly scaled down, and 0.5 s later it must be inactive. The box
    // itself is handed over after its three icons.
    w.Seconds(0.3);
    EXPECT_LT(popup->AnimatablePanel->transform()->localScale().x, 1.0f) << "scaling away";
    w.Seconds(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"removed icon", "removed icon", "removed icon", "removed"}));
}

// Shown by itself (the X-ray's way), in real time: in and out in 1 s while
// game time stands still, whatever the icons; an empty box the same.
TEST_F(Stages, AnAutoHiddenPopupGoesAfterItsTwoScalingsInRealTime)
{
    StorageObject* box = w.Place(w.Item(ObjectType::_BOX, 0), -1.0f);
    box->InsideStorageObject = {w.Item(ObjectType::Common, 10), w.Item(ObjectType::Special, 10)};
    StorageObject* empty = w.Place(w.Item(ObjectType::_BOX, 0), 1.0f);
    // Game time stands still for as long as this object lives, here to the end of the test, so a
    // popup that waited on game time would never finish.
    engine::TimeHold stopped = engine::Time::Hold();
    engine::RoutineHandle full = stages->StartRoutine(stages->PlayBoxedAnimation(box, true, true));
    // Runs beside the first one, so each box needs a popup of its own; a shared panel would leave
    // one entry in UnboxingPanels.
    engine::RoutineHandle none = stages->StartRoutine(stages->PlayBoxedAnimation(empty, true, true));
    w.Seconds(0.5);
    ASSERT_EQ(stages->UnboxingPanels.size(), 2u);
    auto* popup = dynamic_cast<UI_UnboxingPanel*>(stages->UnboxingPanels[0].get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->AllStorageObjectsUI.size(), 2u);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // 0.9 s in total, still inside the second that scaling in and out take together.
    w.Seconds(0.4);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still scaling away";
    w.Seconds(0.35);  // a frame or two past the second, for the frames between the steps
    EXPECT_TRUE(full.IsDone());
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The X-ray's finish clears what is left of every popup.
    for (const auto& p : stages->UnboxingPanels) p->ClearParentAndReset();
    // The frames run here give the cleared icons time to leave the content parent before it is
    // counted.
    w.Seconds(0.1);
    EXPECT_EQ(popup->ContentParent->childCount(), 0u);
    EXPECT_EQ(popup->AnimatablePanel->transform()->localScale(), engine::Vector3::zero());
}

// ---- pre-bidding ----

struct Prebidding : Stages {
    UI_Prebidding* look = w.screens.prebidding;
    engine::RoutineHandle run;
    double started = 0;
    // Holds the stages in the order they were met, without repeats in a row. It is filled by
    // Step() alone, so frames run through w.Seconds leave no entry.
    std::vector<ItemClickableStage> seen;
    void Start()
    {
        started = engine::Time::time();
        run = look->StartRoutine(look->SkippablePlayRoutine());
    }
    bool Step()
    {
        w.engine.Step(World::kDt);
        // Samples once per frame, after the frame has run, so a stage that came and went within
        // one frame would not show.
        if (seen.empty() || seen.back() != stages->itemClickableStage) seen.push_back(stages->itemClickableStage);
        return run.IsDone();
    }
    // Steps until the routine is done, for 2000 frames at most. The time returned counts from
    // Start(), not from this call, so it includes any seconds the test let pass before.
    double RunToEnd()
    {
        for (int i = 0; i < 2000 && !Step();) ++i;
        return engine::Time::time() - started;
    }
};

TEST_F(Prebidding, WithoutSkipTheLookLastsItsTalk)
{
    Start();
    const double took = RunToEnd();
    // The parts add up to 9.0 s: the button appearing, a 2 s wait, the auctioneer's 6 s opening
    // talk, and the button leaving.
    EXPECT_GE(took, 0.5 + 2.0 + 6.0 + 0.5);
    EXPECT_LT(took, 0.5 + 2.0 + 6.0 + 0.5 + 16 * World::kDt);  // and a few frames
    EXPECT_EQ(seen, (std::vector<ItemClickableStage>{ItemClickableStage::None, ItemClickableStage::GuessingPrice,
                                                     ItemClickableStage::None}));
    EXPECT_EQ(CountOf(Played(), SoundFxTypes::Actioneer_WeAreStartingIn5s), 1);
    EXPECT_LT(ScaleOf(look->SkipButtonParrent.get()), 0.01f);
    w.engine.Step(World::kDt);
    EXPECT_FALSE(look->ShownHint());
}

TEST_F(Prebidding, SkipWhileTheButtonAppearsEndsAtOnceWithoutAHint)
{
    Start();
    w.Seconds(0.2);
    look->SkipButton->onClick.Invoke();
    const double took = RunToEnd();
    // Skipped at 0.2 s, the look has only the button's 0.5 s exit left, so it ends near 0.7 s
    // instead of 9.
    EXPECT_LT(took, 0.2 + 0.5 + 6 * World::kDt);
    // GuessingPrice must never appear: a skip this early has to end the look before items can be
    // guessed.
    EXPECT_EQ(seen, std::vector<ItemClickableStage>{ItemClickableStage::None});
    EXPECT_FALSE(look->ShownHint());
    EXPECT_FALSE(look->SkipButton->interactable());
}

TEST_F(Prebidding, SkipDuringTheTalkCutsItAndShrinksTheBubble)
{
    Start();
    // The talk begins at 2.5 s, after the 0.5 s entrance and the 2 s wait, so 3.5 s is one second
    // into it.
    w.Seconds(3.5);  // in the talk's first phrase
    EXPECT_EQ(stages->itemClickableStage, ItemClickableStage::GuessingPrice);
    UI_BubbleText* bubble = look->AuctionnerSpeechBubble.get();
    const int told = bubble->TextCount();
    look->PressButton();
    const double took = RunToEnd();
    EXPECT_LT(took, 3.5 + 0.5 + 6 * World::kDt);
    EXPECT_EQ(stages->itemClickableStage, ItemClickableStage::None);
    w.Seconds(1.1);
    // The count has not moved 1.1 s after the end, so the cut talk does not carry on in the
    // background.
    EXPECT_EQ(bubble->TextCount(), told);
    EXPECT_LT(ScaleOf(bubble->Bubble()), 0.01f);
}

// Checks of items that stand close together, one at the screen's edge: each
// reads on its own plate, inside the screen, none over another.
TEST(ValueCheckTexts, ChecksSideBySideAtTheEdgeStayReadable)
{
    World w;
    engine::FrameRenderer frames(w.engine);
    StorageObject* near = w.Place(w.Item(ObjectType::Common, 650), 2.3f);
    StorageObject* edge = w.Place(w.Item(ObjectType::_BOX, 0), 2.7f);
    for (StorageObject* item : {near, edge}) {
        w.screens.stages->QuessThePrice(item, true, false);
        // One guess runs at a time, as the tap test shows, so the second check has to wait for the
        // first to fill.
        ASSERT_TRUE(w.engine.StepUntil([&] { return !w.screens.stages->CurrentlyQuessing; }, 200, World::kDt));
        w.Seconds(0.2);
    }
    size_t texts = 0;
    for (const auto& child : w.screens.stages->QuessingParent->gameObject()->children())
        texts += child->GetComponentInChildren<engine::Text>() != nullptr;
    ASSERT_EQ(texts, 2u);  // both still show
    uitest::ExpectReadableLayout("two value checks");
}

TEST(ValueCheckSlider, FillsJustOverItsTimeAndEndsAtOne)
{
    World w;
    StorageObject* item = w.Place(w.Item(ObjectType::Common, 50), 0);
    w.screens.stages->QuessThePrice(item, false, true);
    auto* slider = w.engine.FindObjectOfType<QuessingUISliderObject>();
    ASSERT_NE(slider, nullptr);
    // Kept as a Ref because it is asked again after the slider is gone, when it must read as
    // false; a raw pointer could not tell.
    engine::Ref<engine::Slider> bar = slider->mySLider;
    engine::TimeHold stop = engine::Time::Hold();  // game time stands still: an unscaled check goes on
    int frames = 0;
    // The limit of 200 frames ends the loop if the slider never fills, and the count below then
    // fails.
    while (w.screens.stages->CurrentlyQuessing && frames < 200) {
        w.engine.Step(0.1);
        ++frames;
    }
    EXPECT_EQ(frames, 11);  // 0.1 s frames: the sum passes 1.0 on the eleventh
    // The running sum has gone past 1.0 by now, yet the bar must end at exactly 1.
    EXPECT_EQ(bar->value(), 1.0f);
    engine::Ref<engine::RectTransform> rect = slider->ParentRect;
    w.engine.StepFrames(6, 0.1);
    EXPECT_LT(rect->localScale().x, 0.01f);  // shrunk in real time
    { engine::TimeHold go = std::move(stop); }
    // Moving the hold into the block's own variable ended it at the closing brace, so game time
    // runs again from here.
    w.engine.StepFrames(3, 0.1);
    EXPECT_FALSE(bar);  // and gone
}

// ---- screenshots ----

TEST(GarageScreensScreenshots, IntroductionPrebiddingAndBidding)
{
    World w;
    engine::FrameRenderer frames(w.engine);
    const std::string dir = (std::filesystem::current_path() / "bidding_screenshots").string();
    // Pictures go into a folder under the working directory, each named by the string given to
    // WriteScreenshot plus ".png".
    engine::HeadlessBackend shots(dir);

    UI_OpponentsPanel* panel = w.screens.opponents;
    engine::RoutineHandle intro = panel->Play(Three());
    w.Seconds(2.5);
    EXPECT_TRUE(shots.WriteScreenshot(engine::Screen::frame(), "opponents_introduction"));
    uitest::ExpectReadableLayout("opponents_introduction");
    panel->PressButton();
    // The introduction must be finished before the look starts, or both screens would be in the
    // next picture.
    ASSERT_TRUE(w.engine.StepUntil([&] { return intro.IsDone(); }, 400, World::kDt));

    StorageObject* item = w.Place(w.Item(ObjectType::Common, 120), 0);
    UI_Prebidding* look = w.screens.prebidding;
    engine::RoutineHandle pre = look->StartRoutine(look->SkippablePlayRoutine());
    // The stage turns to GuessingPrice at 2.5 s, so a tap at 3.0 s starts a guess; an earlier one
    // would not.
    w.Seconds(3.0);
    w.Tap(item);
    // Longer than the slider's 1 s fill, so the guess text is up, while at 4.3 s the auctioneer is
    // still talking.
    w.Seconds(1.3);
    EXPECT_TRUE(shots.WriteScreenshot(engine::Screen::frame(), "prebidding"));
    uitest::ExpectReadableLayout("prebidding");
    look->PressButton();
    ASSERT_TRUE(w.engine.StepUntil([&] { return pre.IsDone(); }, 400, World::kDt));

    UI_Bidding* screen = w.screens.bidding;
    const std::vector<const CharacterSO*> three = Three();
    for (size_t k = 0; k < 3; ++k) w.screens.seats[k]->Initialize(three[k]);
    // Seats 0 to 2 hold the opponents, and the fourth is the player's.
    w.screens.seats[3]->Initialize(Character("You", CharacterGender::Male, "pictures/characters/Buck.png"));
    engine::RoutineHandle in = screen->StartRoutine(screen->AnimIn());
    ASSERT_TRUE(w.engine.StepUntil([&] { return in.IsDone(); }, 400, World::kDt));
    w.screens.seats[1]->SelectMe();
    w.screens.seats[1]->myTextBubble->CustomTalk("Money! $150", 2.0f, 0);
    screen->AuctioneermyTextBubble->CustomTalk("Do I hear $200?", 2.0f, 0);
    // Late enough for both bubbles to have opened and early enough for their 2 s stay, so the
    // picture has them at full size.
    w.Seconds(1.2);
    EXPECT_TRUE(shots.WriteScreenshot(engine::Screen::frame(), "bidding"));
    uitest::ExpectReadableLayout("bidding");
    for (const char* name : {"opponents_introduction", "prebidding", "bidding"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / (std::string(name) + ".png"))) << name;
}

} // namespace
