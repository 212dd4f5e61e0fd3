// The facility panel opened by a tap on the map, as the game builds both.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/city/CityDesignData.h"
#include "game/city/UI_Panel_Facility.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "tests/city/CityWorld.h"

using Id = StorageLevelSO::LevelId;
using T = TutorialProgressGlobal;

namespace {
// An unset label or a label without its text component reads as empty text, so a broken panel
// fails the comparison instead of dereferencing null.
std::string TextOf(const engine::Ref<LocalizedTextmeshProInRuntime>& label)
{
    return label && label->thisText ? label->thisText->text() : "";
}

// The map at City_01's third level with the first lessons behind the player.
struct FacilityWorld : CityWorld {
    // `current` and `progress` go into the saved city record, so they decide which facility is
    // open and how far its goal has come before the map is built.
    FacilityWorld(Id current = Id::Level_03, int progress = 0, MapCityIndex city = MapCityIndex::City_01)
        : CityWorld({city, {current, progress, false}, false})
    {
        SetVisited({T::BiddingIntroduction, T::PowerUpsIntroduction});
    }
    // Opens the panel the way a player does, by tapping the object named after the facility, such
    // as "Facility_3". The number is the running label, not the level's place in its city. Returns
    // null when the tap fails, so callers assert on the result before using it.
    UI_Panel_Facility* Open(int level)
    {
        if (!Tap("Facility_" + std::to_string(level))) return nullptr;
        world.Run(2.0);  // opened: its buttons take taps
        return FacilityPanel();
    }
};
} // namespace

TEST(UI_Panel_Facility, GoalPageShowsTheProgressTowardTheGoal)
{
    struct Case {
        // The inputs are the goal's kind, its target and the saved progress; the other fields are
        // what the panel must show for them.
        StorageGoalType type;
        int goal, progress;
        std::string sliderText;
        float slider;
        bool face;
        std::string goalText;
    } cases[] = {
        {StorageGoalType::EarnMoney, 5000, 1250, "$1250", 0.25f, false, "GOAL: Profit over $5000"},
        {StorageGoalType::BeatOpponent, 3, 2, "2", 0.667f, true, "GOAL: Beat Frank 3 times"},
        {StorageGoalType::EarnMoney, 0, 0, "$0", 1.0f, false, "GOAL: Profit over $0"},
    };
    // The slider is progress divided by goal: 1250 of 5000 gives 0.25 and 2 of 3 gives 0.667. A
    // goal of 0 counts as reached, so the slider is full instead of dividing by zero.
    for (const Case& c : cases) {
        FacilityWorld w(Id::Level_03, c.progress);
        // The level is changed in a copy and the map is pointed at that copy before the tap, so
        // the design data the other cases start from keeps its values.
        StorageLevelSO level = *w.Levels()[2]->StorageLevel;
        level.WhatToDo = c.type;
        level.StorageGoal = c.goal;
        level.StorageUnitsCount = 4;
        level.storageStakes = StorageStakes::SSS;
        w.Levels()[2]->StorageLevel = &level;
        UI_Panel_Facility* panel = w.Open(3);
        ASSERT_TRUE(panel);
        EXPECT_EQ(TextOf(panel->HeaderText_L), "Facility 3");
        ASSERT_TRUE(panel->UI_UnlockedLevel->gameObject()->activeSelf());
        EXPECT_FALSE(panel->UI_LockedLevel->gameObject()->activeSelf());
        UI_FacilityGoal* goal = panel->UI_UnlockedLevel->UI_UnlockedLevelGoal.get();
        EXPECT_EQ(TextOf(goal->SliderText_L), c.sliderText);
        EXPECT_NEAR(goal->ProgressSlider->value(), c.slider, 0.001f);
        EXPECT_EQ(goal->CharacterImageParent->activeSelf(), c.face);
        EXPECT_EQ(TextOf(goal->GoalText_L), c.goalText);
        UI_FacilityStakes* stakes = panel->UI_UnlockedLevel->UI_UnlockedUnitsStakes.get();
        std::string shown;
        // Draws each row as text, a letter for a lit mark and a dash for a dark one. Three stakes
        // of five and four units of six give "SSS-- UUUU--", so one comparison covers both the
        // number and the position of the marks.
        for (const auto& mark : stakes->Stakes) shown += mark->activeSelf() ? "S" : "-";
        shown += " ";
        for (const auto& unit : stakes->Units) shown += unit->activeSelf() ? "U" : "-";
        EXPECT_EQ(shown, "SSS-- UUUU--");
    }
}

TEST(UI_Panel_Facility, LockedLevelNamesThePreviousFacility)
{
    FacilityWorld w(Id::Level_01, 0, MapCityIndex::City_02);  // level 11, labels run on across cities
    UI_Panel_Facility* panel = w.Open(12);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->UI_LockedLevel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->UI_UnlockedLevel->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->UI_LockedLevel->LockedText_L), "Finish the goal of facility 11 to unlock this one");
    // The OK button has to close the panel by itself; after the closing time the world no longer
    // has a facility panel.
    panel->UI_LockedLevel->LockedLevelOkButton->onClick.Invoke();
    w.world.Run(2.0);
    EXPECT_EQ(w.FacilityPanel(), nullptr);
}

// GO is a price button: a visit costs its energy, taken once however often it is pressed;
// without the energy it is not pressable and the panel stays open.
TEST(UI_Panel_Facility, PlayTakesItsEnergyAndStartsOneVisitHoweverOftenItIsPressed)
{
    // The two amounts lie on either side of the price of 5: 30 pays for the visit and 4 does not.
    for (int energy : {30, 4}) {
        FacilityWorld w;
        PlayerSavedData& player = *w.hub->saveLoadMgr->LastSavedData.PlayerSavedData;
        player.EnergyCount = energy;
        UI_Panel_Facility* panel = w.Open(3);
        ASSERT_TRUE(panel);
        UI_Button_Aquirable* go = panel->UI_UnlockedLevel->GoButton_A.get();
        ASSERT_TRUE(go && go->butonCtrl && go->butonCtrl->Button);
        EXPECT_EQ(go->ButtonSettings.Take, GameTakeTypes::Energy);
        EXPECT_EQ(go->ButtonSettings.howMuchTake, 5);
        EXPECT_TRUE(panel->UI_UnlockedLevel->GoButtonWithAds_A->gameObject()->activeInHierarchy()) << "GO after an ad";
        // Capturing starts after the panel is open, so the counts below cover only what the
        // presses cause.
        engine::LogCapture log;
        go->butonCtrl->Button->onClick.Invoke();
        // The second press comes before any frame has run, so the guard against paying twice must
        // already hold within the frame of the first one. With 30 energy the result is 25, not 20.
        go->butonCtrl->Button->onClick.Invoke();
        w.world.Run(0.5);
        if (energy < 5) {
            EXPECT_EQ(log.Count("Open Garage"), 0u);
            EXPECT_EQ(player.EnergyCount, energy);
            EXPECT_NE(w.FacilityPanel(), nullptr);
            continue;
        }
        EXPECT_EQ(log.Count("Open Garage"), 1u);
        EXPECT_EQ(player.EnergyCount, energy - 5);
        EXPECT_TRUE(w.Connector()->Busy());
        EXPECT_EQ(w.Levels()[2]->LevelUICtrl->buttonstate, ButtonState::Selected);
    }
}

TEST(UI_Panel_Facility, ClosingRunsTheProgressCheck)
{
    const StorageLevelSO* second = GameCityData().Levels()[1];
    ASSERT_EQ(second->name, "City_01_Level_02");
    // The target is read from the design data, so the test still fits when the level's goal is
    // changed there. One below it and exactly on it are the two sides of the limit.
    const int goal = second->StorageGoal;  // the profit it asks for
    ASSERT_GT(goal, 0);
    for (int progress : {goal - 1, goal}) {
        FacilityWorld w(Id::Level_02, progress);
        UI_Panel_Facility* panel = w.Open(2);
        ASSERT_TRUE(panel);
        panel->UIOpenable->ClosingButton->onClick.Invoke();
        w.world.Run(3.0);
        EXPECT_EQ(w.FacilityPanel(), nullptr);
        const bool reached = progress >= goal;
        EXPECT_EQ(w.Saved()->LastlevelData.levelId, reached ? Id::Level_03 : Id::Level_02) << progress;
        // Reaching the goal moves the save on to the third level, unlocks that level on the map
        // and gives the second its star; one short of the goal, all three stay as they were.
        EXPECT_EQ(w.Levels()[2]->LevelUICtrl->buttonstate, reached ? ButtonState::Selected : ButtonState::Locked);
        EXPECT_EQ(w.Levels()[1]->LevelUICtrl->StarScale(), reached ? 1.0f : 0.0f);
    }
}
