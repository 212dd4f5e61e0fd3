#pragma once
// The league: switched on with the third city, it runs periods and
// off-seasons on one saved stamp (LeagueTimeStamp) with a one-second
// real-time routine that lives as long as the game, creates each new league
// (new opponents, the tier moved by the last prize), adds auction profits to
// the score, pays the prize claimed, and keeps the map's league button, the
// standings panel and the countdown up to date.

#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "game/core/records/LeagueData.h"
#include "game/city/LeagueProgressData.h"
#include "game/city/LeagueSettingsSO.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/core/services/LeagueService.h"

class ButtonLeagueController;
class UI_Panel_League;

class LeagueManager : public PernamentSceneAbstractComponent, public LeagueService {
public:
    int PlayerLevelValueToEnableLeague = 0;  // shown on the page of a league not yet open
    bool newLeagueInitialized = false;
    AllTimeStampTypes tymeStampType = AllTimeStampTypes::LeagueTimeStamp;
    LeagueSettingsSO LeagueSettings;
    TimeBasedRepeatableSettings TimeSettings;
    LeaguePricesSO ReceivedPrices;
    int currentProgressIncrement = 0;  // read by the garage popup
    std::unique_ptr<LeagueProgressData> progressData;
    engine::Ref<UI_Panel_RemainingTimeShower> UI_shower;
    engine::Ref<UI_Panel_League> UI_LeaguePanel;
    engine::RoutineHandle TimeShowingRoutine;
    engine::Ref<::ButtonLeagueController> ButtonLeagueController;
    int addMinutes = 0;         // developer offset of the clock
    int addLeagueProgress = 0;  // developer increment

    void AwakeInitialize() override {}
    void StartInitialize() override;

    // The saved record itself; null before the records are loaded.
    LeagueData* GetStoredleagueData() const override;
    std::shared_ptr<LeagueData> StoredRecord() const;
    // Writes one field and saves the slot.
    void SetStoredLeagueData(LeagueWhatToSave whatToSave, int value);
    // Added also when zero or negative, saturating at 32 bits; saves the league slot.
    void IncreaseLeagueProgress(int ProgressIncrement) override;
    void AddLeagueProgressTest() { IncreaseLeagueProgress(addLeagueProgress); }
    engine::TimeSpan GetRemainingTimeToStartOfFinishLeague() const;
    engine::TimeSpan PeriodLength() const { return TimeSettings.EventRawTimespan(); }

    engine::Routine EnableLeagueRoutine();
    void TryEnableLeagueData();
    // Pays the prize at once and saves it, then moves the finished league on
    // to its off-season; the routine closes the info panel through
    // FinishAction and opens the standings.
    void ReceivePrice(const LeaguePricesSO& prize, std::function<void()> FinishAction);
    void CheckAndChangeLeagueState(bool AfterPanelOpenCheck);

    void ConnectToManager(::ButtonLeagueController* button, bool Disconect);
    void InitializeButtonCtrl(::ButtonLeagueController* button);
    void ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType) override;
    void DisconnectTimeShower(AllTimeStampTypes timeStamType) override;
    void ConnectUIPanel(UI_Panel_League* panel);
    void DisconnectUIPanel();

    // One tick of the one-second routine.
    void UpdateTimeNow();
    bool CheckIfTimeStampIsValid() const;
    void MakeNewTimeStamp();
    // The end of a running period or of an off-season.
    void CoundonwFinishAction();
    void CreateNewLeague();
    static LeagueData InitializeNewLeague(LeagueType oldLeagueType, const LeaguePricesSO* receivedPrices, int seed);

private:
    void SetState(LeagueState state);
    void BuildStandings();
    void ShowRemaining(engine::TimeSpan remaining);
    static engine::Routine TimeShowing(engine::Ref<LeagueManager> self);
    static engine::Routine Claimed(engine::Ref<LeagueManager> self, std::function<void()> finish);
};
