/*
 * Encodes records straight into one byte buffer, with class metadata prepared beforehand by
 * StreamClass. Ids are fixed at the start (root 1, library 2) and counted from 3 afterwards, which
 * is why metadata naming the library can be reused in any stream. Begin resets the state; the
 * caller then writes class records and values in member order, and RunDeferred writes the bodies
 * of referenced objects before End closes the stream.
 */
#include "engine/serial/NrbfStreamWriter.h"

#include <stdexcept>

namespace engine::nrbf {

namespace {

// Every stream of this writer gives the game's library the first id after the root's.
constexpr int32_t kGameLibraryId = StreamWriter::LibraryId();

// Writes the length in groups of 7 bits, lowest first, with the high bit set while more follow:
// 300 becomes 0xAC 0x02. The do loop makes an empty string still write its single 0 byte.
void PutLps(std::vector<uint8_t>& out, const std::string& s)
{
    auto n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        out.push_back(b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
}

void PutI32(std::vector<uint8_t>& out, int32_t v)
{
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

// An empty library passes: it marks a system class, which is written without a library id.
void RequireGameLibrary(const std::string& library, const std::string& where)
{
    if (!library.empty() && library != kGameLibrary)
        throw std::logic_error("stream writer: " + where + " is of another library than the game's");
}

} // namespace

// The format groups metadata by kind: all names, then all type bytes, then the extra details of
// those types that need them, in member order. The body reads layout_ because the parameter has
// been moved from.
StreamClass::StreamClass(ClassLayout layout) : layout_(std::move(layout))
{
    RequireGameLibrary(layout_.library, layout_.typeName);
    PutLps(metadata_, layout_.typeName);
    PutI32(metadata_, static_cast<int32_t>(layout_.members.size()));
    for (const MemberInfo& m : layout_.members) PutLps(metadata_, m.name);
    for (const MemberInfo& m : layout_.members) metadata_.push_back(static_cast<uint8_t>(m.type.binaryType));
    for (const MemberInfo& m : layout_.members) {
        const TypeInfo& t = m.type;
        switch (t.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: metadata_.push_back(static_cast<uint8_t>(t.primitive)); break;
        case BinaryType::SystemClass: PutLps(metadata_, t.className); break;
        case BinaryType::Class:
            if (t.library != kGameLibrary) throw std::logic_error("stream writer: " + t.className + " needs the game's library");
            PutLps(metadata_, t.className);
            PutI32(metadata_, kGameLibraryId);
            break;
        default: break;
        }
    }
    // Matches RecordType: type 5 ends with the library id, type 4 has none.
    if (!layout_.library.empty()) PutI32(metadata_, kGameLibraryId);
}

StreamClass StreamClass::Enum(std::string enumType)
{
    return StreamClass(ClassLayout{std::move(enumType), kGameLibrary, {{"value__", TypeInfo::Primitive(PrimitiveType::Int32)}}});
}

std::span<const uint8_t> StreamWriter::Header()
{
    // Built on the first call and kept for the life of the process, so the returned span stays
    // valid. StreamReader::Begin compares against these same bytes.
    static const std::vector<uint8_t> header = [] {
        std::vector<uint8_t> h;
        h.reserve(64);
        h.push_back(0);
        PutI32(h, RootId());
        PutI32(h, -1);
        PutI32(h, 1);
        PutI32(h, 0);
        h.push_back(12);
        PutI32(h, kGameLibraryId);
        PutLps(h, kGameLibrary);
        return h;
    }();
    return header;
}

void StreamWriter::Begin()
{
    out_.clear();
    // Metadata ids hold within one stream only; an entry left from the previous one would make
    // ClassRecord refer to a record this stream lacks.
    written_.clear();
    deferred_.clear();
    counter_ = kGameLibraryId + 1;
    const std::span<const uint8_t> header = Header();
    Bytes(header.data(), header.size());
}

void StreamWriter::ClassRecord(const StreamClass& cls, int32_t id)
{
    // The name comparison catches a second StreamClass of the same type. Layouts aren't compared,
    // so both must describe the same members. The pointers are kept, so each class must outlive
    // the stream.
    for (const Written& w : written_)
        if (w.cls == &cls || w.cls->TypeName() == cls.TypeName()) {
            U8(1);
            Raw(id);
            Raw(w.id);
            return;
        }
    U8(cls.RecordType());
    Raw(id);
    Bytes(cls.Metadata().data(), cls.Metadata().size());
    written_.push_back({&cls, id});
}

void StreamWriter::Lps(const std::string& s) { PutLps(out_, s); }

void StreamWriter::String(const std::string* text)
{
    if (!text) {
        Null();
        return;
    }
    U8(6);
    // Each non-null string gets a new id and is written in full, even if its text repeats; null
    // uses no id.
    Raw(NextId());
    Lps(*text);
}

void StreamWriter::Enum(const StreamClass& cls, int32_t value)
{
    // The counter still moves forward: with 3 next, the first value gets id -3, and a second of
    // the same class writes 1, -4, -3 before its number.
    ClassRecord(cls, -NextId());
    Raw(value);
}

int32_t StreamWriter::Reference()
{
    // The id is drawn here, not when the body is written, so ids follow the order of references.
    const int32_t id = NextId();
    U8(9);
    Raw(id);
    return id;
}

void StreamWriter::RunDeferred()
{
    // Indexing and copying matter because a body may call Defer and reallocate the queue. If the
    // root defers A and B, and A defers C, the order is A, B, C.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        const Deferred d = deferred_[i];
        d.body(*this, d.object, d.id);
    }
    deferred_.clear();
}

void StreamWriter::BoolArray(int32_t id, std::span<const uint8_t> values)
{
    U8(15);
    Raw(id);
    Raw(static_cast<int32_t>(values.size()));
    U8(static_cast<uint8_t>(PrimitiveType::Boolean));
    const size_t at = out_.size();
    out_.resize(at + values.size());
    // Taken after resize, which may move the buffer.
    uint8_t* p = out_.data() + at;
    const uint8_t* in = values.data();
    for (size_t i = 0, n = values.size(); i < n; ++i) p[i] = in[i] != 0;
}

void StreamWriter::DateTimeArray(int32_t id, int32_t length)
{
    // The caller must follow with exactly length values of 8 bytes; nothing here checks that.
    U8(15);
    Raw(id);
    Raw(length);
    U8(static_cast<uint8_t>(PrimitiveType::DateTime));
}

void StreamWriter::ClassArray(int32_t id, const std::string& elementType, int32_t length)
{
    U8(7);
    Raw(id);
    U8(static_cast<uint8_t>(BinaryArrayType::Single));
    // The rank: one dimension, hence the single length after it.
    Raw(int32_t{1});
    Raw(length);
    U8(static_cast<uint8_t>(BinaryType::Class));
    Lps(elementType);
    Raw(kGameLibraryId);
}

} // namespace engine::nrbf
