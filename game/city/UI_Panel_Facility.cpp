/*
 * Fills one panel in one of three ways: a locked level, an unlocked level or a special auction.
 * Initialize hides all three pages, takes the facility type from LevelManager and casts the
 * incoming data to match, then hands it to FillUI or FillAndOpenSpecialAuctionUI, which write the
 * texts and wire the buttons before showing their page. A play button carries a serve condition
 * that asks the garage connector, and its press sets the panel's Playing flag, which both play
 * paths share. Button callbacks hold engine::Ref handles to the panel and test them first, because
 * a press can arrive after the panel is gone.
 */
#include "game/city/UI_Panel_Facility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/garage/CharacterPortraits.h"
#include "game/city/CityController.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/LevelController.h"
#include "game/city/TimeBasedAuctionController.h"
#include "game/core/PernamentScene.h"
#include "game/core/TextFormat.h"
#include "game/core/TimeStampManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Button_Aquirable.h"

namespace {
// A priced play asks the connector first, so a refused visit takes nothing.
bool VisitRefused(const CitiesSO* city, const char* request)
{
    // A missing hub or connector counts as a refusal, so no play button is served without them.
    PernamentScene* hub = PernamentScene::instance;
    return !hub || !hub->CityGarageConnector || !hub->CityGarageConnector->AcceptsVisit(city, request);
}

// The manager is looked up at each call, so a callback handed to Initialize fetches its text when
// it runs, not when the panel was filled. Without a manager the result is empty.
std::string PanelText(UIPanels key)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(LocalizatianUIPanels(key).LocalizationEnums()) : std::string();
}

// The label is read off the level's own UI text, not from its StorageLevelSO; a null level or a
// missing widget gives an empty label.
std::string LabelOf(const LevelController* level)
{
    return level && level->LevelUICtrl && level->LevelUICtrl->stageText ? level->LevelUICtrl->stageText->text() : "";
}

// A template because the callers pass different enums, here a collection category and an
// AuctionType; the key must be one that TextKey can be built from.
template <class Key>
std::string KeyText(Key key)
{
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(TextKey(key)) : std::string();
}

// The middle words of every play button.
std::string GoText()
{
    // Unlike the other lookups this one falls back to a literal, so a play button keeps its word
    // without a localisation manager.
    LocalizationManager* loc = LocalizationManager::Instance;
    return loc ? loc->GetEnumText(LocalizatianSharedTextEnums::GO) : std::string("GO");
}

void Show(engine::Component* c, bool on)
{
    if (c) c->gameObject()->SetActive(on);
}

// The category of an in-city auction's collections, by name.
std::string CategoryName(const SpecialAuctionSO* auction)
{
    return auction && auction->CollectionObjects ? KeyText(auction->CollectionObjects->CollectionCategory) : std::string();
}

// Decides between the countdown layout and the in-city one in FillSpecialAuctionUI; null counts as
// not timed.
bool Timed(const SpecialAuctionSO* auction)
{
    return auction && (auction->auctionType == AuctionType::Dayly || auction->auctionType == AuctionType::Weekly);
}
} // namespace

float UI_FacilityGoal::SliderValue(int progress, int goal)
{
    // A goal of 0 or less is answered before the division: goal 0 with progress 0 already gives 1,
    // since 0 >= 0. Otherwise 30 of 120 gives 0.25, 150 of 120 is cut to 1, and negative progress
    // is raised to 0.
    if (goal <= 0) return progress >= goal ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
}

void UI_FacilityGoal::FillSorageGoal(CityController* city, LevelController* level)
{
    if (!level || !level->StorageLevel) return;
    // The opponent is the first character in the city's settings. With no city, settings or
    // characters the portrait keeps its sprite and the name in the goal text is empty.
    const CharacterSO* first = city && city->CitySoSettings && !city->CitySoSettings->Characters.empty()
                                   ? city->CitySoSettings->Characters.front()
                                   : nullptr;
    if (CharacterImage && first) CharacterImage->sprite = CharacterPortrait(*first);
    EnableGoal(level->StorageLevel);
    FillIntialiaText(level->StorageLevel, first ? first->name : std::string());
    // A level with no saved record yet is filled from a default-constructed one, so the slider
    // code needs no null case.
    FillInitialSlider(level->StorageLevel, level->levelSaveableData ? *level->levelSaveableData : LevelSaveableData());
}

void UI_FacilityGoal::EnableGoal(const StorageLevelSO* level)
{
    if (!CharacterImageParent || !level) return;
    // The portrait belongs to the goal of beating an opponent; a goal type other than these two
    // leaves it as it was.
    if (level->WhatToDo == StorageGoalType::EarnMoney) CharacterImageParent->SetActive(false);
    if (level->WhatToDo == StorageGoalType::BeatOpponent) CharacterImageParent->SetActive(true);
}

void UI_FacilityGoal::FillIntialiaText(const StorageLevelSO* level, const std::string& name)
{
    if (!GoalText_L || !level) return;
    const std::string goal = std::to_string(level->StorageGoal);
    // The callbacks capture the goal and the name by value, since they may run after this call has
    // returned and its arguments are gone.
    if (level->WhatToDo == StorageGoalType::EarnMoney)
        GoalText_L->Initialize([goal](engine::Text* t) { t->SetText(FormatText(PanelText(UIPanels::GOAL_Profit_over), {goal})); });
    else if (level->WhatToDo == StorageGoalType::BeatOpponent)
        GoalText_L->Initialize([goal, name](engine::Text* t) {
            // The order of the arguments matters: the name fills {0} and the count {1}, while the
            // profit text above has the goal as {0}. Translations must follow the same numbering.
            t->SetText(FormatText(PanelText(UIPanels::GOAL_Beat_player_x_times), {name, goal}));
        });
}

void UI_FacilityGoal::FillInitialSlider(const StorageLevelSO* level, const LevelSaveableData& record)
{
    if (!level) return;
    // Progress of 250 reads "$250" for a money goal and "250" for a count of wins; another goal
    // type gets an empty pattern.
    const char* format = level->WhatToDo == StorageGoalType::EarnMoney      ? "${0}"
                         : level->WhatToDo == StorageGoalType::BeatOpponent ? "{0}"
                                                                            : "";
    if (SliderText_L) SliderText_L->Initialize(FormatText(format, {std::to_string(record.progress)}));
    // Set without notifying, so that filling the panel does not fire the slider's change
    // listeners.
    if (ProgressSlider) ProgressSlider->SetValueWithoutNotify(SliderValue(record.progress, level->StorageGoal));
}

void UI_FacilityStakes::FillUnits(int count)
{
    // All icons go off first, or a refill with a smaller count would keep icons from the larger
    // one.
    for (const auto& unit : Units)
        if (unit) unit->SetActive(false);
    // With five icons a count of 3 lights the first three, a count of 8 lights all five, and zero
    // or a negative count lights none.
    for (size_t i = 0; i < Units.size() && static_cast<int>(i) < count; ++i)
        if (Units[i]) Units[i]->SetActive(true);
}

void UI_FacilityStakes::FillStakes(StorageStakes stakes)
{
    for (const auto& mark : Stakes)
        if (mark) mark->SetActive(false);
    // The enum's numeric value sets the number of marks: value 0 lights one, value 2 lights three.
    // Reordering StorageStakes would therefore change what the panel shows.
    const int shown = static_cast<int>(stakes) + 1;
    for (size_t i = 0; i < Stakes.size() && static_cast<int>(i) < shown; ++i)
        if (Stakes[i]) Stakes[i]->SetActive(true);
}

void UI_Facility_LockedLevel::FillOkButton(UI_Panel_Facility* panel)
{
    if (!LockedLevelOkButton) return;
    // Cleared before adding, because this runs each time a locked level is filled and the
    // listeners would otherwise pile up.
    LockedLevelOkButton->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_Facility> self(panel);
    LockedLevelOkButton->onClick.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
}

void UI_Facility_UnlockedLevel::FillButtons(std::shared_ptr<AuctionData> data, UI_Panel_Facility* panel)
{
    engine::Ref<UI_Panel_Facility> self(panel);
    // Both play buttons share this callback, so a press on one also blocks the other through
    // Playing. The captured shared_ptr keeps the auction data alive for as long as a button holds
    // the callback.
    auto play = [self, data] {
        if (!self || self->Playing || !data) return;
        self->Playing = true;  // busy from the first press on
        if (CityGlobalManager::instance)
            CityGlobalManager::instance->OpenStorageScene(data->AllmapCities, data->cityController.get(),
                                                          data->levelController.get());
        // The panel closes even when there is no CityGlobalManager to open the scene.
        self->ClearPanelRoutine();
    };
    const CitiesSO* city = data && data->cityController ? data->cityController->CitySoSettings : nullptr;
    for (const engine::Ref<UI_Button_Aquirable>& button : {GoButton_A, GoButtonWithAds_A})
        if (button) {
            button->InitializeAqurable(play, "{0}X", GoText(), "{0}");
            // The connector is asked each time the condition runs, not once at filling, so the
            // answer follows its current state. The settings are held as a plain pointer and must
            // live as long as the button.
            button->SetServeCondition([city] { return !VisitRefused(city, "Open Garage"); });
        }
}

void UI_Facility_UnlockedLevel::Initialize(const AuctionData& data)
{
    LevelController* level = data.levelController.get();
    if (UI_UnlockedLevelGoal) UI_UnlockedLevelGoal->FillSorageGoal(data.cityController.get(), level);
    // FillSorageGoal above makes its own null checks; the stakes and units read StorageLevel
    // directly and need this one.
    if (!level || !level->StorageLevel || !UI_UnlockedUnitsStakes) return;
    UI_UnlockedUnitsStakes->FillUnits(level->StorageLevel->StorageUnitsCount);
    UI_UnlockedUnitsStakes->FillStakes(level->StorageLevel->storageStakes);
}

void UI_Facility_SpecialLevel::OnEnable()
{
    // FillAndOpenSpecialAuctionUI must set the timer before it shows the page, because enabling is
    // what starts the countdown; without a timer none is started.
    if (timeBasedController) StartRoutine(Countdown(engine::Ref<UI_Facility_SpecialLevel>(this)));
}

engine::Routine UI_Facility_SpecialLevel::Countdown(engine::Ref<UI_Facility_SpecialLevel> self)
{
    // The handle is a by-value parameter, so it lives in the coroutine itself and can be tested
    // after each wait even if the page was destroyed. Hiding the page ends the loop at its next
    // wake, and the next OnEnable starts a new one.
    while (self && self->gameObject()->activeInHierarchy() && self->timeBasedController) {
        self->UpdateTimedText();
        co_await engine::RealSeconds(1.0f);
    }
}

void UI_Facility_SpecialLevel::FillAndOpenSpecialAuctionUI(std::shared_ptr<SpacialAuctionData> input, UI_Panel_Facility* panel)
{
    // The input must not be null; the panel's Initialize has tested it and its levelSettings
    // before calling.
    timeBasedController = input->_timeBasedController;
    timeStamps = input->timeSpanmgr;
    // Stays empty unless both timer and stamps exist. FillButtonsSpecialAuction reads that
    // emptiness to choose which buttons to wire.
    std::function<void()> special;
    if (timeStamps && timeBasedController) {
        UpdateTimedText();
        engine::Ref<TimeStampManager> stamps = timeStamps;
        engine::Ref<TimeBasedAuctionController> timer = timeBasedController;
        // Playing sets the auction's next time, saved before the visit starts.
        special = [stamps, timer] {
            if (stamps && timer) stamps->CreateNextTimeEvent(*timer, timer->WhatToSave);
        };
    } else {
        timeBasedController = nullptr;  // a timer without its stamps cannot count
    }
    FillButtonsSpecialAuction(input->cityController.get(), input->levelSettings, panel, special);
    FillSpecialAuctionUI(input->levelSettings, panel);
    // Shown last, once texts and buttons are in place. Initialize hid the page beforehand, so this
    // switches it on afresh.
    Show(this, true);
}

void UI_Facility_SpecialLevel::UpdateTimedText()
{
    if (!timeBasedController || !timeStamps) return;
    UpdateTimeBasedText(timeBasedController->RemainingTime(*timeStamps));
}

void UI_Facility_SpecialLevel::UpdateTimeBasedText(engine::TimeSpan remaining)
{
    // Strictly below zero: at exactly 0 seconds left the auction still counts as waiting, and at
    // -1 it is ready.
    const bool ready = remaining.TotalSeconds() < 0;
    if (SpecialLevelEndText_L) {
        if (ready)
            SpecialLevelEndText_L->Initialize([](engine::Text* t) { t->SetText(PanelText(UIPanels::Auction_is_ready)); });
        else
            SpecialLevelEndText_L->Initialize(PanelText(UIPanels::Auction_will_be_open_in) + ":\n" +
                                              TimeBasedRepeatableSettings::UpdateTimedValuesLong(remaining, true));
    }
    // The countdown calls this every second, so the play buttons appear on an open page as soon as
    // the time has passed.
    if (ButtonStartStartWithAdParent) ButtonStartStartWithAdParent->SetActive(ready);
}

void UI_Facility_SpecialLevel::FillButtonsSpecialAuction(CityController* city, const SpecialAuctionSO* auction,
                                                         UI_Panel_Facility* panel, std::function<void()> special)
{
    engine::Ref<UI_Panel_Facility> self(panel);
    engine::Ref<CityController> cityRef(city);
    auto go = [self, cityRef, auction, special] {
        if (!self || self->Playing) return;
        self->Playing = true;  // busy from the first press on
        // The next time first, then the visit: the press is served only when
        // the connector takes the visit, so the stamp never outlives a refusal.
        if (special) special();
        OpenStorageSceneSpecial(cityRef.get(), auction, self.get());
    };
    auto accepted = [cityRef, auction] {
        // A city that has gone by the time of the press is passed on as null settings, while a
        // missing auction is refused here without asking the connector.
        return auction && !VisitRefused(cityRef ? cityRef->CitySoSettings : nullptr, "Open Garage Special");
    };
    std::vector<engine::Ref<UI_Button_Aquirable>> buttons;
    // A callback means a running timer, so the two go buttons are wired; without one only the
    // diamond button is.
    if (special) buttons = {GoButton_A, GoButtonWithAds_A};
    else buttons = {DiamondButton_A};
    for (const engine::Ref<UI_Button_Aquirable>& button : buttons) {
        if (!button) continue;
        button->InitializeAqurable(go, "{0}X", GoText(), "{0}");
        button->SetServeCondition(accepted);
    }
}

void UI_Facility_SpecialLevel::FillSpecialAuctionUI(const SpecialAuctionSO* auction, UI_Panel_Facility* panel)
{
    if (!auction) return;
    const bool timed = Timed(auction);
    const std::string category = CategoryName(auction);
    if (panel && panel->HeaderText_L) {
        if (timed) {
            // Copied out so that the callback holds just the enum value and looks up its word when
            // it runs.
            const AuctionType type = auction->auctionType;
            panel->HeaderText_L->Initialize(
                [type](engine::Text* t) { t->SetText(FormatText(PanelText(UIPanels::Specia_Auction), {KeyText(type)})); });
        } else {
            panel->HeaderText_L->Initialize([auction](engine::Text* t) {
                t->SetText(FormatText(PanelText(UIPanels::Collectible_Auction), {CategoryName(auction)}));
            });
        }
    }
    if (DiamondButton_A) DiamondButton_A->gameObject()->SetActive(!timed);
    // Only the in-city case is settled here. For a timed auction UpdateTimeBasedText decides from
    // the remaining time, and showing the buttons here would override it.
    if (!timed && ButtonStartStartWithAdParent) ButtonStartStartWithAdParent->SetActive(false);
    if (SpecialLevelStartText_L)
        SpecialLevelStartText_L->Initialize([auction](engine::Text* t) { t->SetText(GetSpecialAuctionStartText(auction)); });
    if (SpecialLevelEndText_L) {
        SpecialLevelEndText_L->gameObject()->SetActive(timed);
        // The countdown's plate goes with it.
        engine::Transform* plate = SpecialLevelEndText_L->transform()->parent();
        // The parent is switched too, unless it is this page's own transform, since turning that
        // off would hide the whole page.
        if (plate && plate != transform()) plate->gameObject()->SetActive(timed);
    }
    if (UI_SpecialUnitsStakes) {
        UI_SpecialUnitsStakes->FillUnits(auction->StorageUnitsCount);
        UI_SpecialUnitsStakes->FillStakes(auction->storageStakes);
    }
}

std::string UI_Facility_SpecialLevel::GetSpecialAuctionStartText(const SpecialAuctionSO* auction)
{
    if (!auction) return {};
    // An in-city auction leaves the switch for the text below, which names the collection category
    // instead of a chance.
    switch (auction->auctionType) {
    case AuctionType::Weekly: return PanelText(UIPanels::Huge_chance_to_find_rare_Items);
    case AuctionType::Dayly: return PanelText(UIPanels::Good_chance_to_find_rare_Items);
    case AuctionType::InCity: break;
    }
    return FormatText(PanelText(UIPanels::Collectible_items_Guaranteed), {CategoryName(auction)});
}

bool UI_Facility_SpecialLevel::OpenStorageSceneSpecial(CityController* city, const SpecialAuctionSO* auction,
                                                       UI_Panel_Facility* panel)
{
    // The panel is told to close whether or not the visit then opens; the return value reports
    // only the visit.
    if (panel) panel->ClearPanelRoutine();
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->CityGarageConnector &&
           hub->CityGarageConnector->OpenGarageSpecial(city ? city->CitySoSettings : nullptr, auction).valid();
}

// The action passed in is not used, because each page wires its own buttons when it is filled.
void UI_Panel_Facility::InitializeProgressButton(std::function<void()> /*ButtonAction*/) {}

void UI_Panel_Facility::Initialize(std::shared_ptr<PanelDataClass> panelData)
{
    // Hidden before any check, so a failed cast below leaves the panel empty instead of showing
    // the page of an earlier opening.
    Show(UI_LockedLevel.get(), false);
    Show(UI_UnlockedLevel.get(), false);
    Show(UI_SpecialLevel.get(), false);
    // Without a LevelManager the panel is treated as one for a map level.
    CurrentFacilityType = LevelManager::instance ? LevelManager::instance->currentFacilityType : FacilityType::MapLevel;
    if (CurrentFacilityType == FacilityType::SpecialAuction) {
        auto special = std::dynamic_pointer_cast<::SpacialAuctionData>(panelData);
        if (!special || !special->levelSettings || !UI_SpecialLevel) {
            engine::Log::Error("UI_Panel_Facility: a special auction's panel opened without its auction; it stays empty");
            return;
        }
        SpecialAuctionData = special;
        UI_SpecialLevel->FillAndOpenSpecialAuctionUI(special, this);
        return;
    }
    if (CurrentFacilityType != FacilityType::MapLevel) return;
    // The leading :: names the type, because inside this class the member AuctionData hides it.
    // The cast gives null for data of another kind as well as for null data.
    auto data = std::dynamic_pointer_cast<::AuctionData>(panelData);
    if (!data) {
        engine::Log::Error("UI_Panel_Facility: a level's panel opened without its level; it stays empty");
        return;
    }
    // Kept because the close button's listener reads it later to check the level's progress.
    AuctionData = data;
    FillUI(data);
}

void UI_Panel_Facility::FillUI(std::shared_ptr<::AuctionData> data)
{
    LevelController* level = data->levelController.get();
    if (!level) return;
    const std::string label = LabelOf(level);
    if (HeaderText_L)
        HeaderText_L->Initialize([label](engine::Text* t) { t->SetText(PanelText(UIPanels::Facility) + " " + label); });
    // A level with no UI control counts as locked, so it never gets play buttons.
    const bool locked = !level->LevelUICtrl || level->LevelUICtrl->buttonstate == ButtonState::Locked;
    if (!locked) {
        engine::Log::Info("unlocked");
        if (UI_UnlockedLevel) {
            UI_UnlockedLevel->FillButtons(data, this);
            UI_UnlockedLevel->Initialize(*data);
        }
        Show(UI_UnlockedLevel.get(), true);
        return;
    }
    engine::Log::Info("locked");
    if (!UI_LockedLevel) return;
    UI_LockedLevel->FillOkButton(this);
    // A level with no predecessor gives an empty name here, because LabelOf accepts null.
    const std::string previous = LabelOf(LevelManager::GiveMePreviousLevel(level->StorageLevel, data->AllmapCities));
    if (UI_LockedLevel->LockedText_L)
        UI_LockedLevel->LockedText_L->Initialize([previous](engine::Text* t) {
            t->SetText(FormatText(PanelText(UIPanels::Finish_Facility_Goal_to_unlock_thi_one), {previous}));
        });
    Show(UI_LockedLevel.get(), true);
}

// The base expects a coroutine, and a co_await is what makes the body one; with no animation of
// its own the panel just waits a frame.
engine::Routine UI_Panel_Facility::StartRoutinePanelSpecific() { co_await engine::NextFrame(); }
engine::Routine UI_Panel_Facility::EndRoutinePanelSpecific() { co_await engine::NextFrame(); }

void UI_Panel_Facility::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    engine::Button* close = UIOpenable->ClosingButton.get();
    close->onClick.RemoveAllListeners();
    engine::Ref<UI_Panel_Facility> self(this);
    close->onClick.AddListener([self] {
        if (self) self->ClearPanelRoutine();
    });
    // A second listener on the same press, so it tests the handle for itself. It does nothing
    // unless a map level's data was stored, and otherwise has the connector check that level's
    // progress against its saved record.
    close->onClick.AddListener([self] {
        if (!self || !self->AuctionData) return;
        PernamentScene* hub = PernamentScene::instance;
        const ::AuctionData& data = *self->AuctionData;
        if (!hub || !hub->CityGarageConnector || !data.cityController || !data.levelController) return;
        hub->CityGarageConnector->CheckProgress(data.cityController->CitySoSettings, data.levelController->StorageLevel,
                                                data.levelController->levelSaveableData);
    });
}
