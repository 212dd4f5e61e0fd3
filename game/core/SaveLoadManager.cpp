#include "game/core/SaveLoadManager.h"

#include "engine/core/Log.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SavedDataRanges.h"
#include "game/core/TimeStampNames.h"


using engine::Log;

namespace {

bool ValidSlot(int n) { return n >= 0 && n < SaveLoadThisCount; }

template <typename T>
void Store(SaveLoadThis slot, const std::shared_ptr<T>& record)
{
    if (!record) return;  // an absent slot has nothing to write
    try {
        PlayerPrefs::SetString(std::string(SlotKey(slot)), SaveLoadController::SaveToStringBinary(*record));
    } catch (const std::exception& ex) {
        Log::Error(Log::Str("Could not save slot ", SlotKey(slot), ": ", ex.what()));
    }
}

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
    const DataToSave& source = UseTestClass ? TestingSavedData : LastSavedData;
    switch (whatToSave) {
    case SaveLoadThis::TimeStampData: Store(whatToSave, source.timeStampData); break;
    case SaveLoadThis::CityData: Store(whatToSave, source.CurrentCityData); break;
    case SaveLoadThis::PlayerData: Store(whatToSave, source.PlayerSavedData); break;
    case SaveLoadThis::AllObjects: Store(whatToSave, source.AllObjectSavedData); break;
    case SaveLoadThis::TutorialProgress: Store(whatToSave, source.TutorialProgressData); break;
    case SaveLoadThis::globalSettings: Store(whatToSave, source.globalSettings); break;
    case SaveLoadThis::leagueData: Store(whatToSave, source.leagueData); break;
    case SaveLoadThis::pawnShopData: Store(whatToSave, source.pawnShopData); break;
    }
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
    for (int i = 0; i < SaveLoadThisCount; ++i) SaveSpecific(i, UseTestClass);
}

void SaveLoadManager::LoadSpecific(int whatToLoad)
{
    if (!ValidSlot(whatToLoad)) return;
    LoadSpecific(static_cast<SaveLoadThis>(whatToLoad));
}

void SaveLoadManager::LoadSpecific(SaveLoadThis whatToLoad)
{
    DataToSave& d = LastSavedData;
    const SavedDataRanges& ranges = Ranges;
    switch (whatToLoad) {
    case SaveLoadThis::TimeStampData: Load(whatToLoad, d.timeStampData, ranges); break;
    case SaveLoadThis::CityData: Load(whatToLoad, d.CurrentCityData, ranges); break;
    case SaveLoadThis::PlayerData: Load(whatToLoad, d.PlayerSavedData, ranges); break;
    case SaveLoadThis::AllObjects: Load(whatToLoad, d.AllObjectSavedData, ranges); break;
    case SaveLoadThis::TutorialProgress: Load(whatToLoad, d.TutorialProgressData, ranges); break;
    case SaveLoadThis::globalSettings: Load(whatToLoad, d.globalSettings, ranges); break;
    case SaveLoadThis::leagueData: Load(whatToLoad, d.leagueData, ranges); break;
    case SaveLoadThis::pawnShopData: Load(whatToLoad, d.pawnShopData, ranges); break;
    }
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
    if (!d.PlayerSavedData) SetSpecificData(first.FreshPlayerSavedData(), true);
    if (!d.CurrentCityData) SetSpecificData(first.FreshCityData(), true);
    if (!d.leagueData) SetSpecificData(first.FreshLeague(), true);
    if (!d.pawnShopData) SetSpecificData(first.EmpthyPawnshopData(), true);
    if (!d.TutorialProgressData) SetSpecificData(std::make_shared<::TutorialProgressData>(), true);
    if (!d.AllObjectSavedData) SetSpecificData(first.InitialObjectList(), true);
    if (!d.timeStampData) {
        TimeStampNames* names = StampNames();
        SetSpecificData(names ? names->InitializeEmpthyTimeStampData() : TimeStampNames().InitializeEmpthyTimeStampData(),
                        true);
    }
    if (!d.globalSettings) SetSpecificData(first.FirstGlobalSettings(), true);
}

bool SaveLoadManager::DataExist(int whatToFill) const
{
    if (!ValidSlot(whatToFill)) return false;
    return DataExist(static_cast<SaveLoadThis>(whatToFill));
}

bool SaveLoadManager::DataExist(SaveLoadThis whatToFill) const
{
    const DataToSave& d = LastSavedData;
    switch (whatToFill) {
    case SaveLoadThis::TimeStampData: return d.timeStampData != nullptr;
    case SaveLoadThis::CityData: return d.CurrentCityData != nullptr;
    case SaveLoadThis::PlayerData: return d.PlayerSavedData != nullptr;
    case SaveLoadThis::AllObjects: return d.AllObjectSavedData != nullptr;
    case SaveLoadThis::TutorialProgress: return d.TutorialProgressData != nullptr;
    case SaveLoadThis::globalSettings: return d.globalSettings != nullptr;
    case SaveLoadThis::leagueData: return d.leagueData != nullptr;
    case SaveLoadThis::pawnShopData: return d.pawnShopData != nullptr;
    }
    return false;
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

#define SLOT_SETTER(Type, Slot, Field)                                              \
    void SaveLoadManager::SetSpecificData(std::shared_ptr<Type> v, bool AutoSave)  \
    {                                                                               \
        LastSavedData.Field = std::move(v);                                         \
        if (AutoSave) SaveSpecific(SaveLoadThis::Slot, false);                      \
    }
SLOT_SETTER(TimeStampData, TimeStampData, timeStampData)
SLOT_SETTER(CitySavedData, CityData, CurrentCityData)
SLOT_SETTER(PlayerSavedData, PlayerData, PlayerSavedData)
SLOT_SETTER(CollectedObjectSavedData, AllObjects, AllObjectSavedData)
SLOT_SETTER(TutorialProgressData, TutorialProgress, TutorialProgressData)
SLOT_SETTER(GlobalSettings, globalSettings, globalSettings)
SLOT_SETTER(LeagueData, leagueData, leagueData)
SLOT_SETTER(PawnShopData, pawnShopData, pawnShopData)
#undef SLOT_SETTER

PlayerSavedData* SaveLoadManager::LivePlayerData()
{
    return live_ ? live_->LastSavedData.PlayerSavedData.get() : nullptr;
}
