#pragma once
// Keeps the eight saved records in memory, loads them in the first start-up
// phase, gives missing slots their first-run records and writes a slot when
// its owner asks.

#include <memory>

#include "engine/core/Object.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/SaveLoadThis.h"
#include "game/core/SavedDataRanges.h"
#include "game/core/records/DataToSave.h"

class TimeStampManager;
class TimeStampNames;
class LeagueManager;
class SaveLoadFirstRunValues;

class SaveLoadManager : public PernamentSceneAbstractComponent {
public:
    engine::Ref<TimeStampManager> timeStampManager;
    engine::Ref<LeagueManager> leagueManager;
    DataToSave LastSavedData;
    engine::Ref<SaveLoadFirstRunValues> FirstRunData;
    // The bounds a loaded record is checked against; the hub builder hands over the level-up's
    // thresholds.
    SavedDataRanges Ranges;
    DataToSave TestingSavedData;
    SaveLoadThis TestWhat = SaveLoadThis::PlayerData;
    bool UseTestingData = false;

    void AwakeInitialize() override;
    void StartInitialize() override {}
    // Every slot again when the game is paused or loses focus: a process
    // killed in the background then loses nothing.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void SaveSpecific(SaveLoadThis whatToSave, bool UseTestClass = false);
    void SaveSpecific(int whatToSave, bool UseTestClass = false);
    void SaveAllData(bool UseTestClass = false);
    void LoadSpecific(SaveLoadThis whatToLoad);
    void LoadSpecific(int whatToLoad);
    void LoadAllData();
    void InitializeDefaultValuesIfEmpthy();
    bool DataExist(SaveLoadThis whatToFill) const;
    bool DataExist(int whatToFill) const;
    void ResetSaveFile();
    void ClearSpecific(SaveLoadThis whatToLoad);
    void ClearAll();

    void TestLoad() { LoadSpecific(TestWhat); }
    void TestSave() { SaveSpecific(TestWhat, UseTestingData); }
    void TestClear() { ClearSpecific(TestWhat); }

    // Typed slot setters (SetSpecificData for each record class).
    void SetSpecificData(std::shared_ptr<TimeStampData> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<CitySavedData> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<PlayerSavedData> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<CollectedObjectSavedData> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<TutorialProgressData> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<GlobalSettings> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<LeagueData> v, bool AutoSave);
    void SetSpecificData(std::shared_ptr<PawnShopData> v, bool AutoSave);

    // Key under which a stored slot that could not be read is kept.
    static std::string BackupKey(SaveLoadThis slot);
    // The running game's player record: that of the save manager that started last (the
    // hub's); null while none has.
    static PlayerSavedData* LivePlayerData();

private:
    // The stamp names the reset lists, the time stamp manager's.
    TimeStampNames* StampNames() const;
    static engine::Ref<SaveLoadManager> live_;
};
