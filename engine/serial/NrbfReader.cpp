/*
 * Parses the bytes of an MS-NRBF stream into a graph of shared nodes, or gives back a Failure with
 * a message. Read runs a Reader that checks the header, takes records until the end marker, then
 * patches references, looks up the root and walks the graph from it. Nested records recurse
 * through ReadValue, and the helpers share one read position, the id tables and two running
 * budgets for elements and bytes. References wait as fixups because a target may come later in the
 * stream, so a cycle can arise only in the patch step. Errors travel as ParseError until Read
 * converts them.
 */
#include "engine/serial/NrbfReader.h"

#include "engine/serial/Base64.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace engine::nrbf {

namespace {

constexpr uint64_t kMaxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999

// The byte that opens a record. Types 2 and 3 describe members without their types, so neither
// record switch accepts them and they end in the unexpected record failure.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kNullMultiple256 = 13,
    kNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// Not derived from std::exception, so Read needs a handler of its own for it.
struct ParseError {
    std::string message;
};

// Being noreturn, it can end a function that returns a value, as in Primitive and AdditionalInfo,
// without a dummy return.
[[noreturn]] void Fail(std::string message) { throw ParseError{std::move(message)}; }

// Smallest number of bytes one value of the type takes in the stream.
size_t MinSize(PrimitiveType t)
{
    // Serves as a lower bound when a claimed array length is compared with the bytes left. Char
    // counts 1 because it is UTF-8 of varying length, and Decimal counts 1 for the length prefix
    // of its text.
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    default: return 8;
    }
}

// Decides whether a value may stand where type t is declared. It is used both for values read in
// place and for references once their target is known. Only kinds are compared, not class names,
// and Class and SystemClass accept the same nodes.
bool Fits(const TypeInfo& t, const Value& v)
{
    if (t.binaryType == BinaryType::Primitive) return PrimitiveOf(v) == t.primitive;
    if (IsNull(v)) return true;
    // Object takes whatever is left, boxed primitives included, so this test has to come before
    // the one that turns non-node values away.
    if (t.binaryType == BinaryType::Object) return true;
    const auto* node = std::get_if<NodePtr>(&v);
    if (!node) return false;  // a boxed primitive where a typed reference is declared
    switch ((*node)->GetKind()) {
    case Node::Kind::String: return t.binaryType == BinaryType::String;
    case Node::Kind::Class: return t.binaryType == BinaryType::Class || t.binaryType == BinaryType::SystemClass;
    case Node::Kind::Array: {
        const ArrayObject& a = *(*node)->AsArray();
        switch (t.binaryType) {
        case BinaryType::PrimitiveArray:
            return a.Layout() == ArrayLayout::SinglePrimitive && a.ElementType().primitive == t.primitive;
        case BinaryType::StringArray:
        case BinaryType::ObjectArray:
        // A member of type T[] for some class T is declared as a class whose name is the array
        // type, so an array node has to pass here too.
        case BinaryType::Class:
        case BinaryType::SystemClass: return true;
        default: return false;
        }
    }
    }
    return false;
}

// One-shot parser: Run moves the read position and fills the tables, so another stream needs a new
// Reader. It holds raw pointers into the caller's bytes, which must stay alive while it runs.
// Strings and values are copied out, so the finished graph does not depend on that buffer.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const ReadOptions& options)
        : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), options_(options)
    {
    }

    ~Reader()
    {
        // Unlink everything not handed out, so that no destructor chain recurses and a
        // partial graph with cycles cannot leak.
        for (auto& node : all_) {
            // keep_ is filled at the very end of CheckGraph, so after any failure it is empty and
            // all registered nodes are unlinked. After success it holds what the root reaches;
            // objects in the stream that the root does not reach are still unlinked.
            if (!keep_.count(node.get())) Unlink(*node);
        }
    }

    // The order matters: records first, then fixups, then the root and the graph check. Checking
    // the graph before the fixups are applied would see Null in place of each reference and could
    // find no cycle.
    NodePtr Run()
    {
        if (U8() != kHeader) Fail("stream does not start with a SerializedStreamHeader");
        const int32_t rootId = I32();
        I32();  // header id
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0)
            Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            const size_t at = Offset();
            const uint8_t rt = U8();
            // Reading stops at this record, and bytes after it are not looked at.
            if (rt == kMessageEnd) break;
            switch (rt) {
            case kLibrary: ReadLibrary(); break;
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            // Top-level objects start at depth 0 and are not inline values. References and nulls
            // have no container at this level, so they fall to the default case.
            case kClassWithMembersAndTypes: ReadClassRecord(rt, 0, false); break;
            case kObjectString: ReadString(); break;
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString: ReadArray(rt, 0); break;
            default: Fail("unexpected record type " + std::to_string(rt) + " at offset " + std::to_string(at));
            }
        }

        // Now that objects_ is complete, backward and forward references resolve alike. The
        // declared type is tested here because the target's kind may have been unknown when the
        // reference was read.
        for (const Fixup& f : fixups_) {
            auto it = objects_.find(f.id);
            if (it == objects_.end()) Fail("dangling reference to object id " + std::to_string(f.id));
            Value v = NodePtr(it->second);
            if (!Fits(*f.declared, v))
                Fail("reference to object id " + std::to_string(f.id) + " where " + f.declared->Describe() + " is declared");
            Slot(*f.owner, f.index) = std::move(v);
        }

        auto root = objects_.find(rootId);
        if (root == objects_.end()) Fail("root object id " + std::to_string(rootId) + " is not in the stream");
        // The result is copied out before the Reader's destructor runs, and the nodes noted by
        // this call are the ones that destructor leaves linked.
        CheckGraph(root->second);
        return root->second;
    }

private:
    // A reference waiting for its target. The owner stays alive because all_ holds it. The slot is
    // kept as an index, not an address, because an array's element vector may still grow and move.
    // The declared type lives in a layout held by layouts_ or in the owning array.
    struct Fixup {
        Node* owner;
        size_t index;
        int32_t id;
        const TypeInfo* declared;
    };

    // ---- bytes ------------------------------------------------------------------

    size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
    size_t Left() const { return static_cast<size_t>(end_ - p_); }

    // Must be called before p_ is advanced or read through. It keeps p_ at or before end_, on
    // which the unsigned result of Left() depends.
    void Need(size_t n)
    {
        if (Left() < n) Fail("stream ends early (need " + std::to_string(n) + " bytes, " + std::to_string(Left()) + " left)");
    }

    template <typename T>
    T Raw()
    {
        Need(sizeof(T));
        T v;
        // Copied rather than read through a cast pointer, since fields in the stream have no
        // alignment.
        std::memcpy(&v, p_, sizeof(T));  // little-endian host
        p_ += sizeof(T);
        return v;
    }

    uint8_t U8() { return Raw<uint8_t>(); }
    int32_t I32() { return Raw<int32_t>(); }

    // Reads a signed count and refuses negatives, so callers can cast the result to size_t without
    // getting a huge number. Zero is allowed; a caller with a higher minimum, such as the array
    // rank, tests for it.
    int32_t Count(const char* what)
    {
        const int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }

    // Reads a length-prefixed string. The prefix holds seven bits per byte, lowest group first,
    // and a set top bit means another byte follows: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300
    // bytes of text.
    std::string Lps()
    {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail("string length prefix longer than 5 bytes");
            const uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > INT32_MAX) Fail("string length out of range");
        // Both tests come before the string is built, so a large claimed length fails without an
        // allocation of that size.
        Need(length);
        Charge(length);
        std::string s(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        return s;
    }

    // Decodes one UTF-8 character of one to three bytes, which is what fits a single UTF-16 unit.
    // For example E2 82 AC yields 2, then 0x82, then 0x20AC. A four-byte lead is refused because
    // its character would need a surrogate pair.
    char16_t Utf8Char()
    {
        const uint8_t b0 = U8();
        if (b0 < 0x80) return b0;
        int extra;
        uint32_t cp;
        if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
        else Fail("invalid UTF-8 in a Char value");
        for (int i = 0; i < extra; ++i) {
            const uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 in a Char value");
            cp = (cp << 6) | (b & 0x3F);
        }
        return static_cast<char16_t>(cp);
    }

    // Reads one bare value with no record byte before it. The caller has already read or knows the
    // type.
    Value Primitive(PrimitiveType t)
    {
        switch (t) {
        case PrimitiveType::Boolean: return U8() != 0;
        case PrimitiveType::Byte: return Raw<uint8_t>();
        case PrimitiveType::SByte: return Raw<int8_t>();
        case PrimitiveType::Char: return Utf8Char();
        case PrimitiveType::Int16: return Raw<int16_t>();
        case PrimitiveType::UInt16: return Raw<uint16_t>();
        case PrimitiveType::Int32: return Raw<int32_t>();
        case PrimitiveType::UInt32: return Raw<uint32_t>();
        case PrimitiveType::Int64: return Raw<int64_t>();
        case PrimitiveType::UInt64: return Raw<uint64_t>();
        case PrimitiveType::Single: return Raw<float>();
        case PrimitiveType::Double: return Raw<double>();
        case PrimitiveType::Decimal: {
            std::string text = Lps();
            if (text.empty()) Fail("empty Decimal value");
            // Decimal is kept as the text from the stream and is not converted to a number.
            return DecimalText{std::move(text)};
        }
        case PrimitiveType::TimeSpan: return TimeSpanTicks{Raw<int64_t>()};
        case PrimitiveType::DateTime: {
            const DateTimeBits d{Raw<uint64_t>()};
            if (static_cast<uint64_t>(d.Ticks()) > kMaxDateTimeTicks) Fail("DateTime ticks beyond 9999-12-31");
            return d;
        }
        case PrimitiveType::Null:
        case PrimitiveType::String: break;
        }
        Fail("primitive type " + std::to_string(static_cast<int>(t)) + " has no value");
    }

    // n values of one primitive type. Those of fixed size are bounds-checked once and copied
    // in one pass; the length-checked caller has made sure n is no more than the bytes left allow.
    void Primitives(PrimitiveType t, size_t n, std::vector<Value>& out)
    {
        out.reserve(n);
        switch (t) {
        case PrimitiveType::Boolean: return Fixed<uint8_t>(n, out, [](uint8_t b) { return Value(b != 0); });
        case PrimitiveType::Byte: return Fixed<uint8_t>(n, out, [](uint8_t v) { return Value(v); });
        case PrimitiveType::Int32: return Fixed<int32_t>(n, out, [](int32_t v) { return Value(v); });
        case PrimitiveType::Int64: return Fixed<int64_t>(n, out, [](int64_t v) { return Value(v); });
        case PrimitiveType::Single: return Fixed<float>(n, out, [](float v) { return Value(v); });
        case PrimitiveType::Double: return Fixed<double>(n, out, [](double v) { return Value(v); });
        case PrimitiveType::DateTime: {
            // The copy runs first and the range check follows over the new entries only, counted
            // from the old size. The limit is the same as in Primitive, so a date is judged alike
            // inside and outside an array.
            const size_t before = out.size();
            Fixed<uint64_t>(n, out, [](uint64_t v) { return Value(DateTimeBits{v}); });
            for (size_t i = before; i < out.size(); ++i)
                if (static_cast<uint64_t>(std::get<DateTimeBits>(out[i]).Ticks()) > kMaxDateTimeTicks)
                    Fail("DateTime ticks beyond 9999-12-31");
            return;
        }
        default:
            // Char and Decimal vary in length, so they cannot go through Fixed. The remaining
            // types come here as well and are bounds-checked one value at a time.
            for (size_t i = 0; i < n; ++i) out.push_back(Primitive(t));
        }
    }

    template <typename T, typename Make>
    void Fixed(size_t n, std::vector<Value>& out, Make make)
    {
        // Dividing the bytes left avoids multiplying an unchecked n. With 10 bytes left and 4-byte
        // values, 10 / 4 = 2, so n = 3 goes on to Need(12), which throws.
        if (n > Left() / sizeof(T)) Need(n * sizeof(T));  // fails, telling what was needed
        for (size_t i = 0; i < n; ++i) {
            T v;
            std::memcpy(&v, p_ + i * sizeof(T), sizeof(T));  // little-endian host
            out.push_back(make(v));
        }
        p_ += n * sizeof(T);
    }

    // Reads a type code and refuses those that carry no value, so that the switches on the type
    // need not deal with unknown codes from the stream.
    PrimitiveType PrimitiveCode()
    {
        const auto t = static_cast<PrimitiveType>(U8());
        if (!IsValuePrimitive(t)) Fail("invalid primitive type " + std::to_string(static_cast<int>(t)));
        return t;
    }

    // ---- bookkeeping -------------------------------------------------------------------

    void Spend(size_t n)
    {
        elements_ += n;
        if (elements_ > options_.maxElements)
            Fail("stream holds more than " + std::to_string(options_.maxElements) + " members and elements");
        Charge(n * sizeof(Value));
    }

    // Counted before the memory is taken, so a refused stream never takes it.
    void Charge(size_t bytes)
    {
        // A running total that is never lowered, even for text that ends up only in the tables.
        bytes_ += bytes;
        if (bytes_ > options_.maxBytes)
            Fail("stream would take more than " + std::to_string(options_.maxBytes) + " bytes in memory");
    }

    // Enters a node in both tables. Strings, class objects and arrays share one id space, so an id
    // used by two of them fails. Negative ids are accepted; only 0 is refused. Containers whose
    // slots may hold references are registered before they are filled, so all_ owns them when a
    // later record fails.
    template <typename T>
    std::shared_ptr<T> Register(int32_t id, std::shared_ptr<T> node)
    {
        if (id == 0) Fail("object id 0");
        Charge(sizeof(T) + 2 * sizeof(NodePtr));  // the node and its two entries in the tables
        if (!objects_.emplace(id, node).second) Fail("object id " + std::to_string(id) + " used twice");
        all_.push_back(node);
        return node;
    }

    const std::string& Library(int32_t id)
    {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("unknown library id " + std::to_string(id));
        return it->second;
    }

    // The slot a fixup refers to. Owners are class objects or arrays, since strings have no slots,
    // so whatever is not a class is taken as an array.
    static Value& Slot(Node& owner, size_t index)
    {
        if (ClassObject* c = owner.AsClass()) return c->ValueAt(index);
        return owner.AsArray()->Elements()[index];
    }

    // Drops the links a node holds to others. A class object keeps its slot count and has its
    // values set to Null, while an array is emptied; strings hold no links.
    static void Unlink(Node& node)
    {
        if (ClassObject* c = node.AsClass()) {
            for (size_t i = 0; i < c->MemberCount(); ++i) c->ValueAt(i) = Null{};
        } else if (ArrayObject* a = node.AsArray()) {
            a->Elements().clear();
        }
    }

    // ---- records -------------------------------------------------------------------

    void ReadLibrary()
    {
        const int32_t id = I32();
        std::string name = Lps();
        if (!libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " used twice");
    }

    // Reads the data that follows a binary type code. The name and library id of a class are read
    // in separate statements because both move the read position. The library record must have
    // come earlier in the stream.
    TypeInfo AdditionalInfo(BinaryType bt)
    {
        switch (bt) {
        case BinaryType::Primitive: return TypeInfo::Primitive(PrimitiveCode());
        case BinaryType::PrimitiveArray: return TypeInfo::PrimitiveArray(PrimitiveCode());
        case BinaryType::SystemClass: return TypeInfo::SystemClass(Lps());
        case BinaryType::Class: {
            std::string name = Lps();
            return TypeInfo::Class(std::move(name), Library(I32()));
        }
        case BinaryType::String: return TypeInfo::String();
        case BinaryType::Object: return TypeInfo::Object();
        case BinaryType::ObjectArray: return TypeInfo::ObjectArray();
        case BinaryType::StringArray: return TypeInfo::StringArray();
        }
        Fail("invalid binary type");
    }

    BinaryType BinaryTypeCode()
    {
        const uint8_t b = U8();
        // Codes 0 to 7 are the valid ones; testing before the cast keeps other numbers out of the
        // enum.
        if (b > 7) Fail("invalid binary type " + std::to_string(b));
        return static_cast<BinaryType>(b);
    }

    std::shared_ptr<ClassObject> ReadClassRecord(uint8_t rt, int depth, bool inlineValue)
    {
        const int32_t id = I32();
        std::shared_ptr<const ClassLayout> layout;
        if (rt == kClassWithId) {
            // This record has no layout of its own. It names the id of an earlier class record
            // that did, and the two objects then share one ClassLayout.
            const int32_t metadataId = I32();
            auto it = layouts_.find(metadataId);
            if (it == layouts_.end()) Fail("ClassWithId refers to unknown metadata id " + std::to_string(metadataId));
            layout = it->second;
        } else {
            auto fresh = std::make_shared<ClassLayout>();
            fresh->typeName = Lps();
            const int32_t count = Count("member count");
            if (static_cast<size_t>(count) > options_.maxMembers)
                Fail(fresh->typeName + ": member count " + std::to_string(count) + " is more than " +
                     std::to_string(options_.maxMembers));
            // Each member name takes at least its one-byte prefix, so a count above the bytes left
            // cannot be met. This is tested before members is resized.
            if (static_cast<size_t>(count) > Left()) Fail("member count beyond the stream");
            fresh->members.resize(static_cast<size_t>(count));
            // The set holds views into the member names. They stay valid because members already
            // has its final size and its strings do not move.
            std::unordered_set<std::string_view> names;
            for (auto& m : fresh->members) {
                m.name = Lps();
                if (!names.insert(m.name).second) Fail(fresh->typeName + ": member " + m.name + " twice");
            }
            std::vector<BinaryType> kinds(static_cast<size_t>(count));
            // The stream lists the type codes of all members first and their extra data
            // afterwards, so this takes two passes. Merging the loops would read the wrong bytes.
            for (auto& k : kinds) k = BinaryTypeCode();
            for (size_t i = 0; i < kinds.size(); ++i) fresh->members[i].type = AdditionalInfo(kinds[i]);
            if (rt == kClassWithMembersAndTypes) fresh->library = Library(I32());
            layout = fresh;
            // Layouts are keyed by the id of the object that brought them, which is the id a later
            // ClassWithId names.
            if (!layouts_.emplace(id, layout).second) Fail("metadata id " + std::to_string(id) + " used twice");
        }

        const size_t count = layout->members.size();
        // Paid before the values are allocated. A short ClassWithId record can ask for as many
        // slots as its layout has members, so the stream's length alone does not bound them.
        Spend(count);
        auto obj = Register(id, std::make_shared<ClassObject>(layout, std::vector<Value>(count), inlineValue));
        for (size_t i = 0; i < count; ++i) {
            const TypeInfo& t = layout->members[i].type;
            // The values vector already has its full size, so nested reads do not disturb the
            // slot. A reference leaves Null here and a fixup with index i.
            obj->ValueAt(i) = ReadValue(t, depth, *obj, i, nullptr);
        }
        return obj;
    }

    std::shared_ptr<StringObject> ReadString()
    {
        const int32_t id = I32();
        return Register(id, std::make_shared<StringObject>(Lps()));
    }

    std::shared_ptr<ArrayObject> ReadArray(uint8_t rt, int depth)
    {
        const int32_t id = I32();
        if (rt == kArraySinglePrimitive) {
            const int32_t length = Count("array length");
            const PrimitiveType t = PrimitiveCode();
            // Example: a claimed length of 1000 Int32 values with 400 bytes left fails, as 400 / 4
            // = 100. Only after this and Spend does Primitives reserve room for the elements.
            if (static_cast<size_t>(length) > Left() / MinSize(t)) Fail("array length beyond the stream");
            Spend(static_cast<size_t>(length));
            std::vector<Value> elements;
            Primitives(t, static_cast<size_t>(length), elements);
            return Register(id, std::make_shared<ArrayObject>(ArrayLayout::SinglePrimitive, TypeInfo::Primitive(t),
                                                              std::move(elements)));
        }
        if (rt == kArraySingleObject || rt == kArraySingleString) {
            const int32_t length = Count("array length");
            const bool strings = rt == kArraySingleString;
            // Registered while still empty, because ReadElements may store this node as the owner
            // of fixups.
            auto a = Register(id, std::make_shared<ArrayObject>(strings ? ArrayLayout::SingleString : ArrayLayout::SingleObject,
                                                                strings ? TypeInfo::String() : TypeInfo::Object(),
                                                                std::vector<Value>{}));
            ReadElements(*a, static_cast<size_t>(length), depth);
            return a;
        }

        // BinaryArray
        const uint8_t kind = U8();
        if (kind > 5) Fail("invalid BinaryArray type " + std::to_string(kind));
        const auto type = static_cast<BinaryArrayType>(kind);
        const int32_t rank = Count("array rank");
        if (rank < 1 || rank > 32) Fail("array rank " + std::to_string(rank));
        const bool rectangular = type == BinaryArrayType::Rectangular || type == BinaryArrayType::RectangularOffset;
        if (!rectangular && rank != 1) Fail("single or jagged array of rank " + std::to_string(rank));
        std::vector<int32_t> lengths(static_cast<size_t>(rank));
        uint64_t total = 1;
        for (auto& l : lengths) {
            l = Count("array length");
            total *= static_cast<uint64_t>(l);
            // Tested after each factor, so the product is stopped as soon as it passes the limit.
            // Lengths 3 and 4 give 12 elements; a zero length makes the array empty.
            if (total > options_.maxElements) Fail("array larger than " + std::to_string(options_.maxElements) + " elements");
        }
        std::vector<int32_t> lowerBounds;
        // The three Offset kinds, 3 to 5, carry one lower bound per dimension. These may be
        // negative, so they are read without Count.
        if (kind >= 3) {
            lowerBounds.resize(static_cast<size_t>(rank));
            for (auto& b : lowerBounds) b = I32();
        }
        TypeInfo elementType = AdditionalInfo(BinaryTypeCode());
        auto a = Register(id, std::make_shared<ArrayObject>(type, std::move(lengths), std::move(lowerBounds),
                                                                    elementType, std::vector<Value>{}));
        // Primitive elements follow as bare values, so the count can be held against the bytes
        // left. Other elements are records, where one null run can stand for many, and
        // ReadElements has to count as it goes.
        if (elementType.binaryType == BinaryType::Primitive) {
            if (total > Left() / MinSize(elementType.primitive)) Fail("array length beyond the stream");
            Spend(total);
            Primitives(elementType.primitive, static_cast<size_t>(total), a->Elements());
        } else {
            ReadElements(*a, total, depth);
        }
        return a;
    }

    void ReadElements(ArrayObject& a, size_t length, int depth)
    {
        // No reserve: a claimed length is only trusted as far as records arrive.
        std::vector<Value>& elements = a.Elements();
        while (elements.size() < length) {
            size_t run = 0;
            Value v = ReadValue(a.ElementType(), depth, a, elements.size(), &run);
            if (run > 0) {
                // The loop condition keeps the subtraction from wrapping. With length 10 and 4
                // elements present, a run of 6 fills the array and a run of 7 fails.
                if (run > length - elements.size()) Fail("null run past the end of the array");
                // Must precede the resize: a null run takes a few bytes but can claim a very large
                // number of slots.
                Spend(run);
                elements.resize(elements.size() + run, Null{});
            } else {
                Spend(1);
                elements.push_back(std::move(v));
            }
        }
    }

    // One member or element value of declared type `t`. In arrays `run` receives the length
    // of a null run record.
    Value ReadValue(const TypeInfo& t, int depth, Node& owner, size_t index, size_t* run)
    {
        // Primitive members and elements have no record byte, so reading one here would swallow
        // the first byte of the value.
        if (t.binaryType == BinaryType::Primitive) return Primitive(t.primitive);
        for (;;) {
            const size_t at = Offset();
            const uint8_t rt = U8();
            Value v;
            switch (rt) {
            // A library record may stand before the value that needs it. It is stored, and the
            // loop goes on to the next record for the actual value.
            case kLibrary: ReadLibrary(); continue;
            case kObjectNull: return Null{};
            case kNullMultiple256:
            case kNullMultiple: {
                // Class members pass no run pointer, so a null run is refused there; a single null
                // member uses the ObjectNull record.
                if (!run) Fail("null run outside an array at offset " + std::to_string(at));
                const int32_t n = rt == kNullMultiple256 ? U8() : I32();
                if (n < 1) Fail("null run of " + std::to_string(n));
                *run = static_cast<size_t>(n);
                return Null{};
            }
            case kMemberReference: {
                const int32_t id = I32();
                // The Null returned holds the place until Run patches it. In an array run stays 0,
                // so ReadElements appends exactly one element, at the index recorded here.
                fixups_.push_back({&owner, index, id, &t});
                return Null{};
            }
            case kMemberPrimitiveTyped: v = Primitive(PrimitiveCode()); break;
            case kObjectString: v = NodePtr(ReadString()); break;
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                // Tested before the call because ReadClassRecord and ReadValue call each other;
                // this limits the use of the C++ stack.
                if (depth + 1 > options_.maxDepth) Fail("objects nested deeper than " + std::to_string(options_.maxDepth));
                v = NodePtr(ReadClassRecord(rt, depth + 1, true));
                break;
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString:
                if (depth + 1 > options_.maxDepth) Fail("objects nested deeper than " + std::to_string(options_.maxDepth));
                v = NodePtr(ReadArray(rt, depth + 1));
                break;
            default:
                Fail("unexpected record type " + std::to_string(rt) + " for a " + t.Describe() + " value at offset " +
                     std::to_string(at));
            }
            // Covers values read in place. Nulls and references have already returned, and
            // references get the same test in Run.
            if (!Fits(t, v)) Fail("a value that does not fit the declared " + t.Describe() + " at offset " + std::to_string(at));
            return v;
        }
    }

    void CheckGraph(const NodePtr& root)
    {
        // Iterative depth-first walk: reject cycles and paths longer than maxDepth.
        enum State : uint8_t { kOpen = 1, kDone = 2 };
        // The height is the longest path found below a node. Storing it lets a node with several
        // referrers be walked once and its result reused.
        std::unordered_map<const Node*, std::pair<State, int>> seen;  // state, height
        struct Frame {
            const Node* node;
            size_t next;
            int height;
        };
        std::vector<Frame> stack;
        // Three results: a child node, nullptr for a slot without a node, which the walk skips,
        // and the marker for the end of the slots. A string gives the marker at once, as it has no
        // slots.
        auto childAt = [](const Node* n, size_t i) -> const Node* {
            const Value* v = nullptr;
            if (const ClassObject* c = n->AsClass()) {
                if (i < c->MemberCount()) v = &c->ValueAt(i);
            } else if (const ArrayObject* a = n->AsArray()) {
                if (i < a->Length()) v = &a->Elements()[i];
            }
            if (!v) return reinterpret_cast<const Node*>(1);  // end marker
            const auto* p = std::get_if<NodePtr>(v);
            return p ? p->get() : nullptr;
        };
        stack.push_back({root.get(), 0, 0});
        seen[root.get()] = {kOpen, 0};
        while (!stack.empty()) {
            Frame& f = stack.back();
            const Node* child = childAt(f.node, f.next++);
            if (child == reinterpret_cast<const Node*>(1)) {
                seen[f.node] = {kDone, f.height};
                // Copied before the pop, which invalidates f. The parent then takes the child's
                // height plus one: a leaf has 0, its parent 1 and the parent above that 2.
                const int h = f.height;
                stack.pop_back();
                if (!stack.empty() && h + 1 > stack.back().height) stack.back().height = h + 1;
                continue;
            }
            if (!child) continue;
            auto it = seen.find(child);
            if (it == seen.end()) {
                // The stack holds the path from the root. With maxDepth 2, a root, its child and a
                // grandchild pass with sizes 1 and 2 before the pushes; a fourth node meets size 3
                // and fails.
                if (static_cast<int>(stack.size()) > options_.maxDepth)
                    Fail("objects nested deeper than " + std::to_string(options_.maxDepth));
                seen[child] = {kOpen, 0};
                // The push may move the frames, so f must not be used after it.
                stack.push_back({child, 0, 0});
            } else if (it->second.first == kOpen) {
                // An open node is still on the stack, hence an ancestor of the current one.
                // Reaching a finished node again is plain sharing and is allowed.
                Fail("reference cycle in the object graph");
            } else if (it->second.second + 1 > f.height) {
                f.height = it->second.second + 1;
                if (f.height > options_.maxDepth) Fail("objects nested deeper than " + std::to_string(options_.maxDepth));
            }
        }
        for (const auto& entry : seen) keep_.insert(entry.first);
    }

    const uint8_t* begin_;
    // The read position, which moves from begin_ towards end_ and never back.
    const uint8_t* p_;
    const uint8_t* end_;
    ReadOptions options_;
    std::unordered_map<int32_t, NodePtr> objects_;
    // Same nodes as objects_, in order of registration. It owns them while reading, so the raw
    // owner pointers in fixups_ stay valid.
    std::vector<NodePtr> all_;
    std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::unordered_map<int32_t, std::string> libraries_;
    std::vector<Fixup> fixups_;
    std::unordered_set<const Node*> keep_;
    size_t elements_ = 0;
    size_t bytes_ = 0;
};

} // namespace

// Turns each expected failure into a Failure, so callers need not catch the parser's exceptions.
// The bad_alloc handler must stand before the std::exception one, its base class, or its own
// message would never be used.
Result<NodePtr> Read(std::span<const uint8_t> bytes, const ReadOptions& options)
{
    try {
        Reader reader(bytes, options);
        return reader.Run();
    } catch (const ParseError& e) {
        return Failure{e.message};
    } catch (const std::bad_alloc&) {
        return Failure{"out of memory while reading the stream"};
    } catch (const std::exception& e) {
        return Failure{e.what()};
    }
}

Result<NodePtr> ReadBase64(std::string_view text, const ReadOptions& options)
{
    auto bytes = Base64::Decode(text);
    if (!bytes) return Failure{"not valid Base64 text"};
    return Read(*bytes, options);
}

Result<std::shared_ptr<ClassObject>> ReadClass(std::span<const uint8_t> bytes, std::string_view expectedType,
                                               const ReadOptions& options)
{
    auto read = Read(bytes, options);
    if (!read) return Failure{read.Error()};
    NodePtr root = read.Value();
    // The kind test is what makes the static cast below valid.
    if (root->GetKind() != Node::Kind::Class) return Failure{"the root object is not a class object"};
    auto obj = std::static_pointer_cast<ClassObject>(root);
    // An empty expectedType accepts any class. Otherwise the full type name from the stream must
    // match exactly, namespace included.
    if (!expectedType.empty() && obj->TypeName() != expectedType)
        return Failure{"the root object is a " + obj->TypeName() + ", not a " + std::string(expectedType)};
    return obj;
}

Result<std::shared_ptr<ClassObject>> ReadClassBase64(std::string_view text, std::string_view expectedType,
                                                     const ReadOptions& options)
{
    auto bytes = Base64::Decode(text);
    if (!bytes) return Failure{"not valid Base64 text"};
    // The decoded bytes are local, which is enough because the graph holds copies and no views
    // into them.
    return ReadClass(*bytes, expectedType, options);
}

} // namespace engine::nrbf
