#pragma once
// The stored form of the eight records: Base64 text of the MS-NRBF stream the
// .NET serialiser writes for the record as the root object. Class names,
// member names, types and order are the format: each record's field list.

#include <memory>
#include <optional>
#include <string>

#include "engine/serial/NrbfStreamWriter.h"
#include "game/core/records/DataToSave.h"

class SaveLoadController {
public:
    // For each of the eight record classes.
    template <typename T>
    static std::string SaveToStringBinary(const T& record);
    // The stream alone, into the writer's buffer (a save reuses one writer).
    template <typename T>
    static void WriteStream(const T& record, engine::nrbf::StreamWriter& writer);

    // Gives nothing and the reason in *error for text that is not Base64, not a
    // valid stream, or a record of another class.
    template <typename T>
    static std::optional<T> LoadBinaryFromString(const std::string& str, std::string* error);

    // A decoded root of one of the eight record classes as the game reads it: the record's
    // fields as its field list names them, for viewing (tools/nrbf-dump). Null for a root of
    // another class; the reason in *error when the record cannot be read.
    static std::shared_ptr<engine::nrbf::ClassObject> AsRecord(const engine::nrbf::ClassObject& root, std::string* error);
};
