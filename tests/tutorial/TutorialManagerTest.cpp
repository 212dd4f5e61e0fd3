// The tutorial manager on the hub as the game builds it, with starters and
// steps placed in the active scene as a scene would author them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/city/CityGarageConnector.h"
#include "game/core/DeveloperFlags.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/tutorial/TutorialFillCustomData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStarter.h"
#include "game/tutorial/TutorialStarterParent.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Kind = TutorialCustomDataWhatToFill;
using Global = TutorialProgressGlobal;
using Local = TutorialProgressLocal;

// A step that notes what it is given and when it runs; it finishes at once unless it
// waits for a tap on a button.
class ProbeStep : public TutorialAbstact {
public:
    // Keeps the kind as the caller sent it, which can differ from the kind of the fill entry that
    // led to this step.
    struct Received {
        Kind kind;
        TutorialCustomDataValue data;
    };
    std::vector<Received> received;
    int runs = 0;
    std::vector<std::string>* order = nullptr;  // notes the step's object's name when it runs
    engine::Button* waitForTapOn = nullptr;
    Ref<engine::Button> focused;  // the FocusFillButton data, when it was a button

    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::Focus; }
    // The routine itself ends at once in both branches. What keeps a playlist waiting is the
    // missing FinishPartTutorial, which comes from the tap or from a test calling it directly.
    engine::Routine Run() override
    {
        ++runs;
        if (order) order->push_back(gameObject()->name);
        if (waitForTapOn) FinishOnTap(waitForTapOn);
        else FinishPartTutorial();
        co_return;
    }
    engine::Routine Finish() override { co_return; }
    // A delivery is noted before its type is looked at, so `received` also counts data the step
    // cannot use. DataAs gives a null pointer for another type, and `focused` then keeps its old
    // value.
    void FillCustomData(Kind kind, const TutorialCustomDataValue& data) override
    {
        received.push_back({kind, data});
        if (kind == Kind::FocusFillButton)
            if (const auto* button = DataAs<Ref<engine::Button>>(kind, data)) focused = *button;
    }
};

// Common ground for the tests: a started hub and its tutorial manager. A test places starters and
// steps, lets one frame pass so that they register and gather their playlists, and only then calls
// the manager.
class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub = world.StartWithHub();
        // The hub's second start-up phase belongs to the first frame, so both phases are done
        // before a test body begins.
        world.Step();
        manager = hub->tutorialManager.get();
        ASSERT_NE(manager, nullptr);
    }
    // A test may point this static at a flags object on its own stack; resetting it keeps later
    // tests from reading an object that is gone.
    void TearDown() override { DeveloperFlags::live = nullptr; }

    // Returns the live list inside the record, not a copy: assigning to it changes the manager's
    // next answer without going through a save.
    std::vector<Global>& Visited() { return hub->saveLoadMgr->LastSavedData.TutorialProgressData->VisitedGlobalTutorials; }

    // A starter of `local` at the scene's root, registered on the next frame's start.
    TutorialStarter* Starter(Local local, const std::string& name = "Starter")
    {
        GameObject* go = GameObject::Create(name);
        // The fields can still be set after AddComponent because registration waits for the next
        // frame. A test that needs another milestone overwrites partOfGlobalTutorial afterwards.
        auto* starter = go->AddComponent<TutorialStarter>();
        starter->thisTutorial = local;
        starter->partOfGlobalTutorial = Global::BiddingIntroduction;
        return starter;
    }
    // The step sits on a child object of the starter, which is where the starter collects its
    // playlist from; steps made earlier come earlier in it.
    ProbeStep* Step(TutorialStarter* starter, const std::string& name)
    {
        GameObject* go = GameObject::Create(name, starter->transform());
        return go->AddComponent<ProbeStep>();
    }
    // The routine runs its first stretch inside this call, so some effects can be checked before a
    // frame is stepped. The handle tells whether the tutorial is still going.
    engine::RoutineHandle Run(Local local) { return hub->StartRoutine(manager->RunIfAvailable(local)); }

    test_support::GameWorld world;
    PernamentScene* hub = nullptr;
    TutorialManager* manager = nullptr;
};

TEST_F(TutorialManagerTest, MilestonesAnswerFromTheSavedListUnlessTheDevelopersSwitchTheTutorialOff)
{
    // NONE serves as the end mark, so the loop covers the values from 0 up to the one before it.
    for (int m = 0; m < static_cast<int>(Global::NONE); ++m)
        EXPECT_TRUE(manager->CanIRunGlobalTutorial(static_cast<Global>(m))) << "a fresh record, milestone " << m;

    Visited() = {Global::PowerUpsIntroduction, Global::LeagueIntroduction};
    for (int m = 0; m < static_cast<int>(Global::NONE); ++m) {
        const Global milestone = static_cast<Global>(m);
        const bool visited = milestone == Global::PowerUpsIntroduction || milestone == Global::LeagueIntroduction;
        EXPECT_EQ(manager->CanIRunGlobalTutorial(milestone), !visited) << "milestone " << m;
    }

    TutorialStarter* starter = Starter(Local::CityIntroduction);
    ProbeStep* step = Step(starter, "Step");
    // The starter registers while the tutorial is still on, so the zero runs checked below come
    // from the switch and not from a starter the manager never knew.
    world.Step();
    DeveloperFlags off;
    off.DisableTutorial = true;
    DeveloperFlags::live = &off;
    const size_t saves = PlayerPrefs::WriteLog().size();
    // This milestone is not in the visited list and would be available, so the refusal can only
    // come from the switch.
    EXPECT_FALSE(manager->CanIRunGlobalTutorial(Global::BiddingIntroduction));
    Run(Local::CityIntroduction);
    world.Step(3);
    manager->RecordGlobalTutorial(Global::BiddingIntroduction);
    EXPECT_EQ(step->runs, 0) << "no local tutorial runs while the tutorial is off";
    EXPECT_EQ(Visited().size(), 2u) << "nothing is recorded while the tutorial is off";
    EXPECT_EQ(PlayerPrefs::WriteLog().size(), saves);
}

// Two rules are at work. A kind found in exactly one entry goes to that entry and the index is
// ignored; with no such entry or several, the index is a position in the list, whatever kind
// stands there. An index outside the list, -1 included, delivers to nobody.
TEST_F(TutorialManagerTest, FillCustomDataGoesToTheSingleEntryOfTheKindOrToThePositionAsked)
{
    struct Case {
        const char* name;
        std::vector<Kind> entries;  // one step per entry, in this order
        Kind kind;
        int index;
        int receiver;  // entry whose step gets the data under `kind`; -1 nobody
    };
    // In the first row index 7 lies past the two entries, yet entry 1 receives because it is the
    // only button. In the fourth no entry has the kind asked for, so index 1 picks the text bubble
    // entry.
    const Case cases[] = {
        {"a single entry of the kind, whatever the index", {Kind::FocusFillPositionRect, Kind::FocusFillButton}, Kind::FocusFillButton, 7, 1},
        {"two entries of the kind and index -1", {Kind::FocusFillButton, Kind::FocusFillButton}, Kind::FocusFillButton, -1, -1},
        {"two entries of the kind, index 1", {Kind::FocusFillButton, Kind::FocusFillButton}, Kind::FocusFillButton, 1, 1},
        {"no entry of the kind, index 1 of other kinds", {Kind::FocusFillPositionRect, Kind::TextBubbleStringData}, Kind::SkippExecution, 1, 1},
        {"no entry of the kind and index -1", {Kind::FocusFillPositionRect}, Kind::SkippExecution, -1, -1},
        {"an index beyond the list", {Kind::FocusFillButton, Kind::FocusFillButton}, Kind::FocusFillButton, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialStarter* starter = Starter(Local::InventoryFillIntroduction);
        auto* fill = starter->gameObject()->AddComponent<TutorialFillCustomData>();
        std::vector<ProbeStep*> steps;
        for (Kind k : c.entries) {
            // Steps and fill entries grow together, so steps[i] is the receiver named by entry i.
            steps.push_back(Step(starter, "Step"));
            fill->CustomDataFill.push_back({Ref<TutorialAbstact>(steps.back()), k});
        }
        world.Step();
        // The value is a plain bool even for the button kind. That is enough here, because the
        // probe notes a delivery before checking its type.
        manager->FillCustomData(Local::InventoryFillIntroduction, c.kind, TutorialCustomDataValue(true), c.index);
        for (size_t i = 0; i < steps.size(); ++i) {
            const bool receives = static_cast<int>(i) == c.receiver;
            // Stops the test on a wrong count, since received[0] is read next. With receiver -1 no
            // index matches and each step must have stayed empty.
            ASSERT_EQ(steps[i]->received.size(), receives ? 1u : 0u) << "entry " << i;
            if (receives) {
                // In the fourth row the entry is marked TextBubbleStringData but the step must see
                // SkippExecution.
                EXPECT_EQ(steps[i]->received[0].kind, c.kind) << "the step gets the caller's kind";
            }
        }
        // Each case uses the same local tutorial, so the old starter has to be gone before the
        // next one registers.
        GameObject::Destroy(starter->gameObject());
        world.Step();
    }

    // An entry without a step, a starter without a fill list and a tutorial no scene
    // authors take the data nowhere, without a fault.
    TutorialStarter* bare = Starter(Local::LeagueIntro);
    auto* fill = bare->gameObject()->AddComponent<TutorialFillCustomData>();
    fill->CustomDataFill.push_back({Ref<TutorialAbstact>(), Kind::TextBubbleStringData});
    Starter(Local::LeagueIntroPart2);
    world.Step();
    // Kind and index both point at the entry, so it is the empty step reference alone that leaves
    // the data undelivered.
    manager->FillCustomData(Local::LeagueIntro, Kind::TextBubbleStringData, std::string("Nick"), 0);
    manager->FillCustomData(Local::LeagueIntroPart2, Kind::TextBubbleStringData, std::string("Nick"), 0);
    manager->FillCustomData(Local::PawnShopIntro, Kind::TextBubbleStringData, std::string("Nick"), 0);
}

// Two starters share one local tutorial. Each fill list names its own starter's step, so the step
// that receives or runs shows which starter the manager picked.
TEST_F(TutorialManagerTest, TheLastRegisteredStarterRunsAndReceivesTheData)
{
    TutorialStarter* first = Starter(Local::WinningFirstBid, "First");
    ProbeStep* firstStep = Step(first, "Step");
    TutorialStarter* second = Starter(Local::WinningFirstBid, "Second");
    ProbeStep* secondStep = Step(second, "Step");
    for (TutorialStarter* s : {first, second})
        s->gameObject()->AddComponent<TutorialFillCustomData>()->CustomDataFill.push_back(
            {Ref<TutorialAbstact>(s == first ? firstStep : secondStep), Kind::TextBubbleStringData});
    world.Step();
    // Changed after registration on purpose: the milestone that becomes current is the one the
    // starter holds when it is run, not the one it registered with.
    second->partOfGlobalTutorial = Global::PowerUpsIntroduction;

    manager->FillCustomData(Local::WinningFirstBid, Kind::TextBubbleStringData, std::string("Frank"), -1);
    Run(Local::WinningFirstBid);
    world.Step(3);
    EXPECT_EQ(firstStep->runs, 0);
    EXPECT_EQ(secondStep->runs, 1);
    EXPECT_TRUE(firstStep->received.empty());
    ASSERT_EQ(secondStep->received.size(), 1u);
    EXPECT_EQ(manager->CurrentGlobalTutorial, Global::PowerUpsIntroduction) << "the starter's milestone becomes current";

    second->gameObject()->SetActive(false);  // a disabled starter leaves the list
    // With Second out of the list, First is the last registered again, so it runs and its own
    // milestone becomes current.
    Run(Local::WinningFirstBid);
    world.Step(3);
    EXPECT_EQ(firstStep->runs, 1);
    EXPECT_EQ(manager->CurrentGlobalTutorial, Global::BiddingIntroduction);
}

// Activity matters twice: once when the playlist is gathered on the first frame, and again when a
// step's turn comes. A step must pass both to run.
TEST_F(TutorialManagerTest, APlaylistRunsTheStepsActiveAtTheirTurnOfThoseActiveOnItsFirstFrame)
{
    TutorialStarter* empty = Starter(Local::CityIntroduction, "Empty");
    TutorialStarter* starter = Starter(Local::OpponentsIntroduction);
    ProbeStep* kept = Step(starter, "Kept");
    ProbeStep* skipped = Step(starter, "Skipped");
    ProbeStep* reactivated = Step(starter, "Reactivated");
    ProbeStep* late = Step(starter, "Late");
    GameObject* nested = GameObject::Create("Nested", kept->transform());
    ProbeStep* child = nested->AddComponent<ProbeStep>();
    late->gameObject()->SetActive(false);  // inactive on the first frame
    world.Step();
    // The four are Kept, its nested child, Skipped and Reactivated. Late was inactive when the
    // list was gathered and is missing.
    ASSERT_EQ(starter->TutorialPlaylist.size(), 4u);
    EXPECT_EQ(starter->TutorialPlaylist[1].get(), child) << "a parent's steps before its children's";

    engine::RoutineHandle none = Run(Local::CityIntroduction);
    EXPECT_TRUE(empty->Finished) << "an empty playlist ends in the frame it starts";
    world.Step(2);
    EXPECT_FALSE(none.IsRunning());

    // These switches come after the gathering. Turning Late on cannot add it, Skipped stays in the
    // list but is off at its turn, and Reactivated is on again by then.
    late->gameObject()->SetActive(true);
    skipped->gameObject()->SetActive(false);
    reactivated->gameObject()->SetActive(false);
    reactivated->gameObject()->SetActive(true);
    Run(Local::OpponentsIntroduction);
    world.Step(10);
    EXPECT_TRUE(starter->Finished);
    EXPECT_EQ(kept->runs, 1);
    EXPECT_EQ(child->runs, 1);
    EXPECT_EQ(skipped->runs, 0) << "deactivated after the first frame";
    EXPECT_EQ(reactivated->runs, 1) << "active again before its turn";
    EXPECT_EQ(late->runs, 0) << "inactive on the first frame: never in the playlist";
}

// The same step is run twice, ended once by the tap and once from outside, and the listener count
// must fall back to the game's own single listener both times.
TEST_F(TutorialManagerTest, AStepsTapListenerLeavesTheGamesButtonHoweverTheStepEnds)
{
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("GameButton");
    auto* button = go->AddComponent<engine::Button>();
    int presses = 0;
    button->onClick.AddListener([&presses] { ++presses; });
    TutorialStarter* starter = Starter(Local::KickOutIntroductionPart3);
    ProbeStep* step = Step(starter, "FocusClick");
    step->waitForTapOn = button;
    world.Step();

    engine::RoutineHandle byTap = Run(Local::KickOutIntroductionPart3);
    world.Step(2);
    ASSERT_TRUE(byTap.IsRunning()) << "the step waits for its tap";
    // One listener is the game's press counter, the other was added by the waiting step.
    EXPECT_EQ(button->onClick.listenerCount(), 2u);
    button->Press();
    world.Step(6);
    EXPECT_FALSE(byTap.IsRunning());
    EXPECT_EQ(presses, 1) << "the tap also did the button's own work";
    EXPECT_EQ(button->onClick.listenerCount(), 1u) << "ended by the tap";

    // A finished tutorial can be run again, and the step then hooks the button anew.
    engine::RoutineHandle bySkip = Run(Local::KickOutIntroductionPart3);
    world.Step(2);
    // Ends the step without a press, so removing the listener cannot depend on the tap handler
    // having fired.
    step->FinishPartTutorial();
    world.Step(6);
    EXPECT_FALSE(bySkip.IsRunning());
    EXPECT_EQ(button->onClick.listenerCount(), 1u) << "ended otherwise";
}

// The kind matches the only entry, so the text does reach the step; it is the type check that
// keeps `focused` empty.
TEST_F(TutorialManagerTest, DataOfTheWrongTypeIsLoggedAndIgnored)
{
    TutorialStarter* starter = Starter(Local::ApprisalIntroductionPart2);
    ProbeStep* step = Step(starter, "Focus");
    starter->gameObject()->AddComponent<TutorialFillCustomData>()->CustomDataFill.push_back(
        {Ref<TutorialAbstact>(step), Kind::FocusFillButton});
    world.Step();
    // Capturing starts after the set-up frame, so messages from start-up cannot satisfy the check.
    engine::LogCapture log;
    manager->FillCustomData(Local::ApprisalIntroductionPart2, Kind::FocusFillButton, std::string("not a button"), -1);
    EXPECT_FALSE(step->focused);
    EXPECT_TRUE(log.Contains("is not of the type that kind carries; ignored")) << "the fault of the calling code is named";
}

TEST_F(TutorialManagerTest, TheSceneParentKeepsOneInstanceAndForgetsARemovedOverlay)
{
    TutorialStarterParent* parent = TutorialStarterParent::instance;
    ASSERT_NE(parent, nullptr) << "every scene carries its tutorial parent";
    GameObject* second = GameObject::CreateWith<engine::RectTransform>("SecondParent");
    second->AddComponent<TutorialStarterParent>();
    // A Ref turns false once its object is destroyed, so the removal can be tested without
    // touching the raw pointer.
    Ref<GameObject> secondObject(second);
    world.Step();
    EXPECT_EQ(TutorialStarterParent::instance, parent);
    EXPECT_FALSE(secondObject) << "a second parent removes its own object";

    // Creating a second overlay replaces the parent's pointer but does not destroy the first,
    // which is why both can be checked further down.
    UI_TutorialController* older = parent->CreateTutorialController();
    UI_TutorialController* newer = parent->CreateTutorialController();
    ASSERT_TRUE(older && newer);
    EXPECT_EQ(parent->TutorialController.get(), newer) << "the steps use the newer overlay";
    EXPECT_EQ(newer->transform()->parent(), parent->UIParent->TutorialUIParent.get()) << "under the scene's overlay parent";
    // A new overlay starts fully transparent.
    EXPECT_FLOAT_EQ(newer->canvasGroup->GetAlpha(), 0.0f);
    Ref<UI_TutorialController> keptOlder(older), removed(newer);
    // The pointer is cleared inside this call, while the overlay object itself is checked only
    // after a frame, when its destruction has been carried out.
    parent->RemoveController();
    EXPECT_FALSE(parent->TutorialController) << "a removed overlay is forgotten at once";
    world.Step();
    EXPECT_FALSE(removed);
    parent->RemoveController();  // nothing left to remove: the older one stays on screen
    world.Step();
    EXPECT_TRUE(keptOlder);
}

TEST_F(TutorialManagerTest, FacesAreTheGuideThenEachCitysFirstCharacterOrTheGuideForACityWithoutOne)
{
    // Slot 0 is the guide and the cities follow, so City_01 is found at index 1.
    ASSERT_GE(manager->TutorialFaces.size(), 11u) << "the guide and the ten cities";
    const std::string guide = manager->TutorialFaces[0];
    EXPECT_FALSE(guide.empty());
    EXPECT_EQ(manager->TutorialFace(1), "pictures/characters/Frank.png") << "City_01's boss";
    // An index past the end gives empty text instead of failing.
    EXPECT_EQ(manager->TutorialFace(99), "");

    CharacterSO boss;
    boss.CharacterImage = "pictures/characters/Boss.png";
    CitiesSO nobody, second;
    nobody.CityIndex = static_cast<MapCityIndex>(10);  // past the design data's ten: no characters anywhere
    second.CityIndex = MapCityIndex::City_02;
    second.Characters = {&boss};
    // Slots follow the order of this list and not CityIndex: City_02 stands first here and so
    // takes slot 1, and the city without characters takes slot 2.
    hub->CityGarageConnector->AllCities = {&second, &nobody};
    engine::LogCapture log;
    // Running this again rebuilds the faces from nothing, leaving three entries instead of adding
    // to the earlier ones.
    manager->AwakeInitialize();
    EXPECT_EQ(manager->TutorialFaces, (std::vector<std::string>{guide, boss.CharacterImage, guide}));
    EXPECT_TRUE(log.Contains("has no character"));

    // A first city without characters: the boss's lessons get an empty name.
    hub->CityGarageConnector->AllCities = {&nobody};
    // Only the third lesson has a starter. The sequence has to pass over the two that no scene
    // offers and still reach this one.
    TutorialStarter* starter = Starter(Local::BackInCityFromSecondLevelPart3);
    ProbeStep* step = Step(starter, "Bubble");
    starter->gameObject()->AddComponent<TutorialFillCustomData>()->CustomDataFill.push_back(
        {Ref<TutorialAbstact>(step), Kind::TextBubbleStringData});
    world.Step();
    engine::RoutineHandle sequence = hub->StartRoutine(manager->TutorialBackInCityFromSecondLevel());
    ASSERT_TRUE(world.RunUntil([&] { return !sequence.IsRunning(); }, 5.0));
    ASSERT_EQ(step->received.size(), 1u);
    // std::get throws if the value holds another type, so this also checks that the name arrives
    // as text, though empty.
    EXPECT_EQ(std::get<std::string>(step->received[0].data), "");
}

// After the power-ups level: the three city lessons in turn, each handed the first city's
// boss's name where it asks for it, then milestone 2 saved once; a second start while the
// sequence runs (the city map's check and the connector may both ask) ends at once.
TEST_F(TutorialManagerTest, BackInCityFromSecondLevelRunsItsThreeLessonsWithTheBossesNameAndRecordsItOnce)
{
    // Steps and map scrolls write to the same list, so it shows how they interleave and not just
    // that each took place.
    std::vector<std::string> order;
    std::vector<ProbeStep*> named;
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("HoldButton");
    auto* hold = go->AddComponent<engine::Button>();
    struct Lesson {
        Local local;
        std::vector<Kind> entries;
    };
    // The first two lessons have two entries of one kind, so the name has to be sent once for
    // position 0 and once for position 1. The third has a single entry, which any index reaches.
    for (const Lesson& lesson : {Lesson{Local::BackInCityFromSecondLevel, {Kind::TextBubbleStringData, Kind::TextBubbleStringData}},
                                 Lesson{Local::BackInCityFromSecondLevelPart2, {Kind::TextBubbleStringData, Kind::TextBubbleStringData}},
                                 Lesson{Local::BackInCityFromSecondLevelPart3, {Kind::TextBubbleStringData}}}) {
        TutorialStarter* starter = Starter(lesson.local, "Lesson" + std::to_string(static_cast<int>(lesson.local)));
        starter->partOfGlobalTutorial = Global::City01BossIntroduction;
        auto* fill = starter->gameObject()->AddComponent<TutorialFillCustomData>();
        for (size_t i = 0; i < lesson.entries.size(); ++i) {
            // The object's name is what the probe writes to `order`: the lesson's enum value, a
            // dot and the step's position, as in "Lesson16.0".
            ProbeStep* step = Step(starter, starter->gameObject()->name + "." + std::to_string(i));
            step->order = &order;
            fill->CustomDataFill.push_back({Ref<TutorialAbstact>(step), lesson.entries[i]});
            named.push_back(step);
        }
    }
    // Holding the very first step keeps the sequence running long enough to try a second start and
    // to record the milestone from outside.
    named.front()->waitForTapOn = hold;
    // Takes the place of the real map scroll: it notes the level counted from 1, so value 9 reads
    // "scroll to 10", and the empty routine it returns lets the sequence go on.
    manager->ScrollMapToLevel = [&order](StorageLevelSO::LevelId level) {
        order.push_back("scroll to " + std::to_string(static_cast<int>(level) + 1));
        return engine::Routine();
    };
    world.Step();
    // Taken before the sequence starts, so that every write it causes is counted.
    const size_t savesBefore = PlayerPrefs::WriteLog().size();

    engine::RoutineHandle sequence = hub->StartRoutine(manager->TutorialBackInCityFromSecondLevel());
    world.Step(2);
    ASSERT_TRUE(sequence.IsRunning());
    engine::RoutineHandle second = hub->StartRoutine(manager->TutorialBackInCityFromSecondLevel());
    EXPECT_FALSE(second.IsRunning()) << "a second start while it runs ends at once";
    // This call makes the one save. When the sequence later records the same milestone at its end,
    // it is already in the list and nothing more is written.
    manager->RecordGlobalTutorial(Global::City01BossIntroduction);  // recorded meanwhile
    hold->Press();
    ASSERT_TRUE(world.RunUntil([&] { return !sequence.IsRunning(); }, 5.0));

    // Each scroll falls between two lessons, and a lesson's steps are all through before the map
    // moves.
    EXPECT_EQ(order, (std::vector<std::string>{"Lesson16.0", "Lesson16.1", "scroll to 10", "Lesson17.0", "Lesson17.1",
                                               "scroll to 3", "Lesson18.0"}));
    for (ProbeStep* step : named) {
        // Exactly one delivery per step: sending the name twice to one position would fail here
        // even if the text were right.
        ASSERT_EQ(step->received.size(), 1u) << step->gameObject()->name;
        EXPECT_EQ(std::get<std::string>(step->received[0].data), "Frank") << "City_01's first character";
    }
    EXPECT_EQ(std::count(Visited().begin(), Visited().end(), Global::City01BossIntroduction), 1);
    EXPECT_EQ(PlayerPrefs::WriteLog().size(), savesBefore + 1) << "saved once, when it was recorded";
    // The guard that turned the second start away is down again once the sequence has ended.
    EXPECT_FALSE(manager->BackInCityFromSecondLevelRunning());
}

// Reads the stored record as text. Line ends at the close of the file are cut off, since they
// belong to the file and not to the record; a file that cannot be opened gives an empty string.
std::string PopulatedTutorialFixture()
{
    std::ifstream in(std::string(STORAGE_FIXTURES_DIR) + "/nrbf/TutorialProgress.populated.b64");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// The saved record across restarts of the game on one store.
TEST(TutorialMilestones, ARecordedMilestoneIsSavedAloneAndSurvivesARestart)
{
    // Lives outside the inner block to carry the saved text from the first run of the game to the
    // second, whose world is built only after the first is gone.
    std::string stored;
    {
        test_support::GameWorld world;
        // The order matters: the world's constructor switches to the in-memory store, and the hub
        // reads the record while starting, so the text has to go in between the two.
        PlayerPrefs::Store().SetString("TutorialProgress", PopulatedTutorialFixture());
        PernamentScene* hub = world.StartWithHub();
        world.Step();
        TutorialManager* manager = hub->tutorialManager.get();
        for (Global visited : {Global::BiddingIntroduction, Global::PowerUpsIntroduction, Global::City01BossIntroduction,
                               Global::LeagueIntroduction, Global::PawnShopIntroduction})
            EXPECT_FALSE(manager->CanIRunGlobalTutorial(visited)) << static_cast<int>(visited);
        ASSERT_TRUE(manager->CanIRunGlobalTutorial(Global::City01BossDefeated));

        // Drops what start-up may have written, so the log holds only the effect of the two calls
        // below.
        PlayerPrefs::WriteLog().clear();
        manager->RecordGlobalTutorial(Global::City01BossDefeated);
        manager->RecordGlobalTutorial(Global::City01BossDefeated);  // a second time changes nothing
        // One key, once: recording saves this record alone, and the repeated call adds no write.
        EXPECT_EQ(PlayerPrefs::WriteLog(), (std::vector<std::string>{"TutorialProgress"}));
        stored = PlayerPrefs::GetString("TutorialProgress");
    }
    test_support::GameWorld world;
    PlayerPrefs::Store().SetString("TutorialProgress", stored);
    PernamentScene* hub = world.StartWithHub();
    world.Step();
    // The new milestone is appended after the five from the fixture, whose order is kept.
    EXPECT_EQ(hub->saveLoadMgr->LastSavedData.TutorialProgressData->VisitedGlobalTutorials,
              (std::vector<Global>{Global::BiddingIntroduction, Global::PowerUpsIntroduction, Global::City01BossIntroduction,
                                   Global::LeagueIntroduction, Global::PawnShopIntroduction, Global::City01BossDefeated}));
}

// A starter of the first scene is enabled before the persistent hub exists.
TEST(TutorialStarters, AStarterEnabledBeforeTheHubRegistersOnceTheHubIsThere)
{
    test_support::GameWorld world;
    world.Load("_04_DumpsterDiving");
    engine::SceneManager::Get().SetActiveScene("_04_DumpsterDiving");
    GameObject* go = GameObject::Create("Starter");
    auto* starter = go->AddComponent<TutorialStarter>();
    starter->thisTutorial = Local::CityIntroduction;
    // Several frames pass without a hub, and the starter has to go through them unregistered and
    // without a fault.
    world.Step(3);
    EXPECT_FALSE(starter->Registered()) << "no hub yet";

    // The empty name loads only the hub and skips the change of scene, so the starter's scene
    // stays loaded and active.
    PernamentScene* hub = world.StartWithHub("");
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->tutorialManager->StarterOf(Local::CityIntroduction), nullptr) << "found only from the next frame on";
    // The waiting starter finds the hub during this frame and registers by itself; the test does
    // nothing to prompt it.
    world.Step();
    EXPECT_EQ(hub->tutorialManager->StarterOf(Local::CityIntroduction), starter);
}

} // namespace
