#pragma once
// The facility panel: opened by a tap on a level of the map or on a special
// auction. A locked level names the facility to finish first; an unlocked one
// shows its goal with the player's progress, its stakes and units, and the play
// button; a special auction shows what it promises, its stakes and units, and
// for a daily or weekly one the countdown until it can be played.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/city/AuctionData.h"
#include "game/city/LevelManager.h"
#include "game/city/SpacialAuctionData.h"
#include "game/storage/StorageLevelSO.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class CityController;
class LevelController;
class LocalizedTextmeshProInRuntime;
class TimeBasedAuctionController;
class TimeStampManager;
class UI_Panel_Facility;
class UI_Button_Aquirable;

class UI_FacilityGoal : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> GoalText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> SliderText_L;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::GameObject> CharacterImageParent;
    engine::Ref<engine::UiImage> CharacterImage;

    void FillSorageGoal(CityController* city, LevelController* level);
    void EnableGoal(const StorageLevelSO* level);
    void FillIntialiaText(const StorageLevelSO* level, const std::string& name);
    void FillInitialSlider(const StorageLevelSO* level, const LevelSaveableData& record);
    // progress / goal, 0 for a goal of 0 that nothing has reached yet and 1 once reached.
    static float SliderValue(int progress, int goal);
};

class UI_FacilityStakes : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Stakes;  // one mark each
    std::vector<engine::Ref<engine::GameObject>> Units;   // one icon each

    void FillUnits(int count);
    void FillStakes(StorageStakes stakes);
};

class UI_Facility_LockedLevel : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> LockedText_L;
    engine::Ref<engine::Button> LockedLevelOkButton;

    void FillOkButton(UI_Panel_Facility* panel);
};

class UI_Facility_UnlockedLevel : public engine::Component {
public:
    engine::Ref<UI_FacilityGoal> UI_UnlockedLevelGoal;
    engine::Ref<UI_FacilityStakes> UI_UnlockedUnitsStakes;
    engine::Ref<UI_Button_Aquirable> GoButton_A;
    engine::Ref<UI_Button_Aquirable> GoButtonWithAds_A;

    void FillButtons(std::shared_ptr<AuctionData> data, UI_Panel_Facility* panel);
    void Initialize(const AuctionData& data);
};

class UI_Facility_SpecialLevel : public engine::Component {
public:
    engine::Ref<UI_FacilityStakes> UI_SpecialUnitsStakes;
    engine::Ref<LocalizedTextmeshProInRuntime> SpecialLevelStartText_L;
    engine::Ref<LocalizedTextmeshProInRuntime> SpecialLevelEndText_L;
    engine::Ref<engine::GameObject> ButtonStartStartWithAdParent;
    engine::Ref<UI_Button_Aquirable> GoButton_A;
    engine::Ref<UI_Button_Aquirable> GoButtonWithAds_A;
    engine::Ref<UI_Button_Aquirable> DiamondButton_A;
    engine::Ref<TimeBasedAuctionController> timeBasedController;  // none for an in-city auction
    engine::Ref<TimeStampManager> timeStamps;

    // While a daily or weekly auction's page is shown, its countdown is written every second.
    void OnEnable() override;
    void FillAndOpenSpecialAuctionUI(std::shared_ptr<SpacialAuctionData> input, UI_Panel_Facility* panel);
    void UpdateTimedText();
    void UpdateTimeBasedText(engine::TimeSpan remaining);
    void FillButtonsSpecialAuction(CityController* city, const SpecialAuctionSO* auction, UI_Panel_Facility* panel,
                                   std::function<void()> special);
    void FillSpecialAuctionUI(const SpecialAuctionSO* auction, UI_Panel_Facility* panel);
    static std::string GetSpecialAuctionStartText(const SpecialAuctionSO* auction);
    // False when the connector refused the visit.
    static bool OpenStorageSceneSpecial(CityController* city, const SpecialAuctionSO* auction, UI_Panel_Facility* panel);

private:
    static engine::Routine Countdown(engine::Ref<UI_Facility_SpecialLevel> self);
};

class UI_Panel_Facility : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> HeaderText_L;
    engine::Ref<UI_Facility_LockedLevel> UI_LockedLevel;
    engine::Ref<UI_Facility_UnlockedLevel> UI_UnlockedLevel;
    engine::Ref<UI_Facility_SpecialLevel> UI_SpecialLevel;
    FacilityType CurrentFacilityType = FacilityType::MapLevel;
    std::shared_ptr<::SpacialAuctionData> SpecialAuctionData;
    std::shared_ptr<::AuctionData> AuctionData;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void FillUI(std::shared_ptr<::AuctionData> data);

    // The play button was pressed: a second press starts nothing.
    bool Playing = false;
};
