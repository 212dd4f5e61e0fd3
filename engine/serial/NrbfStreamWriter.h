#pragma once
// Writing an MS-NRBF stream straight from the caller's own fields, without an object graph:
// the same bytes the graph writer (NrbfWriter.h) gives for the same objects, for callers that
// know their class layouts up front and write the same records many times.
//
// The caller walks its record as the formatter would: the root's class record and members,
// each referenced object as a new id (Reference) whose body it writes later, first in first
// out (Defer and RunDeferred keep that queue). Metadata of a class is encoded once per
// process (StreamClass) and written in full only for its first object of a stream.
//
//     static const StreamClass league(layout);          // a ClassLayout, built once
//     writer.Begin();
//     writer.ClassRecord(league, writer.RootId());
//     writer.Int32(namesSeed);
//     writer.Enum(leagueTypeClass, 2);
//     ...
//     writer.RunDeferred();
//     writer.End();                                     // writer.Bytes() holds the stream
//
// Only single-library graphs of the game's own classes are written this way (the root and
// every class of the game's library, system classes without one); anything else goes through
// the graph writer.

#include "engine/serial/NrbfObject.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace engine::nrbf {

// A class's metadata, encoded once: everything of its full class record after the object id.
class StreamClass {
public:
    explicit StreamClass(ClassLayout layout);
    // The enumeration `enumType` of the game's library (one member value__ of Int32).
    static StreamClass Enum(std::string enumType);

    const ClassLayout& Layout() const { return layout_; }
    const std::string& TypeName() const { return layout_.typeName; }
    const std::vector<uint8_t>& Metadata() const { return metadata_; }
    uint8_t RecordType() const { return layout_.library.empty() ? 4 : 5; }

private:
    ClassLayout layout_;
    std::vector<uint8_t> metadata_;
};

class StreamWriter {
public:
    using DeferredBody = void (*)(StreamWriter&, const void* object, int32_t id);

    StreamWriter() { out_.reserve(8192); }

    // Starts a new stream in the same buffer: header and the game library's record.
    void Begin();
    void End() { U8(11); }
    static constexpr int32_t RootId() { return 1; }
    // What Begin writes: the stream header and the game library's record.
    static std::span<const uint8_t> Header();
    // The id of the game library's record; objects count on from the one after it.
    static constexpr int32_t LibraryId() { return 2; }
    std::span<const uint8_t> Bytes() const { return out_; }

    // The class record of an object: full metadata the first time the class appears in this
    // stream, a reference to that metadata afterwards.
    void ClassRecord(const StreamClass& cls, int32_t id);

    // Member values, in the order of the class's members.
    void Int32(int32_t v) { Raw(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void DateTime(uint64_t raw) { Raw(raw); }
    void String(const std::string* text);  // nullptr: null
    void Null() { U8(10); }
    // An enumeration value, inline with a negative id.
    void Enum(const StreamClass& cls, int32_t value);
    // A reference to an object written later: its new id (pass it to Defer).
    int32_t Reference();
    void Defer(DeferredBody body, const void* object, int32_t id) { deferred_.push_back({body, object, id}); }
    // Writes every deferred body, and those they defer in turn, in order.
    void RunDeferred();

    // Array records.
    // One byte a flag, written as 0 or 1.
    void BoolArray(int32_t id, std::span<const uint8_t> values);
    // The header of DateTime[]; the caller writes the elements (DateTime each).
    void DateTimeArray(int32_t id, int32_t length);
    // The header of `element[]` of a class of the game's library; the caller writes the
    // elements (Reference or Enum each).
    void ClassArray(int32_t id, const std::string& elementType, int32_t length);

private:
    struct Deferred {
        DeferredBody body;
        const void* object;
        int32_t id;
    };
    struct Written {
        const StreamClass* cls;
        int32_t id;
    };

    int32_t NextId() { return counter_++; }
    void U8(uint8_t v) { out_.push_back(v); }
    template <typename T>
    void Raw(T v)
    {
        const size_t at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &v, sizeof(T));
    }
    void Bytes(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
    void Lps(const std::string& s);

    std::vector<uint8_t> out_;
    int32_t counter_ = 1;
    std::vector<Written> written_;
    std::vector<Deferred> deferred_;
};

} // namespace engine::nrbf
