#pragma once
// Keeps the eight saved records in memory, loads them in the first start-up
// phase, gives missing slots their first-run records and writes a slot when
// its owner asks.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/serial/NrbfStreamWriter.h"
#include "game/core/PendingHaul.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/SaveLoadThis.h"
#include "game/core/SavedDataRanges.h"
#include "game/core/SaveSlots.h"
#include "game/core/records/DataToSave.h"

class TimeStampManager;
class TimeStampNames;
class LeagueManager;
class SaveLoadFirstRunValues;

class SaveLoadManager : public PernamentSceneAbstractComponent {
    friend class DealWrites;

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

    // Puts the record in its slot (the slot of its class), and saves the slot with AutoSave.
    template <class T>
    void SetSpecificData(std::shared_ptr<T> v, bool AutoSave)
    {
        constexpr SaveLoadThis slot = SlotOf<T>();
        LastSavedData.*std::tuple_element_t<static_cast<size_t>(slot), SaveSlots>::field = std::move(v);
        if (AutoSave) SaveSpecific(slot, false);
    }

    // While held (HoldWrites, as often as ReleaseWrites), saves change the store in memory
    // only; the last release stores every change in one write.
    void HoldWrites() { ++holds_; }
    void ReleaseWrites();
    // Held changes are stored when the manager goes, held or not.
    void OnDestroy() override;

    // The haul bought and not yet settled: added with the payment of each unit, in the same
    // write; cleared by the findings panel in the write that settles it.
    void AddToPendingHaul(const std::vector<int>& items, int value);
    bool HasPendingHaul() const { return !pendingHaul_.empty(); }
    void ClearPendingHaul();
    // Settles the haul as the findings panel would with nothing boxed: every item sold at its
    // value and recorded as found, in one write. A quit does this, and so does the next start
    // after a kill.
    void SettlePendingHaul(const char* when);

    // Key under which a stored slot that could not be read is kept.
    static std::string BackupKey(SaveLoadThis slot);
    // The running game's player record: that of the save manager that started last (the
    // hub's); null while none has.
    static PlayerSavedData* LivePlayerData();

private:
    // The stamp names the reset lists, the time stamp manager's.
    TimeStampNames* StampNames() const;
    static engine::Ref<SaveLoadManager> live_;
    // Puts the slot's stream in the store's memory unless the store holds it already; true
    // when it put something (the caller then saves the store once).
    bool PutSlot(SaveLoadThis slot, const DataToSave& source);
    // Stores the store when something was put, or later when writes are held.
    void StoreIfPut(bool put);

    void LoadPendingHaul();
    PendingHaul pendingHaul_;

    int holds_ = 0;
    bool pending_ = false;  // put while writes were held

    engine::nrbf::StreamWriter writer_;
    // The stream of each slot as this run last put it (empty: not put yet).
    std::array<std::vector<uint8_t>, SaveLoadThisCount> lastPut_;
};

// One deal (a price taken and something given, or progress applied) stored in one durable
// write: the running game's saves are held while it lives, so a kill leaves the deal wholly
// done or not at all. Holds nest; the outermost one stores.
class DealWrites {
public:
    DealWrites();
    explicit DealWrites(SaveLoadManager* saves);
    ~DealWrites();
    DealWrites(const DealWrites&) = delete;
    DealWrites& operator=(const DealWrites&) = delete;

private:
    engine::Ref<SaveLoadManager> saves_;
};
