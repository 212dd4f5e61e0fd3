/*
 * Moves the saved records between memory and PlayerPrefs. At start-up the stored slots are loaded,
 * the ones still empty get first-run records, and a haul left over from the last visit is settled
 * into them. A save serialises a record, puts its text in the store only if it changed, and then
 * writes the store once. A hold counter postpones that write, so that several saves made under a
 * DealWrites reach the disk together.
 */
#include "game/core/SaveLoadManager.h"

#include "engine/core/Log.h"
#include "engine/serial/Base64.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadController.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SavedDataRanges.h"
#include "game/core/TimeStampNames.h"

#include <algorithm>
#include <cstdint>
#include <span>

using engine::Log;

namespace {

// Guards the casts from plain numbers and the indexing of lastPut_.
bool ValidSlot(int n) { return n >= 0 && n < SaveLoadThisCount; }

// A slot that cannot be read keeps its text under a backup key, so nothing the player saved is
// lost when the slot gets its first-run record. One copy a slot, and bounded: the store is
// written whole at every save, and a slot the game writes is a few kilobytes.
constexpr size_t kAsideLimit = 64 * 1024;

void KeepUnreadable(SaveLoadThis slot, const std::string& text, const std::string& why)
{
    const std::string key = SaveLoadManager::BackupKey(slot);
    std::string kept = "; kept as " + key;
    // The first copy wins and is not overwritten by a later failure. The comparison cuts the new
    // text at the same limit, so a text of 70000 bytes still matches the 65536 kept from it
    // earlier.
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetString(key, text.substr(0, kAsideLimit));
        if (text.size() > kAsideLimit) kept += Log::Str(" (its first ", kAsideLimit, " of ", text.size(), " bytes)");
    } else if (PlayerPrefs::GetString(key) != text.substr(0, kAsideLimit)) {
        kept = "; " + key + " keeps an earlier one";
    }
    Log::Error(Log::Str("Saved slot ", SlotKey(slot), " could not be read (", why, ")", kept,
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
    // From here the error text also carries the range check's complaint; empty means the values
    // passed.
    if (record) error = ranges.Check(*record);
    if (!record || !error.empty()) {
        KeepUnreadable(slot, text, error);
        return;
    }
    ranges.Fit(*record);
    // A new object replaces the old one, so anyone still holding the earlier pointer keeps the
    // earlier record.
    target = std::make_shared<T>(std::move(*record));
}

} // namespace

std::string SaveLoadManager::BackupKey(SaveLoadThis slot) { return std::string(SlotKey(slot)) + ".corrupt"; }

engine::Ref<SaveLoadManager> SaveLoadManager::live_;

TimeStampNames* SaveLoadManager::StampNames() const { return dynamic_cast<TimeStampNames*>(timeStampManager.object()); }

// The order matters: loading needs an empty LastSavedData to show which slots are missing, and
// settling the haul needs the player and found-items records that loading or the first-run values
// provide.
void SaveLoadManager::AwakeInitialize()
{
    live_ = this;
    ResetSaveFile();
    LoadAllData();
    InitializeDefaultValuesIfEmpthy();
    LoadPendingHaul();
    SettlePendingHaul("at the start after the game was stopped");
}

void SaveLoadManager::LoadPendingHaul()
{
    pendingHaul_ = {};
    if (!PlayerPrefs::HasKey(PendingHaul::Key)) return;
    const std::string text = PlayerPrefs::GetString(PendingHaul::Key);
    // ClearPendingHaul leaves an empty text rather than deleting the key, so empty means no haul,
    // not a broken one.
    if (text.empty()) return;
    std::string why;
    if (std::optional<PendingHaul> haul = PendingHaul::Parse(text, &why)) {
        pendingHaul_ = std::move(*haul);
        return;
    }
    // Kept aside once: the player's items are not dropped silently, nor read as something else.
    const std::string aside = std::string(PendingHaul::Key) + ".corrupt";
    if (!PlayerPrefs::HasKey(aside)) PlayerPrefs::Put(aside, text.substr(0, PendingHaul::MaxTextBytes));
    // Emptied so that the next start does not fail on the same text again; the copy and this
    // change go out in one write.
    PlayerPrefs::Put(PendingHaul::Key, "");
    StoreIfPut(true);
    Log::Error(Log::Str("The haul waiting to be settled could not be read (", why, "); kept as ", aside));
}

void SaveLoadManager::AddToPendingHaul(const std::vector<int>& items, int value)
{
    pendingHaul_.items.insert(pendingHaul_.items.end(), items.begin(), items.end());
    // The sum is made in 64 bits and then clamped: 2147483000 plus 1000 gives 2147483647 instead
    // of overflowing, and a negative total becomes 0.
    pendingHaul_.value = static_cast<int>(std::clamp<long long>(static_cast<long long>(pendingHaul_.value) + value, 0, INT32_MAX));
    PlayerPrefs::Put(PendingHaul::Key, pendingHaul_.Text());
    StoreIfPut(true);
}

void SaveLoadManager::ClearPendingHaul()
{
    if (pendingHaul_.empty()) return;
    pendingHaul_ = {};
    PlayerPrefs::Put(PendingHaul::Key, "");
    StoreIfPut(true);
}

void SaveLoadManager::SettlePendingHaul(const char* when)
{
    if (pendingHaul_.empty()) return;
    // Holds the store until this function returns. Otherwise ClearPendingHaul would write at once,
    // and a kill before the two saves below would lose both the haul and its money.
    DealWrites deal(this);
    DataToSave& d = LastSavedData;
    // Money may be below zero, so only the int range limits it: -50 with a haul of 200 becomes
    // 150.
    if (d.PlayerSavedData)
        d.PlayerSavedData->MoneyCount = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(d.PlayerSavedData->MoneyCount) + pendingHaul_.value, INT32_MIN, INT32_MAX));
    if (d.AllObjectSavedData)
        for (int id : pendingHaul_.items) d.AllObjectSavedData->AddToArray(id);
    Log::Info(Log::Str("The haul of ", pendingHaul_.items.size(), " items bought on the last visit is settled ", when,
                       ": sold for ", pendingHaul_.value));
    // Comes after the money, the items and the log line, which all read the haul that this
    // empties.
    ClearPendingHaul();
    SaveSpecific(SaveLoadThis::PlayerData);
    SaveSpecific(SaveLoadThis::AllObjects);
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

// Compares twice to avoid needless writes: first the raw stream with the one last put, then, if
// that does not settle it, the Base64 text with the stored text. The caller must pass the result
// to StoreIfPut, since nothing here reaches the disk.
bool SaveLoadManager::PutSlot(SaveLoadThis slot, const DataToSave& source)
{
    bool put = false;
    WithSlot(slot, [&](auto entry) {
        const auto& record = source.*decltype(entry)::field;
        if (!record) return;  // an absent slot has nothing to write
        try {
            // If this throws, the slot keeps its stored text and its lastPut_ bytes, and the other
            // slots can still be saved.
            SaveLoadController::WriteStream(*record, writer_);
        } catch (const std::exception& ex) {
            Log::Error(Log::Str("Could not save slot ", SlotKey(slot), ": ", ex.what()));
            return;
        }
        const std::span<const uint8_t> bytes = writer_.Bytes();
        std::vector<uint8_t>& last = lastPut_[static_cast<size_t>(slot)];
        const std::string key(SlotKey(slot));
        const bool stored = PlayerPrefs::HasKey(key);
        // The key has to exist as well: after ClearSpecific the bytes may equal the last ones
        // although the store no longer holds them.
        if (stored && !last.empty() && std::equal(bytes.begin(), bytes.end(), last.begin(), last.end())) return;
        std::string text = engine::Base64::Encode(bytes);
        // Remembered even when the text below proves equal, so the next save of an unchanged
        // record stops at the byte comparison.
        last.assign(bytes.begin(), bytes.end());
        // The first save of a slot this run: the store may hold these very bytes already.
        if (stored && PlayerPrefs::GetString(key) == text) return;
        PlayerPrefs::Put(key, text);
        put = true;
    });
    return put;
}

// Under a hold the write is only noted in pending_, and ReleaseWrites makes it good.
void SaveLoadManager::StoreIfPut(bool put)
{
    if (!put) return;
    if (holds_ > 0) {
        pending_ = true;
        return;
    }
    PlayerPrefs::Save();
}

// With two holds the first release goes from 2 to 1 and stores nothing; the second reaches 0 and
// writes if something was put. A release without a hold is ignored, so the counter cannot go
// negative.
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
    // Whatever the number of open holds, this makes the release below the last one.
    holds_ = 1;
    ReleaseWrites();
}

// Cheap to call often, because PutSlot skips unchanged slots and an unchanged store is not
// written.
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
    // The |= form calls PutSlot for every slot; a short-circuiting || would stop at the first one
    // that changed.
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
    // The record may have been mended while loading and no longer match the bytes of an earlier
    // put. With these forgotten, the next save compares against the stored text itself.
    lastPut_[static_cast<size_t>(whatToLoad)].clear();
    // A stamp array of another length than the stamp list is padded or cut to it.
    if (whatToLoad == SaveLoadThis::TimeStampData && d.timeStampData &&
        d.timeStampData->TimeStampsArray.size() != static_cast<size_t>(AllTimeStampTypesCount)) {
        Log::Warning(Log::Str("Saved time stamps hold ", d.timeStampData->TimeStampsArray.size(), " entries instead of ",
                              AllTimeStampTypesCount));
        // Runs after the load, so code indexing by stamp type finds an entry for each; added ones
        // hold the earliest date.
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
    // Finds the slot from the record's class and sets it without saving; the filled slots are put
    // together at the end.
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
        // Without a stamp manager a temporary name list supplies the empty stamps.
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

// Answers for the record in memory, not for the key in the store.
bool SaveLoadManager::DataExist(SaveLoadThis whatToFill) const
{
    bool exists = false;
    WithSlot(whatToFill, [&](auto entry) { exists = LastSavedData.*decltype(entry)::field != nullptr; });
    return exists;
}

// Empties memory only; stored slots stay and can be loaded again. The stamp names are listed anew
// in enum order.
void SaveLoadManager::ResetSaveFile()
{
    if (TimeStampNames* names = StampNames()) {
        names->AllTimeStampNames.clear();
        for (int i = 0; i < AllTimeStampTypesCount; ++i) names->AllTimeStampNames.push_back(static_cast<AllTimeStampTypes>(i));
    }
    LastSavedData = DataToSave{};
}

// Deletes one stored slot but drops every record from memory, so records must be loaded or filled
// again before LastSavedData is used.
void SaveLoadManager::ClearSpecific(SaveLoadThis whatToLoad)
{
    const std::string key(SlotKey(whatToLoad));
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    ResetSaveFile();
}

void SaveLoadManager::ClearAll()
{
    LastSavedData = DataToSave{};
    pendingHaul_ = {};
    // A haul left in the store would be settled into the new game's records at the next start.
    if (PlayerPrefs::HasKey(PendingHaul::Key)) PlayerPrefs::DeleteKey(PendingHaul::Key);
    for (int i = 0; i < SaveLoadThisCount; ++i) ClearSpecific(static_cast<SaveLoadThis>(i));
}

// The pointer does not own the record: loading, resetting or replacing the player slot can leave
// it dangling, so fetch it anew for each use. It is also null while that slot is empty.
PlayerSavedData* SaveLoadManager::LivePlayerData()
{
    return live_ ? live_->LastSavedData.PlayerSavedData.get() : nullptr;
}

// With no running manager the deal holds nothing, and both its ends do nothing.
DealWrites::DealWrites() : DealWrites(SaveLoadManager::live_.get()) {}

DealWrites::DealWrites(SaveLoadManager* saves) : saves_(saves)
{
    if (saves_) saves_->HoldWrites();
}

// The release happens on every way out of the scope, early returns and exceptions included, so a
// hold is not left open.
DealWrites::~DealWrites()
{
    if (saves_) saves_->ReleaseWrites();
}
