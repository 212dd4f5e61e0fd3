#pragma once
// Reading an MS-NRBF stream straight into the caller's own fields, the mirror of the stream
// writer (NrbfStreamWriter.h): the caller walks its record as the writer did, and each step
// checks that the stream holds exactly what the writer would have written there (record
// types, ids in order, class metadata byte for byte) before it takes the value.
//
// Any other stream, valid or not, makes a step return false; the stream reader says nothing
// about why. The caller then reads the stream through the graph reader (NrbfReader.h), which
// takes every valid form and tells what is wrong with the others. Streams of the writer, and
// those of the .NET formatter for the same objects (the same bytes), take the direct road.

#include "engine/serial/NrbfStreamWriter.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace engine::nrbf {

class StreamReader {
public:
    using DeferredBody = bool (*)(StreamReader&, void* object, int32_t id);

    explicit StreamReader(std::span<const uint8_t> bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    // The header and the game library's record, as the writer begins.
    bool Begin();
    // The end record, and nothing after it.
    bool End() { return U8() == 11 && p_ == end_; }

    // The class record of an object of class `cls` with id `id`: full metadata, equal to the
    // class's, the first time the class appears in the stream; a reference to it afterwards.
    bool ClassRecord(const StreamClass& cls, int32_t id);

    bool Int32(int32_t& v) { return Raw(v); }
    bool Bool(bool& v)
    {
        if (Left() < 1) return false;
        v = *p_++ != 0;
        return true;
    }
    // Ticks beyond the calendar's end are refused.
    bool DateTime(uint64_t& raw);
    // A string, or null (isNull).
    bool String(std::string& text, bool& isNull);
    bool Enum(const StreamClass& cls, int32_t& value) { return ClassRecord(cls, -NextId()) && Raw(value); }
    // A reference to an object that comes later: its id (pass it to Defer). isNull when the
    // member holds null instead (only where the writer may write null).
    bool Reference(int32_t& id);
    bool ReferenceOrNull(int32_t& id, bool& isNull);
    void Defer(DeferredBody body, void* object, int32_t id) { deferred_.push_back({body, object, id}); }
    bool RunDeferred();

    // One byte a flag, each 0 or 1 (any other byte reads as 1, as the class library reads it).
    bool BoolArray(int32_t id, std::vector<uint8_t>& values);
    // The header of DateTime[]: its length (the caller reads the elements, DateTime each).
    bool DateTimeArray(int32_t id, int32_t& length);
    // The header of `element[]` of a class of the game's library: its length.
    bool ClassArray(int32_t id, const std::string& elementType, int32_t& length);

    // Bytes not read yet: no count read from the stream may promise more elements than this.
    size_t Left() const { return static_cast<size_t>(end_ - p_); }

private:
    struct Deferred {
        DeferredBody body;
        void* object;
        int32_t id;
    };

    int32_t NextId() { return counter_++; }
    int U8() { return p_ < end_ ? *p_++ : -1; }
    template <typename T>
    bool Raw(T& v)
    {
        if (Left() < sizeof(T)) return false;
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return true;
    }
    bool Expect(int32_t want)
    {
        int32_t v;
        return Raw(v) && v == want;
    }
    bool Expect(std::span<const uint8_t> bytes);
    bool Lps(std::string& s);

    const uint8_t* p_;
    const uint8_t* end_;
    int32_t counter_ = 1;
    std::vector<const StreamClass*> seen_;  // classes whose metadata the stream has given
    std::vector<int32_t> seenIds_;          // the object id that gave it
    std::vector<Deferred> deferred_;
};

} // namespace engine::nrbf
