#include "game/core/SaveLoadManager.h"

#include "engine/core/Log.h"
#include "engine/serial/Base64.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SavedDataRanges.h"
#include "game/core/TimeStampNames.h"

#include <algorithm>
#include <span>

using engine::Log;

namespace {

bool ValidSlot(int n) { return n >= 0 && n < SaveLoadThisCount; }

// A slot that cannot be read keeps its text under a backup key, so nothing
// the player saved is lost when the slot gets its first-run record.
void KeepUnreadable(SaveLoadThis slot, const std::string& text, const std::string& why)
{
    std::string key = SaveLoadManager::BackupKey(slot);
    for (int n = 2; PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key) != text; ++n)
        key = SaveLoadManager::BackupKey(slot) + "." + std::to_string(n);
    PlayerPrefs::SetString(key, text);
    Log::Error(Log::Str("Saved slot ", SlotKey(slot), " could not be read (", why, "); kept as ", key,
                        ", the slot starts from its first-run values"));
}

// A record with a value the game never writes counts as unreadable too.
template <typename T>
void Load(SaveLoadThis slot, std::shared_ptr<T>& target, const SavedDataRanges& ranges)
{
    const std::string key(SlotKey(slot));
    if (!PlayerPrefs::HasKey(key)) return;
    std::string text = PlayerPrefs::GetString(key);
    std::string error;
    std::optional<T> record = SaveLoadController::LoadBinaryFromString<T>(text, &error);
    if (record) error = ranges.Check(*record);
    if (!record || !error.empty()) {
        KeepUnreadable(slot, text, error);
        return;
    }
    target = std::make_shared<T>(std::move(*record));
}

} // namespace

std::string SaveLoadManager::BackupKey(SaveLoadThis slot) { return std::string(SlotKey(slot)) + ".corrupt"; }

engine::Ref<SaveLoadManager> SaveLoadManager::live_;

TimeStampNames* SaveLoadManager::StampNames() const { return dynamic_cast<TimeStampNames*>(timeStampManager.object()); }

void SaveLoadManager::AwakeInitialize()
{
    live_ = this;
    ResetSaveFile();
    LoadAllData();
    InitializeDefaultValuesIfEmpthy();
}

void SaveLoadManager::SaveSpecific(int whatToSave, bool UseTestClass)
{
    if (!ValidSlot(whatToSave)) return;
    SaveSpecific(static_cast<SaveLoadThis>(whatToSave), UseTestClass);
}

void SaveLoadManager::SaveSpecific(SaveLoadThis whatToSave, bool UseTestClass)
{
    if (!ValidSlot(static_cast<int>(whatToSave))) return;
    StoreIfPut(PutSlot(whatToSave, UseTestClass ? TestingSavedData : LastSavedData));
}

bool SaveLoadManager::PutSlot(SaveLoadThis slot, const DataToSave& source)
{
    bool put = false;
    WithSlot(slot, [&](auto entry) {
        const auto& record = source.*decltype(entry)::field;
        if (!record) return;  // an absent slot has nothing to write
        try {
            SaveLoadController::WriteStream(*record, writer_);
        } catch (const std::exception& ex) {
            Log::Error(Log::Str("Could not save slot ", SlotKey(slot), ": ", ex.what()));
            return;
        }
        const std::span<const uint8_t> bytes = writer_.Bytes();
        std::vector<uint8_t>& last = lastPut_[static_cast<size_t>(slot)];
        const std::string key(SlotKey(slot));
        const bool stored = PlayerPrefs::HasKey(key);
        if (stored && !last.empty() && std::equal(bytes.begin(), bytes.end(), last.begin(), last.end())) return;
        std::string text = engine::Base64::Encode(bytes);
        last.assign(bytes.begin(), bytes.end());
        // The first save of a slot this run: the store may hold these very bytes already.
        if (stored && PlayerPrefs::GetString(key) == text) return;
        PlayerPrefs::Put(key, text);
        put = true;
    });
    return put;
}

void SaveLoadManager::StoreIfPut(bool put)
{
    if (!put) return;
    if (holds_ > 0) {
        pending_ = true;
        return;
    }
    PlayerPrefs::Save();
}

void SaveLoadManager::ReleaseWrites()
{
    if (holds_ == 0 || --holds_ > 0) return;
    if (pending_) {
        pending_ = false;
        PlayerPrefs::Save();
    }
}

void SaveLoadManager::OnDestroy()
{
    holds_ = 1;
    ReleaseWrites();
}

void SaveLoadManager::OnApplicationPause(bool paused)
{
    if (paused) SaveAllData();
}

void SaveLoadManager::OnApplicationFocus(bool focused)
{
    if (!focused) SaveAllData();
}

void SaveLoadManager::SaveAllData(bool UseTestClass)
{
    bool put = false;
    for (int i = 0; i < SaveLoadThisCount; ++i) put |= PutSlot(static_cast<SaveLoadThis>(i), UseTestClass ? TestingSavedData : LastSavedData);
    StoreIfPut(put);
}

void SaveLoadManager::LoadSpecific(int whatToLoad)
{
    if (!ValidSlot(whatToLoad)) return;
    LoadSpecific(static_cast<SaveLoadThis>(whatToLoad));
}

void SaveLoadManager::LoadSpecific(SaveLoadThis whatToLoad)
{
    if (!ValidSlot(static_cast<int>(whatToLoad))) return;
    DataToSave& d = LastSavedData;
    const SavedDataRanges& ranges = Ranges;
    WithSlot(whatToLoad, [&](auto entry) { Load(whatToLoad, d.*decltype(entry)::field, ranges); });
    lastPut_[static_cast<size_t>(whatToLoad)].clear();
    // A stamp array of another length than the stamp list is padded or cut to it.
    if (whatToLoad == SaveLoadThis::TimeStampData && d.timeStampData &&
        d.timeStampData->TimeStampsArray.size() != static_cast<size_t>(AllTimeStampTypesCount)) {
        Log::Warning(Log::Str("Saved time stamps hold ", d.timeStampData->TimeStampsArray.size(), " entries instead of ",
                              AllTimeStampTypesCount));
        d.timeStampData->TimeStampsArray.resize(AllTimeStampTypesCount, engine::DateTime::MinValue());
    }
}

void SaveLoadManager::LoadAllData()
{
    for (int i = 0; i < SaveLoadThisCount; ++i) LoadSpecific(i);
}

void SaveLoadManager::InitializeDefaultValuesIfEmpthy()
{
    SaveLoadFirstRunValues fallback;  // when the scene set no first-run values
    const SaveLoadFirstRunValues& first = FirstRunData ? *FirstRunData : fallback;
    DataToSave& d = LastSavedData;
    std::vector<SaveLoadThis> filled;
    auto fill = [&](auto record) {
        filled.push_back(SlotOf<typename decltype(record)::element_type>());
        SetSpecificData(std::move(record), false);
    };
    if (!d.PlayerSavedData) fill(first.FreshPlayerSavedData());
    if (!d.CurrentCityData) fill(first.FreshCityData());
    if (!d.leagueData) fill(first.FreshLeague());
    if (!d.pawnShopData) fill(first.EmpthyPawnshopData());
    if (!d.TutorialProgressData) fill(std::make_shared<::TutorialProgressData>());
    if (!d.AllObjectSavedData) fill(first.InitialObjectList());
    if (!d.timeStampData) {
        TimeStampNames* names = StampNames();
        fill(names ? names->InitializeEmpthyTimeStampData() : TimeStampNames().InitializeEmpthyTimeStampData());
    }
    if (!d.globalSettings) fill(first.FirstGlobalSettings());
    // Every first-run record in one write of the store.
    bool put = false;
    for (SaveLoadThis slot : filled) put |= PutSlot(slot, d);
    StoreIfPut(put);
}

bool SaveLoadManager::DataExist(int whatToFill) const
{
    if (!ValidSlot(whatToFill)) return false;
    return DataExist(static_cast<SaveLoadThis>(whatToFill));
}

bool SaveLoadManager::DataExist(SaveLoadThis whatToFill) const
{
    bool exists = false;
    WithSlot(whatToFill, [&](auto entry) { exists = LastSavedData.*decltype(entry)::field != nullptr; });
    return exists;
}

void SaveLoadManager::ResetSaveFile()
{
    if (TimeStampNames* names = StampNames()) {
        names->AllTimeStampNames.clear();
        for (int i = 0; i < AllTimeStampTypesCount; ++i) names->AllTimeStampNames.push_back(static_cast<AllTimeStampTypes>(i));
    }
    LastSavedData = DataToSave{};
}

void SaveLoadManager::ClearSpecific(SaveLoadThis whatToLoad)
{
    const std::string key(SlotKey(whatToLoad));
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    ResetSaveFile();
}

void SaveLoadManager::ClearAll()
{
    LastSavedData = DataToSave{};
    for (int i = 0; i < SaveLoadThisCount; ++i) ClearSpecific(static_cast<SaveLoadThis>(i));
}

PlayerSavedData* SaveLoadManager::LivePlayerData()
{
    return live_ ? live_->LastSavedData.PlayerSavedData.get() : nullptr;
}
