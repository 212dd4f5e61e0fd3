/*
 * Drives the league as a state machine over one saved record and one saved time stamp.
 * UpdateTimeNow, called by the one-second routine and when a panel connects, compares the stamp
 * with the clock and hands a passed one to CoundonwFinishAction, which flips between league and
 * off-season and sets the next stamp. Opening a panel or claiming a prize moves the first-time
 * states on through CheckAndChangeLeagueState. The standings in progressData are built from the
 * record, and must exist before a period ends because the next tier is taken from their prize.
 * State changes go through SetStoredLeagueData, which saves at once.
 */
#include "game/city/LeagueManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/serial/PlatformRandom.h"
#include "game/city/ButtonLeagueController.h"
#include "game/core/records/CitySavedData.h"
#include "game/city/UI_Panel_League.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/core/DataManagerAbstract.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
// The hub is looked up on each call instead of being kept, and callers have to cope with null when
// there is no hub or no save manager.
SaveLoadManager* Saves()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->saveLoadMgr.get() : nullptr;
}

TimeStampManager* Stamps()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->timeStampManager.get() : nullptr;
}

// Looks at the city the player is in now, by its index; City_02 itself is not enough, and missing
// save data counts as no.
bool CityReachesTheLeague()
{
    SaveLoadManager* saves = Saves();
    const CitySavedData* city = saves ? saves->LastSavedData.CurrentCityData.get() : nullptr;
    return city && static_cast<int>(city->CityIndex) > static_cast<int>(MapCityIndex::City_02);
}

// Skips zero amounts and missing counters, so a prize can be paid part by part without checks at
// the call.
void Pay(DataManagerAbstract* counter, int amount)
{
    if (counter && amount != 0) counter->AddValue(amount, true, false, 0);
}
} // namespace

std::shared_ptr<LeagueData> LeagueManager::StoredRecord() const
{
    SaveLoadManager* saves = Saves();
    return saves ? saves->LastSavedData.leagueData : nullptr;
}

// The pointer is borrowed: the save data keeps the owning reference. Fetch it again after a new
// league is created, since the old record may be gone by then.
LeagueData* LeagueManager::GetStoredleagueData() const { return StoredRecord().get(); }

// The tier is repaired first because later steps build standings and prizes from it. The routine
// is started last, once the record and the stamp have been seen to, since a tick can end a period.
void LeagueManager::StartInitialize()
{
    // A tier the game never writes reads as the nearest one, the rest of the record kept.
    if (LeagueData* record = GetStoredleagueData()) {
        const int tier = static_cast<int>(record->leagueType);
        const int clamped = std::clamp(tier, 0, static_cast<int>(LeagueType::Diamond));
        if (tier != clamped) {
            engine::Log::Warning(engine::Log::Str("Saved league tier ", tier, " is outside 0..",
                                                  static_cast<int>(LeagueType::Diamond), "; clamped to ", clamped));
            record->leagueType = static_cast<LeagueType>(clamped);
            if (SaveLoadManager* saves = Saves()) saves->SaveSpecific(SaveLoadThis::leagueData);
        }
    }
    // 1. - 4.
    TryEnableLeagueData();
    if (TimeStampManager* stamps = Stamps()) stamps->RenewIfBeyondRule(TimeSettings, tymeStampType);
    if (!CheckIfTimeStampIsValid()) MakeNewTimeStamp();
    CheckAndChangeLeagueState(false);
    TimeShowingRoutine = StartRoutine(TimeShowing(engine::Ref<LeagueManager>(this)));
}

// Static, with its own Ref, so that the loop tests after each wait whether the manager still
// exists and ends when it does not.
engine::Routine LeagueManager::TimeShowing(engine::Ref<LeagueManager> self)
{
    while (self) {
        if (TimeStampManager* stamps = Stamps()) stamps->RenewIfBeyondRule(self->TimeSettings, self->tymeStampType);
        self->UpdateTimeNow();
        co_await engine::RealSeconds(1.0f);
    }
}

// The value travels as an int for each field: enums are cast back, and RunningWaiting is true for
// anything but 0. Without a record nothing is written or saved.
void LeagueManager::SetStoredLeagueData(LeagueWhatToSave whatToSave, int value)
{
    LeagueData* record = GetStoredleagueData();
    if (!record) return;
    switch (whatToSave) {
    case LeagueWhatToSave::NamesSeed: record->NamesSeed = value; break;
    case LeagueWhatToSave::LeagueType: record->leagueType = static_cast<LeagueType>(value); break;
    case LeagueWhatToSave::LegueState: record->leagueState = static_cast<LeagueState>(value); break;
    case LeagueWhatToSave::LegueProgress: record->LeagueProgress = value; break;
    case LeagueWhatToSave::RunningWaiting: record->RunningWaiting = value != 0; break;
    }
    if (SaveLoadManager* saves = Saves()) saves->SaveSpecific(SaveLoadThis::leagueData);
}

void LeagueManager::SetState(LeagueState state) { SetStoredLeagueData(LeagueWhatToSave::LegueState, static_cast<int>(state)); }

// The increment is kept for display even when there is no record to add it to. The sum is made in
// 64 bits before clamping: 2147483000 + 1000 would overflow an int, and is stored as 2147483647.
void LeagueManager::IncreaseLeagueProgress(int ProgressIncrement)
{
    currentProgressIncrement = ProgressIncrement;
    LeagueData* data = GetStoredleagueData();
    if (!data) return;
    const long long sum = static_cast<long long>(data->LeagueProgress) + ProgressIncrement;
    SetStoredLeagueData(LeagueWhatToSave::LegueProgress,
                        static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max())));
}

// A positive addMinutes moves the clock forward: with one hour left, 90 gives minus 30 minutes and
// the next tick ends the period. Without a stamp manager the due time is the minimum date, so the
// result is far below zero.
engine::TimeSpan LeagueManager::GetRemainingTimeToStartOfFinishLeague() const
{
    TimeStampManager* stamps = Stamps();
    const engine::DateTime due = stamps ? stamps->GetTimeBasedData(tymeStampType) : engine::DateTime::MinValue();
    return due - engine::Clock::Now().AddMinutes(addMinutes);
}

// Compares with the plain clock, leaving addMinutes out, unlike the remaining time above. A stamp
// due exactly now already counts as passed.
bool LeagueManager::CheckIfTimeStampIsValid() const
{
    TimeStampManager* stamps = Stamps();
    if (!stamps) return false;
    return (stamps->GetTimeBasedData(tymeStampType) - engine::Clock::Now()).TotalMinutes() > 0;
}

// The developer offset is handed on to the new stamp and then cleared, so it acts on one period
// only.
void LeagueManager::MakeNewTimeStamp()
{
    if (TimeStampManager* stamps = Stamps())
        stamps->MakeNextEventTimeFromTimeBasedRepeatableSettings(TimeSettings, tymeStampType,
                                                                 engine::TimeSpan::FromMinutes(addMinutes));
    addMinutes = 0;
}

// Only a DISABLED record changes, so calling this again does not restart a league. The button is
// refreshed in either case.
void LeagueManager::TryEnableLeagueData()
{
    LeagueData* record = GetStoredleagueData();
    if (record && record->leagueState == LeagueState::DISABLED && CityReachesTheLeague()) {
        SetState(LeagueState::FistTimeENABLED);
        // The stamp made while the league was off may have passed long ago:
        // the first league runs a whole period instead of ending at once.
        if (!CheckIfTimeStampIsValid()) MakeNewTimeStamp();
    }
    InitializeButtonCtrl(ButtonLeagueController.get());
}

// The league is enabled and saved before the button's turn-on routine is awaited, so the state
// does not depend on the button being there or on the routine finishing.
engine::Routine LeagueManager::EnableLeagueRoutine()
{
    if (!CityReachesTheLeague()) co_return;
    TryEnableLeagueData();
    engine::Ref<::ButtonLeagueController> button = ButtonLeagueController;
    if (!button) co_return;
    engine::RoutineHandle turnOn = button->StartRoutine(button->TurnOnLeague());
    co_await turnOn;
}

// The standings share ownership of the stored record, so they have to be built again whenever a
// new record takes its place.
void LeagueManager::BuildStandings()
{
    newLeagueInitialized = true;
    progressData = std::make_unique<LeagueProgressData>(LeagueSettings, StoredRecord(),
                                                        GetRemainingTimeToStartOfFinishLeague(), PeriodLength());
}

void LeagueManager::ShowRemaining(engine::TimeSpan remaining)
{
    if (UI_shower) UI_shower->UpdateTimeBasedText(remaining < engine::TimeSpan::Zero() ? engine::TimeSpan::Zero() : remaining);
}

// A disabled league has no countdown and no period to end. Time left of exactly zero still counts
// as running; the period ends once it is negative.
void LeagueManager::UpdateTimeNow()
{
    LeagueData* record = GetStoredleagueData();
    if (!record || record->leagueState == LeagueState::DISABLED) return;
    // The standings come first, so a period that ends in this very tick has
    // them to freeze and to take the prize from.
    if (!newLeagueInitialized || !progressData) BuildStandings();
    const engine::TimeSpan remaining = GetRemainingTimeToStartOfFinishLeague();
    ShowRemaining(remaining);
    if (remaining < engine::TimeSpan::Zero()) {
        CoundonwFinishAction();
        // The panel is told last, when the state, the standings and the new stamp are already in
        // place.
        if (engine::Ref<UI_Panel_League> panel = UI_LeaguePanel) panel->FinishAction();
    }
}

void LeagueManager::CoundonwFinishAction()
{
    LeagueData* record = GetStoredleagueData();
    if (!record) return;
    if (!progressData) BuildStandings();
    // Taken before MakeNewTimeStamp moves the stamp, so the standings are updated with the time of
    // the period that just ended.
    const engine::TimeSpan remaining = GetRemainingTimeToStartOfFinishLeague();
    // 1. - 2. A running league ends in its off-season; an off-season ends in a new league.
    SetStoredLeagueData(LeagueWhatToSave::RunningWaiting, record->RunningWaiting ? 0 : 1);
    // The flag was flipped one line up, so true here means an off-season has ended.
    // CreateNewLeague may replace the record that this pointer refers to; SetState fetches the
    // stored one again, and the pointer is not used afterwards.
    if (record->RunningWaiting) {
        CreateNewLeague();
        SetState(LeagueState::FistTimeENABLED);
    } else {
        SetState(LeagueState::FirstTimeFinished);
    }
    // 3. - 6. The final standings are frozen, the next period gets its stamp.
    progressData->UpdateLeagueProgressData(remaining, PeriodLength());
    MakeNewTimeStamp();
    ShowRemaining(GetRemainingTimeToStartOfFinishLeague());
    InitializeButtonCtrl(ButtonLeagueController.get());
}

// Without a prize the tier stays as it was; with one, its LeagueWinLoose decides the move.
LeagueData LeagueManager::InitializeNewLeague(LeagueType oldLeagueType, const LeaguePricesSO* receivedPrices, int seed)
{
    const LeagueType tier = receivedPrices ? LeagueTierAfter(oldLeagueType, receivedPrices->LeagueWinLoose) : oldLeagueType;
    LeagueData record(tier, true, seed);
    record.leagueState = LeagueState::DISABLED;  // the period end switches it on
    return record;
}

// Order matters: the prize pointer comes from the old standings, so the new record is made before
// progressData is replaced, and it is stored before the new standings ask StoredRecord for it.
// With no old record the league starts in Bronze.
void LeagueManager::CreateNewLeague()
{
    LeagueData* old = GetStoredleagueData();
    const LeagueType tier = old ? old->leagueType : LeagueType::Bronze;
    const int seed = engine::PlatformRandom::Default().Range(1, 99999);
    auto record = std::make_shared<LeagueData>(InitializeNewLeague(tier, progressData ? progressData->GetMyPrices() : nullptr, seed));
    if (SaveLoadManager* saves = Saves()) saves->SetSpecificData(record, true);
    progressData = std::make_unique<LeagueProgressData>(LeagueSettings, StoredRecord(),
                                                        GetRemainingTimeToStartOfFinishLeague(), PeriodLength());
    newLeagueInitialized = true;
}

// FistTimeENABLED and FirstTimeFinished wait for a call with AfterPanelOpenCheck set, and then
// become Running and WaitingforNewLeague. Those two states pass with either value, while DISABLED
// goes no further than the button refresh.
void LeagueManager::CheckAndChangeLeagueState(bool AfterPanelOpenCheck)
{
    LeagueData* record = GetStoredleagueData();
    if (!record) return;
    const LeagueState state = record->leagueState;
    bool step = false;
    if (state == LeagueState::FistTimeENABLED && AfterPanelOpenCheck) {
        SetState(LeagueState::Running);
        step = true;
    } else if (state == LeagueState::Running) {
        step = true;
    } else if (state == LeagueState::FirstTimeFinished && AfterPanelOpenCheck) {
        SetState(LeagueState::WaitingforNewLeague);
        step = true;
    } else if (state == LeagueState::WaitingforNewLeague) {
        step = true;
    }
    // A stamp found passed ends the period as the tick would: the scores are
    // frozen, the off-season or the new league begins.
    if (step && !CheckIfTimeStampIsValid()) {
        if (!newLeagueInitialized || !progressData) BuildStandings();
        CoundonwFinishAction();
    }
    InitializeButtonCtrl(ButtonLeagueController.get());
}

// Pays the counters, moves the state on and saves before any waiting starts, leaving only the
// panels to the Claimed routine.
void LeagueManager::ReceivePrice(const LeaguePricesSO& prize, std::function<void()> FinishAction)
{
    ReceivedPrices = prize;
    // The prize and the state that marks it claimed are stored together: a kill pays it
    // once or not at all.
    DealWrites deal;
    if (PernamentScene* hub = PernamentScene::instance) {
        Pay(hub->moneyManager.get(), prize.Money);
        Pay(hub->energyManager.get(), prize.energy);
        Pay(hub->diamondsManager.get(), prize.Gems);
        Pay(hub->XrayShowerManager.get(), prize.Xray);
        Pay(hub->KickoutShowerManager.get(), prize.KickOut);
        Pay(hub->ApprisalShowerManager.get(), prize.Apprisal);
    }
    LeagueData* record = GetStoredleagueData();
    // The state test matters because the same call would turn FistTimeENABLED into Running. The
    // prize is read in full before this point, as a passed stamp makes the call create a new
    // league and replace the standings.
    if (record && record->leagueState == LeagueState::FirstTimeFinished) CheckAndChangeLeagueState(true);
    if (SaveLoadManager* saves = Saves()) saves->SaveSpecific(SaveLoadThis::leagueData);
    StartRoutine(Claimed(engine::Ref<LeagueManager>(this), std::move(FinishAction)));
}

// The callback runs before the half-second wait. Manager, hub and spawner are checked after it
// because they can go away in the meantime, and the new panel's routine belongs to the spawner.
engine::Routine LeagueManager::Claimed(engine::Ref<LeagueManager> self, std::function<void()> finish)
{
    if (finish) finish();
    co_await engine::RealSeconds(0.5f);
    PernamentScene* hub = PernamentScene::instance;
    if (!self || !hub || !hub->panelSpawner) co_return;
    UI_PanelSpawner* spawner = hub->panelSpawner.get();
    spawner->StartRoutine(spawner->CreatePanel(GenericPanelType::LeaguePanel));
}

void LeagueManager::ConnectToManager(::ButtonLeagueController* button, bool Disconect)
{
    if (Disconect) {
        // Only the button now registered can remove itself, so an old one disconnecting late does
        // not drop its successor.
        if (ButtonLeagueController.get() == button) ButtonLeagueController = nullptr;
        return;
    }
    ButtonLeagueController = button;
    InitializeButtonCtrl(button);
}

// Does nothing without a button or a record, which lets the state changes above call it
// unconditionally.
void LeagueManager::InitializeButtonCtrl(::ButtonLeagueController* button)
{
    LeagueData* record = GetStoredleagueData();
    if (button && record) button->ProcessLeagueState(record->leagueState);
}

// Registering first lets the tick fill the text at once instead of up to a second later. The tick
// returns early for a disabled league, hence the extra call below.
void LeagueManager::ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes /*timeStamType*/)
{
    UI_shower = timeShower;
    UpdateTimeNow();
    // A league that is off still shows when the schedule comes round.
    if (LeagueData* record = GetStoredleagueData(); record && record->leagueState == LeagueState::DISABLED)
        ShowRemaining(GetRemainingTimeToStartOfFinishLeague());
}

void LeagueManager::DisconnectTimeShower(AllTimeStampTypes /*timeStamType*/) { UI_shower = nullptr; }

void LeagueManager::ConnectUIPanel(UI_Panel_League* panel)
{
    // Set before the tick, so a period that ends in that very call reaches this panel through
    // FinishAction.
    UI_LeaguePanel = panel;
    UpdateTimeNow();
    // The tick builds no standings for a disabled league, but the panel still needs some to show.
    if (!progressData) BuildStandings();
    progressData->UpdateLeagueProgressData(GetRemainingTimeToStartOfFinishLeague(), PeriodLength());
    // UI_LeaguePanel is tested again because the tick above can run the panel's FinishAction,
    // after which it may no longer be connected.
    if (panel && UI_LeaguePanel) panel->FillLeague(*progressData);
}

void LeagueManager::DisconnectUIPanel() { UI_LeaguePanel = nullptr; }
