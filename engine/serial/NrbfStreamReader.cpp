/*
 * Walks a byte stream in step with StreamWriter, checking each record against what the writer
 * would have put there and copying the values out. Begin must come first, as it sets the id
 * counter and empties the class list and the queue. From then on ids are drawn in the writer's
 * order and compared, not looked up. A step that returns false may already have consumed bytes and
 * ids, so reading can't resume from there.
 */
#include "engine/serial/NrbfStreamReader.h"

namespace engine::nrbf {

namespace {

constexpr uint64_t kMaxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;

} // namespace

bool StreamReader::Expect(std::span<const uint8_t> bytes)
{
    if (Left() < bytes.size() || std::memcmp(p_, bytes.data(), bytes.size()) != 0) return false;
    p_ += bytes.size();
    return true;
}

bool StreamReader::Begin()
{
    counter_ = StreamWriter::LibraryId() + 1;
    seen_.clear();
    seenIds_.clear();
    deferred_.clear();
    return Expect(StreamWriter::Header());
}

bool StreamReader::ClassRecord(const StreamClass& cls, int32_t id)
{
    // Matching by name as well lets two StreamClass objects of one type share metadata, as the
    // writer does. The id kept is negative when an enumeration value came first.
    for (size_t i = 0; i < seen_.size(); ++i)
        if (seen_[i] == &cls || seen_[i]->TypeName() == cls.TypeName())
            return U8() == 1 && Expect(id) && Expect(seenIds_[i]);
    if (U8() != cls.RecordType() || !Expect(id) || !Expect(cls.Metadata())) return false;
    seen_.push_back(&cls);
    seenIds_.push_back(id);
    return true;
}

// The top two bits hold the kind of time: the mask keeps them out of the range check, while raw
// still returns them.
bool StreamReader::DateTime(uint64_t& raw) { return Raw(raw) && (raw & kTicksMask) <= kMaxDateTimeTicks; }

bool StreamReader::Lps(std::string& s)
{
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        const int b = U8();
        // The fifth byte shifts by 28; refusing a sixth keeps the shift below 32. Bytes 0xAC 0x02
        // give 44 + (2 << 7) = 300.
        if (b < 0 || i == 5) return false;
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    if (length > Left()) return false;
    s.assign(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    return true;
}

bool StreamReader::String(std::string& text, bool& isNull)
{
    const int rt = U8();
    isNull = rt == 10;
    if (isNull) {
        text.clear();
        return true;
    }
    // Only a real string draws an id; drawing one for null would put the later ids out of step.
    return rt == 6 && Expect(NextId()) && Lps(text);
}

bool StreamReader::Reference(int32_t& id)
{
    id = NextId();
    return U8() == 9 && Expect(id);
}

bool StreamReader::ReferenceOrNull(int32_t& id, bool& isNull)
{
    // Peeks without consuming, since Reference must still find its record byte.
    isNull = p_ < end_ && *p_ == 10;
    if (isNull) {
        ++p_;
        return true;
    }
    return Reference(id);
}

bool StreamReader::RunDeferred()
{
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Copied because the body may call Defer, and the growing vector would move its elements.
        const Deferred d = deferred_[i];
        if (!d.body(*this, d.object, d.id)) return false;
    }
    deferred_.clear();
    return true;
}

bool StreamReader::BoolArray(int32_t id, std::vector<uint8_t>& values)
{
    int32_t length = 0;
    // The sign is tested before the cast to size_t, and the length against the bytes left before
    // assign allocates.
    if (U8() != 15 || !Expect(id) || !Raw(length) || length < 0 ||
        U8() != static_cast<int>(PrimitiveType::Boolean) || static_cast<size_t>(length) > Left())
        return false;
    // A copy, then each byte made 0 or 1 (through local pointers only, so the loop runs wide).
    values.assign(p_, p_ + length);
    uint8_t* v = values.data();
    for (size_t i = 0, n = values.size(); i < n; ++i) v[i] = v[i] != 0;
    p_ += length;
    return true;
}

bool StreamReader::DateTimeArray(int32_t id, int32_t& length)
{
    // Dividing avoids an overflowing product: with 20 bytes left, at most 2 elements pass.
    return U8() == 15 && Expect(id) && Raw(length) && length >= 0 &&
           U8() == static_cast<int>(PrimitiveType::DateTime) && static_cast<size_t>(length) <= Left() / 8;
}

bool StreamReader::ClassArray(int32_t id, const std::string& elementType, int32_t& length)
{
    std::string type;
    // Each element takes at least five bytes (a reference), an enumeration value more.
    return U8() == 7 && Expect(id) && U8() == static_cast<int>(BinaryArrayType::Single) && Expect(1) &&
           Raw(length) && length >= 0 && U8() == static_cast<int>(BinaryType::Class) && Lps(type) &&
           type == elementType && Expect(StreamWriter::LibraryId()) && static_cast<size_t>(length) <= Left() / 5;
}

} // namespace engine::nrbf
