/*
 * Turns an object graph into the bytes of one stream, breadth first. Run gives the root the first
 * id, writes the header and drains a queue; WriteObject writes one queued node, and WriteValue
 * decides for each slot whether a value goes inline or is queued and referenced by id. Objects,
 * value types and libraries draw ids from one counter, so the order of lookups shapes the output
 * as much as the order of writes. A library record has to be out before a class or array record
 * that names it. A graph that cannot be written throws WriteError, which Write turns into a
 * Failure.
 */
#include "engine/serial/NrbfWriter.h"

#include "engine/serial/Base64.h"

#include <cstring>
#include <deque>
#include <unordered_map>

namespace engine::nrbf {

namespace {

// Not derived from std::exception, so Write needs a catch clause of its own for it.
struct WriteError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) { throw WriteError{std::move(message)}; }

// Limits the recursion WriteValue, WriteClass, WriteValue. Only inline value types recurse; other
// objects go through the queue, so long chains of references use no stack.
constexpr int kMaxInlineDepth = 256;

// Good for one Run: the ids, libraries and metadata stay filled afterwards, and a second root
// would not get id 1. Nodes are kept as raw pointers, so the caller's graph must stay alive and
// unchanged meanwhile.
class Writer {
public:
    std::vector<uint8_t> Run(const Node& root)
    {
        bool isNew = false;
        // The id is taken before anything else because the header carries it and the root must get
        // the counter's first value, 1.
        const int32_t rootId = GetId(&root, isNew);
        U8(0);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(&root);
        while (!queue_.empty()) {
            const Node* node = queue_.front();
            queue_.pop_front();
            // at() finds the id because a node is queued only after GetId has given it one.
            WriteObject(*node, ids_.at(node));
        }
        U8(11);  // MessageEnd
        return std::move(out_);
    }

private:
    // ---- ids, the way the formatter hands them out ---------------------------------------

    int32_t NextId()
    {
        // The 64-bit counter is compared before the cast, so an id never wraps, and its negative
        // in ValueTypeId fits as well.
        if (counter_ >= INT32_MAX) Fail("too many objects for 32-bit ids");
        return static_cast<int32_t>(counter_++);
    }

    // Every lookup uses up a counter value, except a repeat of the object looked up last.
    int32_t GetId(const Node* node, bool& isNew)
    {
        // Looking up A, A, B, A gives 1, 1, 2, 1 and leaves the counter at 4: the second A is
        // free, while the last one burns 3 although A keeps id 1.
        if (node == previous_) {
            isNew = false;
            return previousId_;
        }
        const int32_t candidate = NextId();
        // emplace leaves an existing entry alone, so a known node keeps its first id and the
        // candidate is dropped.
        auto [it, inserted] = ids_.emplace(node, candidate);
        isNew = inserted;
        previous_ = node;
        previousId_ = it->second;
        return it->second;
    }

    // The id is not entered in ids_, so nothing can refer back to the value; the same value-type
    // node met in two inline slots is written out twice.
    int32_t ValueTypeId() { return -NextId(); }

    // Library ids come from the same counter; the record is written when the id is new.
    int32_t LibraryId(const std::string& library)
    {
        // An empty name means no library: no record is written and no counter value is used.
        if (library.empty()) return 0;
        auto it = libraries_.find(library);
        // Unlike GetId, a repeated lookup here costs no counter value.
        if (it != libraries_.end()) return it->second;
        const int32_t id = NextId();
        // Forgets the last object, so looking it up again after a new library takes the full path
        // and uses a counter value. Without this the later ids would shift.
        previous_ = nullptr;
        libraries_.emplace(library, id);
        U8(12);
        I32(id);
        Lps(library);
        return id;
    }

    // Only looks up and never writes, because it is called in the middle of a class or array
    // record, where a library record would split the bytes.
    int32_t KnownLibrary(const std::string& library)
    {
        auto it = libraries_.find(library);
        if (it == libraries_.end()) Fail("library " + library + " has no id");  // RegisterMembers missed it
        return it->second;
    }

    // The pointer refers to a string inside the node. Strings, and arrays whose elements are not
    // of a Class type, give nullptr.
    static const std::string* LibraryOfNode(const Node& n)
    {
        if (const ClassObject* c = n.AsClass()) return &c->Library();
        if (const ArrayObject* a = n.AsArray())
            if (a->ElementType().binaryType == BinaryType::Class) return &a->ElementType().library;
        return nullptr;
    }

    // The formatter looks up the library of every non-primitive member's type before it
    // writes the class record: of the value when there is one, else of the declared type.
    void RegisterMembers(const ClassObject& obj)
    {
        for (size_t i = 0; i < obj.MemberCount(); ++i) {
            const TypeInfo& t = obj.Member(i).type;
            if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::String) continue;
            const auto* node = std::get_if<NodePtr>(&obj.ValueAt(i));
            if (node && *node)
                if (const std::string* lib = LibraryOfNode(**node)) LibraryId(*lib);
            // Also runs when the value has supplied a library, since AdditionalInfo writes the id
            // of the declared type's library. If a member declared in library A holds an object
            // from B, B is registered first and gets the lower id.
            if (t.binaryType == BinaryType::Class) LibraryId(t.library);
        }
    }

    // ---- bytes -------------------------------------------------------------------

    void U8(uint8_t v) { out_.push_back(v); }

    // Copies the bytes in host order, so the little-endian layout of the format relies on a
    // little-endian host.
    template <typename T>
    void Raw(T v)
    {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.insert(out_.end(), b, b + sizeof(T));
    }

    void I32(int32_t v) { Raw(v); }

    // The length is in bytes and goes out seven bits at a time, low bits first, with the top bit
    // set while more follow: 300 becomes AC 02. The do-while makes an empty string still write one
    // zero byte.
    void Lps(const std::string& s)
    {
        if (s.size() > INT32_MAX) Fail("string too long");
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            U8(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Encodes one UTF-16 unit as one to three UTF-8 bytes, with no length in front: 0x41 gives 41
    // and 0x20AC gives E2 82 AC.
    void Char(char16_t c)
    {
        const uint32_t cp = c;
        if (cp < 0x80) {
            U8(static_cast<uint8_t>(cp));
        } else if (cp < 0x800) {
            U8(static_cast<uint8_t>(0xC0 | (cp >> 6)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            U8(static_cast<uint8_t>(0xE0 | (cp >> 12)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        }
    }

    void Primitive(PrimitiveType t, const Value& v, const std::string& where)
    {
        // For null or a node PrimitiveOf gives nullopt, which differs from every type, so those
        // fail here as well. No conversion is tried: an int32_t in an Int64 slot is an error.
        if (PrimitiveOf(v) != t) Fail(where + ": expected " + PrimitiveName(t));
        struct Emit {
            Writer& w;
            void operator()(bool b) const { w.U8(b ? 1 : 0); }
            void operator()(char16_t c) const { w.Char(c); }
            void operator()(const DecimalText& d) const { w.Lps(d.text); }
            void operator()(const TimeSpanTicks& t) const { w.Raw(t.ticks); }
            void operator()(const DateTimeBits& d) const { w.Raw(d.raw); }
            // The next two overloads exist only because std::visit needs one for each alternative;
            // the check above keeps them from being reached.
            void operator()(const Null&) const {}
            void operator()(const NodePtr&) const {}
            void operator()(uint8_t x) const { w.Raw(x); }
            void operator()(int8_t x) const { w.Raw(x); }
            void operator()(int16_t x) const { w.Raw(x); }
            void operator()(uint16_t x) const { w.Raw(x); }
            void operator()(int32_t x) const { w.Raw(x); }
            void operator()(uint32_t x) const { w.Raw(x); }
            void operator()(int64_t x) const { w.Raw(x); }
            void operator()(uint64_t x) const { w.Raw(x); }
            void operator()(float x) const { w.Raw(x); }
            void operator()(double x) const { w.Raw(x); }
        };
        std::visit(Emit{*this}, v);
    }

    void TypeCode(const TypeInfo& t) { U8(static_cast<uint8_t>(t.binaryType)); }

    // Must write exactly what the type code promises, as a reader uses the code to know what
    // follows. String, Object and the object and string arrays add nothing.
    void AdditionalInfo(const TypeInfo& t)
    {
        switch (t.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!IsValuePrimitive(t.primitive)) Fail("type " + t.Describe() + " has no values");
            U8(static_cast<uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass: Lps(t.className); break;
        case BinaryType::Class:
            Lps(t.className);
            I32(KnownLibrary(t.library));
            break;
        default: break;
        }
    }

    // ---- records -------------------------------------------------------------------

    void WriteObject(const Node& node, int32_t id)
    {
        switch (node.GetKind()) {
        case Node::Kind::String:
            // Reached only when the root itself is a string, because WriteValue writes other
            // strings in place and never queues them.
            U8(6);
            I32(id);
            Lps(static_cast<const StringObject&>(node).Text());
            break;
        case Node::Kind::Class: {
            const ClassObject& obj = *node.AsClass();
            // Own library first, then those of the members: both steps may write records and must
            // finish before WriteClass starts its own.
            LibraryId(obj.Library());
            RegisterMembers(obj);
            WriteClass(obj, id, 0);
            break;
        }
        case Node::Kind::Array: WriteArray(*node.AsArray(), id); break;
        }
    }

    void WriteClass(const ClassObject& obj, int32_t id, int depth)
    {
        const ClassLayout& layout = *obj.Layout();
        auto it = metadata_.find(layout.typeName);
        // Comparing pointers first avoids a full comparison when objects share a layout. The same
        // type name with a different layout falls through, writes its metadata again and replaces
        // the entry.
        if (it != metadata_.end() && (it->second.layout.get() == &layout || *it->second.layout == layout)) {
            U8(1);
            I32(id);
            // Names the object whose record carried the metadata; this id is negative if that
            // object was an inline value type.
            I32(it->second.id);
        } else {
            U8(layout.library.empty() ? 4 : 5);
            I32(id);
            Lps(layout.typeName);
            I32(static_cast<int32_t>(layout.members.size()));
            // Three separate passes: all names, then all type codes, then all extra type data.
            // Merging the loops would interleave them and change the format.
            for (const auto& m : layout.members) Lps(m.name);
            for (const auto& m : layout.members) TypeCode(m.type);
            for (const auto& m : layout.members) AdditionalInfo(m.type);
            if (!layout.library.empty()) I32(KnownLibrary(layout.library));
            // Stored before the values are written, so a value type of the same class nested
            // inside can already refer to it.
            metadata_[layout.typeName] = {id, obj.Layout()};
        }
        for (size_t i = 0; i < obj.MemberCount(); ++i)
            WriteValue(layout.members[i].type, obj.ValueAt(i), depth, layout.typeName + "." + layout.members[i].name);
    }

    void WriteValue(const TypeInfo& t, const Value& v, int depth, const std::string& where)
    {
        // A primitive slot has no record byte in front, because the type is already in the
        // metadata; it therefore cannot hold null.
        if (t.binaryType == BinaryType::Primitive) {
            Primitive(t.primitive, v, where);
            return;
        }
        if (IsNull(v)) {
            U8(10);
            return;
        }
        if (auto p = PrimitiveOf(v)) {
            // A boxed primitive.
            U8(8);
            U8(static_cast<uint8_t>(*p));
            Primitive(*p, v, where);
            return;
        }
        const Node& node = *std::get<NodePtr>(v);
        if (node.GetKind() == Node::Kind::String) {
            bool isNew = false;
            const int32_t id = GetId(&node, isNew);
            if (isNew) {
                U8(6);
                I32(id);
                Lps(static_cast<const StringObject&>(node).Text());
            } else {
                U8(9);
                I32(id);
            }
            return;
        }
        const ClassObject* obj = node.AsClass();
        // A value type stored in an Object slot is boxed: an object of its own, by reference.
        if (obj && obj->IsValueType() && t.binaryType != BinaryType::Object) {
            if (depth >= kMaxInlineDepth) Fail(where + ": value types nested too deeply");
            // Takes its id before RegisterMembers, so any library first met in its members gets a
            // later one.
            const int32_t id = ValueTypeId();
            RegisterMembers(*obj);
            WriteClass(*obj, id, depth + 1);
            return;
        }
        bool isNew = false;
        const int32_t id = GetId(&node, isNew);
        // Queued only on first sight, so a shared object is written once and a cycle of references
        // ends.
        if (isNew) queue_.push_back(&node);
        U8(9);
        I32(id);
    }

    // Writes the pending run in its shortest form and resets the count: 1 null is a single byte, 2
    // to 255 take a byte count, and 300 needs the 32-bit one. A count of 0 writes nothing.
    void FlushNulls(size_t& nulls)
    {
        if (nulls == 1) {
            U8(10);
        } else if (nulls > 1 && nulls < 256) {
            U8(13);
            U8(static_cast<uint8_t>(nulls));
        } else if (nulls >= 256) {
            U8(14);
            I32(static_cast<int32_t>(nulls));
        }
        nulls = 0;
    }

    void WriteArray(const ArrayObject& a, int32_t id)
    {
        const TypeInfo& e = a.ElementType();
        const std::string where = a.Describe();
        if (a.Length() > INT32_MAX) Fail(where + ": too long");
        const auto length = static_cast<int32_t>(a.Length());
        // Must come before the record starts, since AdditionalInfo below needs the id to exist.
        if (e.binaryType == BinaryType::Class) LibraryId(e.library);

        switch (a.Layout()) {
        case ArrayLayout::SinglePrimitive:
            if (e.binaryType != BinaryType::Primitive || !IsValuePrimitive(e.primitive))
                Fail(where + ": a primitive array needs a primitive element type");
            U8(15);
            I32(id);
            I32(length);
            U8(static_cast<uint8_t>(e.primitive));
            for (const Value& v : a.Elements()) Primitive(e.primitive, v, where);
            return;
        case ArrayLayout::SingleObject:
        case ArrayLayout::SingleString:
            U8(a.Layout() == ArrayLayout::SingleObject ? 16 : 17);
            I32(id);
            I32(length);
            break;
        case ArrayLayout::Binary: {
            const auto& lengths = a.Lengths();
            const auto& bounds = a.LowerBounds();
            const auto kind = static_cast<uint8_t>(a.GetBinaryArrayType());
            uint64_t total = 1;
            for (int32_t l : lengths) {
                if (l < 0) Fail(where + ": negative length");
                total *= static_cast<uint64_t>(l);
                // Stopping early keeps the product from overflowing: before each step the total is
                // at most INT32_MAX, so one more 31-bit factor fits in 64 bits. Lengths 2 and 3
                // need exactly 6 elements.
                if (total > a.Length()) break;
            }
            if (lengths.empty() || total != a.Length()) Fail(where + ": lengths do not match the elements");
            // Kinds from 3 up carry one lower bound per dimension; the lower kinds must carry
            // none.
            if ((kind >= 3) != !bounds.empty() || (!bounds.empty() && bounds.size() != lengths.size()))
                Fail(where + ": lower bounds do not match the array type");
            U8(7);
            I32(id);
            U8(kind);
            I32(static_cast<int32_t>(lengths.size()));
            for (int32_t l : lengths) I32(l);
            for (int32_t b : bounds) I32(b);
            TypeCode(e);
            AdditionalInfo(e);
            if (e.binaryType == BinaryType::Primitive) {
                for (const Value& v : a.Elements()) Primitive(e.primitive, v, where);
                return;
            }
            break;
        }
        }

        size_t nulls = 0;
        // Nulls are only counted until a value or the end comes: null, null, x, null gives a run
        // of 2, x, then a single null. The flush after the loop is what writes trailing nulls.
        for (const Value& v : a.Elements()) {
            if (IsNull(v)) {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            WriteValue(e, v, 0, where);
        }
        FlushNulls(nulls);
    }

    struct Metadata {
        int32_t id;
        // Shared ownership keeps the layout alive, so its address cannot be reused and match a
        // different layout by mistake.
        std::shared_ptr<const ClassLayout> layout;
    };

    std::vector<uint8_t> out_;
    int64_t counter_ = 1;
    // Keyed by address, not content: two string nodes with equal text are two objects with two
    // ids.
    std::unordered_map<const Node*, int32_t> ids_;
    const Node* previous_ = nullptr;
    int32_t previousId_ = 0;
    std::unordered_map<std::string, int32_t> libraries_;
    std::unordered_map<std::string, Metadata> metadata_;
    std::deque<const Node*> queue_;
};

} // namespace

Result<std::vector<uint8_t>> Write(const Node& root)
{
    try {
        Writer writer;
        return writer.Run(root);
    } catch (const WriteError& e) {
        return Failure{e.message};
    } catch (const std::bad_alloc&) {
        return Failure{"out of memory while writing the stream"};
    } catch (const std::exception& e) {
        return Failure{e.what()};
    }
}

Result<std::string> WriteBase64(const Node& root)
{
    auto bytes = Write(root);
    // Passes the message on unchanged; nothing is encoded from a failed write.
    if (!bytes) return Failure{bytes.Error()};
    return Base64::Encode(bytes.Value());
}

} // namespace engine::nrbf
