/*
 * Turns a saved record into Base64 text and back. Saving writes the record's fields as a binary
 * stream and encodes it; loading decodes the text, tries the direct reader and, if that gives up,
 * lets the graph reader parse the stream or explain what is wrong. Both load paths end in
 * AfterRead, which mends record contents that are readable but do not fit the game's item list.
 * Failures come back as an empty result with a reason, not as an exception from the record reader.
 */
#include "game/core/SaveLoadController.h"

#include "engine/core/Log.h"
#include "engine/serial/Base64.h"
#include "engine/serial/NrbfReader.h"
#include "game/core/RecordStream.h"
#include "game/core/SaveSlots.h"

using namespace engine::nrbf;
using engine::Log;

namespace {

// Ids index the found-items flags, so the highest is one below the count: 100 flags would allow
// 0..99.
constexpr int kMaxItemId = CollectedObjectsCount - 1;

// A saved item id outside the item range cannot come from the game: the entry is emptied.
void CheckItemId(int& id, const char* where)
{
    if (id >= 0 && id <= kMaxItemId) return;
    Log::Warning(Log::Str("Saved ", where, " holds item id ", id, ", outside 0..", kMaxItemId, ": ignored"));
    id = 0;
}

// What a record read from the store needs beyond its fields.
template <typename T>
void AfterRead(T&)
{
}

// A short flag list gains zeros at its end and a long one loses its tail, so code that indexes by
// item id finds a flag for each. The specialisation has to stand before the load template that
// uses it is instantiated.
template <>
void AfterRead(CollectedObjectSavedData& d)
{
    if (d.AllObjects.size() != static_cast<size_t>(CollectedObjectsCount)) {
        Log::Warning(Log::Str("Saved found-items record has ", d.AllObjects.size(), " flags instead of ",
                              CollectedObjectsCount, ": the rest count as not found"));
        d.AllObjects.resize(CollectedObjectsCount, 0);
    }
}

// Ids are put in range first, so Repair already works on corrected entries. A sell slot without an
// item is left alone.
template <>
void AfterRead(PawnShopData& d)
{
    for (PawnShopInventoryItem& e : d.InventoryItems) CheckItemId(e.ItemID, "pawn-shop inventory");
    for (PawnShopSellSlot& s : d.SellSlots)
        if (s.SlotItem) CheckItemId(s.SlotItem->ItemID, "pawn-shop sell slot");
    for (PawningItemData& p : d.PawningItems) CheckItemId(p.ItemID, "pawning entry");
    for (const std::string& line : d.Repair()) Log::Warning("Saved pawn-shop record: " + line);
}

} // namespace

template <typename T>
std::string SaveLoadController::SaveToStringBinary(const T& record)
{
    thread_local StreamWriter writer;  // one buffer, reused by every save
    recordstream::Write(writer, record);
    return engine::Base64::Encode(writer.Bytes());
}

// The bytes stay in the caller's writer, which lets PutSlot compare them before it spends time on
// Base64. Exceptions pass to the caller.
template <typename T>
void SaveLoadController::WriteStream(const T& record, StreamWriter& writer)
{
    recordstream::Write(writer, record);
}

template <typename T>
std::optional<T> SaveLoadController::LoadBinaryFromString(const std::string& str, std::string* error)
{
    thread_local std::vector<uint8_t> bytes;  // one buffer, reused by every load
    if (!engine::Base64::DecodeInto(str, bytes)) {
        if (error) *error = "not valid Base64 text";
        return std::nullopt;
    }
    {
        // The stream as the game (and the formatter) writes it: read on the way.
        T record;
        // A direct read that fails may have filled part of this record, so it is dropped with its
        // scope and the second path starts from a new one.
        if (recordstream::ReadDirect(bytes, record)) {
            AfterRead(record);
            return record;
        }
    }
    // Any other form: the graph reader takes every valid stream and says what is wrong with the rest.
    Result<std::shared_ptr<ClassObject>> root = ReadClass(bytes, T::ClassName);
    if (!root) {
        if (error) *error = root.Error();
        return std::nullopt;
    }
    // The field reader reports a missing or mismatched field by throwing; here that becomes an
    // empty result.
    try {
        T record;
        recordstream::Read(*root.Value(), record);
        AfterRead(record);
        return record;
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
}

// No AfterRead runs here. For a class that matches no slot, *error stays untouched, which tells
// that case from a failed read.
std::shared_ptr<ClassObject> SaveLoadController::AsRecord(const ClassObject& root, std::string* error)
{
    std::shared_ptr<ClassObject> graph;
    for (int i = 0; i < SaveLoadThisCount; ++i)
        WithSlot(static_cast<SaveLoadThis>(i), [&](auto entry) {
            using T = typename decltype(entry)::Record;
            // This leaves only the lambda; the loop goes on to the next record class.
            if (root.TypeName() != T::ClassName) return;
            try {
                T record;
                recordstream::Read(root, record);
                graph = recordstream::ToGraph(record);
            } catch (const std::exception& ex) {
                if (error) *error = ex.what();
            }
        });
    return graph;
}

// The templates are defined in this source file alone, so a record class absent from the list
// below would compile for its callers but fail to link.
#define SAVED_RECORD(T)                                                                                   \
    template std::string SaveLoadController::SaveToStringBinary(const T&);                                \
    template void SaveLoadController::WriteStream(const T&, StreamWriter&);                               \
    template std::optional<T> SaveLoadController::LoadBinaryFromString(const std::string&, std::string*);
SAVED_RECORD(TimeStampData)
SAVED_RECORD(CitySavedData)
SAVED_RECORD(PlayerSavedData)
SAVED_RECORD(CollectedObjectSavedData)
SAVED_RECORD(TutorialProgressData)
SAVED_RECORD(GlobalSettings)
SAVED_RECORD(LeagueData)
SAVED_RECORD(PawnShopData)
#undef SAVED_RECORD
