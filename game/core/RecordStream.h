/*
 * Walks a record's compile-time field list to convert it in four ways: to bytes, from bytes, to a
 * graph and from a graph. In each walk the type of a field's descriptor selects one branch at
 * compile time, so a new kind of field needs a branch in all four and a MemberType overload. In
 * the byte forms a nested value leaves only a reference number in its owner, and its body is
 * queued with a raw pointer until RunDeferred. The record and its containers must therefore stay
 * in place until that call returns. Write and ReadDirect have to mirror each other step for step,
 * while the graph reader looks members up by name.
 */
#pragma once
// A saved record's stored form, driven by its field list (records/RecordFields.h): the
// stream written straight from the record (Write), the record read straight from a stream of
// that form (ReadDirect), the record read back from a decoded graph (Read: any other valid
// stream), and the record as a graph (ToGraph: what tools/nrbf-dump shows as JSON).

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/serial/NrbfBuilder.h"
#include "engine/serial/NrbfObject.h"
#include "engine/serial/NrbfStreamReader.h"
#include "engine/serial/NrbfStreamWriter.h"
#include "game/core/records/RecordFields.h"

namespace recordstream {

namespace nrbf = engine::nrbf;

template <class R>
inline constexpr size_t FieldCount = std::tuple_size_v<decltype(R::Fields())>;

// Gives the descriptor as a constant, so callers can hold it in a constexpr variable and branch on
// its type with if constexpr.
template <class R, size_t I>
constexpr auto FieldAt() { return std::get<I>(R::Fields()); }

// ---- declared types -------------------------------------------------------------

template <class R>
nrbf::TypeInfo MemberType(const records::Int32Field<R>&) { return nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32); }
template <class R>
nrbf::TypeInfo MemberType(const records::BoolField<R>&) { return nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Boolean); }
template <class R>
nrbf::TypeInfo MemberType(const records::DateTimeField<R>&) { return nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::DateTime); }
// An enumeration has no ClassName of its own, so its stored name travels in the field's
// descriptor.
template <class R, class E>
nrbf::TypeInfo MemberType(const records::EnumField<R, E>& f) { return nrbf::TypeInfo::Class(f.type); }
template <class R>
nrbf::TypeInfo MemberType(const records::StringField<R>&) { return nrbf::TypeInfo::String(); }
template <class R, class C>
nrbf::TypeInfo MemberType(const records::ObjectField<R, C>&) { return nrbf::TypeInfo::Class(C::ClassName); }
// Declared just like an ObjectField: whether the value may be null does not show in the metadata,
// only in the member's value.
template <class R, class C>
nrbf::TypeInfo MemberType(const records::OptionalField<R, C>&) { return nrbf::TypeInfo::Class(C::ClassName); }
template <class R>
nrbf::TypeInfo MemberType(const records::BoolArrayField<R>&) { return nrbf::TypeInfo::PrimitiveArray(nrbf::PrimitiveType::Boolean); }
// Declared by name as a system class, unlike the bool array above, which is a primitive array.
template <class R>
nrbf::TypeInfo MemberType(const records::DateTimeArrayField<R>&) { return nrbf::TypeInfo::SystemClass("System.DateTime[]"); }
template <class R, class C>
nrbf::TypeInfo MemberType(const records::ClassArrayField<R, C>&) { return nrbf::TypeInfo::Class(std::string(C::ClassName) + "[]"); }
template <class R, class E>
nrbf::TypeInfo MemberType(const records::EnumListField<R, E>& f)
{
    return nrbf::TypeInfo::SystemClass(nrbf::ListTypeName(nrbf::TypeInfo::Class(f.type)));
}

// The class metadata of record R, encoded once.
template <class R>
const nrbf::StreamClass& ClassOf()
{
    static const nrbf::StreamClass cls = [] {
        nrbf::ClassLayout layout{R::ClassName, nrbf::kGameLibrary, {}};
        // The fold adds members in the order of Fields(), the same order in which WriteObject
        // later emits the values. Metadata and values agree only because both walk that one list,
        // so reordering Fields() changes the stored form.
        std::apply([&](const auto&... f) { (layout.members.push_back({f.name, MemberType(f)}), ...); }, R::Fields());
        return nrbf::StreamClass(std::move(layout));
    }();
    return cls;
}

// An enumeration type has one stored name.
template <class E>
const nrbf::StreamClass& EnumClassOf(const char* type)
{
    // There is one static per E, not per name: the name given on the first call stays in use for
    // later calls with the same E.
    static const nrbf::StreamClass cls = nrbf::StreamClass::Enum(type);
    return cls;
}

// List<E> of field I of R: its class and its backing array's element count.
template <class R, size_t I>
const nrbf::StreamClass& ListClassOf()
{
    static const nrbf::StreamClass cls = [] {
        constexpr auto f = FieldAt<R, I>();
        const nrbf::TypeInfo element = nrbf::TypeInfo::Class(f.type);
        // The three members must keep this order, because WriteDeferredList writes and
        // ReadDeferredListDirect reads the items reference, the size and the version one after
        // another.
        return nrbf::StreamClass(nrbf::ClassLayout{
            nrbf::ListTypeName(element),
            "",
            {{"_items", nrbf::TypeInfo::Class(std::string(f.type) + "[]")},
             {"_size", nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32)},
             {"_version", nrbf::TypeInfo::Primitive(nrbf::PrimitiveType::Int32)}}});
    }();
    return cls;
}

template <class R, class E>
int32_t ListCapacity(const R& r, const records::EnumListField<R, E>& f)
{
    // The stored capacity can lag behind when values were added after reading. With capacity 4 and
    // 5 values the result is 5; with capacity 8 and 5 values it stays 8, so the spare room
    // survives a rewrite.
    return std::max<int32_t>(r.*f.capacity, static_cast<int32_t>((r.*f.member).size()));
}

// ---- writing ----------------------------------------------------------------------

template <class R>
void WriteObject(nrbf::StreamWriter& w, const R& r, int32_t id);

// The queue knows only untyped pointers, so the type lives in the template argument. Whoever
// queues this must pass the address of exactly a C that outlives RunDeferred.
template <class C>
void WriteDeferredObject(nrbf::StreamWriter& w, const void* object, int32_t id)
{
    WriteObject(w, *static_cast<const C*>(object), id);
}

template <class R, size_t I>
void WriteDeferredArray(nrbf::StreamWriter& w, const void* owner, int32_t id)
{
    constexpr auto f = FieldAt<R, I>();
    const R& r = *static_cast<const R*>(owner);
    using F = std::remove_const_t<decltype(f)>;
    if constexpr (std::is_same_v<F, records::BoolArrayField<R>>) {
        w.BoolArray(id, r.*f.member);
    } else if constexpr (std::is_same_v<F, records::DateTimeArrayField<R>>) {
        const auto& stamps = r.*f.member;
        w.DateTimeArray(id, static_cast<int32_t>(stamps.size()));
        // Time stamps are plain values and follow the array header directly, with no references of
        // their own.
        for (const engine::DateTime& d : stamps) w.DateTime(d.ToRaw());
    } else {
        const auto& elements = r.*f.member;
        using C = typename std::remove_cvref_t<decltype(elements)>::value_type;
        w.ClassArray(id, std::string(C::ClassName), static_cast<int32_t>(elements.size()));
        // The array body holds only one new reference per element, and the elements' own bodies
        // are queued. Three elements give three references here and three class records later.
        for (const C& e : elements) w.Defer(&WriteDeferredObject<C>, &e, w.Reference());
    }
}

template <class R, size_t I>
void WriteDeferredListItems(nrbf::StreamWriter& w, const void* owner, int32_t id)
{
    constexpr auto f = FieldAt<R, I>();
    const R& r = *static_cast<const R*>(owner);
    const auto& values = r.*f.member;
    using E = typename std::remove_cvref_t<decltype(values)>::value_type;
    const int32_t capacity = ListCapacity(r, f);
    const nrbf::StreamClass& cls = EnumClassOf<E>(f.type);
    w.ClassArray(id, f.type, capacity);
    for (E v : values) w.Enum(cls, static_cast<int32_t>(v));
    // The backing array is written at its full capacity, as its header announced. With 3 values
    // and capacity 4, one zero follows the three values; leaving it out would make the header's
    // length wrong.
    for (size_t i = values.size(); i < static_cast<size_t>(capacity); ++i) w.Enum(cls, 0);
}

// A list takes two rounds of deferral: the member refers to this list object, and the list object
// refers to its items array. Both rounds pass the owning record, since the values, capacity and
// version all live there.
template <class R, size_t I>
void WriteDeferredList(nrbf::StreamWriter& w, const void* owner, int32_t id)
{
    constexpr auto f = FieldAt<R, I>();
    const R& r = *static_cast<const R*>(owner);
    w.ClassRecord(ListClassOf<R, I>(), id);
    w.Defer(&WriteDeferredListItems<R, I>, owner, w.Reference());
    // This is the count of real values, not the padded length of the items array, and is what lets
    // a reader tell values from spare slots.
    w.Int32(static_cast<int32_t>((r.*f.member).size()));
    w.Int32(r.*f.version);
}

template <class R, size_t I>
void WriteMember(nrbf::StreamWriter& w, const R& r)
{
    // The order of the tests matters. A list descriptor has both capacity and type, so capacity is
    // asked first, or a list would be taken for a single enumeration value. A string descriptor
    // has isNull like an object field, so it is matched by its exact type before isNull is asked.
    // Whatever is left is an array.
    constexpr auto f = FieldAt<R, I>();
    using F = std::remove_const_t<decltype(f)>;
    if constexpr (std::is_same_v<F, records::Int32Field<R>>) {
        w.Int32(r.*f.member);
    } else if constexpr (std::is_same_v<F, records::BoolField<R>>) {
        w.Bool(r.*f.member);
    } else if constexpr (std::is_same_v<F, records::DateTimeField<R>>) {
        w.DateTime((r.*f.member).ToRaw());
    } else if constexpr (std::is_same_v<F, records::StringField<R>>) {
        // A null string and an empty one are stored differently; the flag decides, whatever text
        // the member still holds.
        w.String(r.*f.isNull ? nullptr : &(r.*f.member));
    } else if constexpr (requires { f.capacity; }) {
        w.Defer(&WriteDeferredList<R, I>, &r, w.Reference());
    } else if constexpr (requires { f.type; }) {
        using E = std::remove_cvref_t<decltype(r.*f.member)>;
        w.Enum(EnumClassOf<E>(f.type), static_cast<int32_t>(r.*f.member));
    } else if constexpr (requires { f.isNull; }) {
        using C = std::remove_cvref_t<decltype(r.*f.member)>;
        // The nested object is always present in memory, so only the flag says whether it is
        // stored. Its contents are ignored when the flag is set.
        if (r.*f.isNull)
            w.Null();
        else
            w.Defer(&WriteDeferredObject<C>, &(r.*f.member), w.Reference());
    } else if constexpr (requires { (r.*f.member).has_value(); }) {
        using C = typename std::remove_cvref_t<decltype(r.*f.member)>::value_type;
        if (!(r.*f.member))
            w.Null();
        else
            w.Defer(&WriteDeferredObject<C>, &*(r.*f.member), w.Reference());
    } else {
        w.Defer(&WriteDeferredArray<R, I>, &r, w.Reference());  // an array
    }
}

template <class R>
void WriteObject(nrbf::StreamWriter& w, const R& r, int32_t id)
{
    w.ClassRecord(ClassOf<R>(), id);
    // The comma fold runs strictly left to right, which puts the values in metadata order. Nested
    // bodies are only queued here, so they never split the run of this object's own members.
    [&]<size_t... I>(std::index_sequence<I...>) { (WriteMember<R, I>(w, r), ...); }(std::make_index_sequence<FieldCount<R>>{});
}

// The whole stream of root record R into the writer's buffer.
template <class R>
void Write(nrbf::StreamWriter& w, const R& r)
{
    w.Begin();
    WriteObject(w, r, nrbf::StreamWriter::RootId());
    // Everything below the root is still waiting at this point, and queued calls may queue more.
    // Ending the stream first would leave references without their objects, and r must not change
    // before this returns.
    w.RunDeferred();
    w.End();
}

// ---- reading straight from the stream ----------------------------------------------------

template <class R>
bool ReadObjectDirect(nrbf::StreamReader& s, R& r, int32_t id);

// The counterpart of WriteDeferredObject: the target was created when its reference was read and
// is filled only now, through the stored pointer.
template <class C>
bool ReadDeferredObjectDirect(nrbf::StreamReader& s, void* object, int32_t id)
{
    return ReadObjectDirect(s, *static_cast<C*>(object), id);
}

template <class R, size_t I>
bool ReadDeferredArrayDirect(nrbf::StreamReader& s, void* owner, int32_t id)
{
    constexpr auto f = FieldAt<R, I>();
    R& r = *static_cast<R*>(owner);
    using F = std::remove_const_t<decltype(f)>;
    if constexpr (std::is_same_v<F, records::BoolArrayField<R>>) {
        return s.BoolArray(id, r.*f.member);
    } else if constexpr (std::is_same_v<F, records::DateTimeArrayField<R>>) {
        int32_t length = 0;
        if (!s.DateTimeArray(id, length)) return false;
        auto& stamps = r.*f.member;
        // The resize comes before the loop, so a failure midway leaves default stamps at the end
        // of the member.
        stamps.resize(static_cast<size_t>(length));
        for (engine::DateTime& d : stamps) {
            uint64_t raw = 0;
            if (!s.DateTime(raw)) return false;
            d = engine::DateTime::FromRaw(raw);
        }
        return true;
    } else {
        auto& elements = r.*f.member;
        using C = typename std::remove_cvref_t<decltype(elements)>::value_type;
        int32_t length = 0;
        static const std::string type(C::ClassName);
        if (!s.ClassArray(id, type, length)) return false;
        // Assigning also drops whatever the record held before, so each element starts from its
        // defaults.
        elements.assign(static_cast<size_t>(length), C{});  // sized once: the deferred reads point into it
        for (C& e : elements) {
            int32_t element = 0;
            if (!s.Reference(element)) return false;
            s.Defer(&ReadDeferredObjectDirect<C>, &e, element);
        }
        return true;
    }
}

template <class R, size_t I>
bool ReadDeferredListItemsDirect(nrbf::StreamReader& s, void* owner, int32_t id)
{
    constexpr auto f = FieldAt<R, I>();
    R& r = *static_cast<R*>(owner);
    auto& values = r.*f.member;  // sized to the list's _size already
    using E = typename std::remove_cvref_t<decltype(values)>::value_type;
    static const std::string type(f.type);
    int32_t capacity = 0;
    // The real count was read earlier with the list object. A backing array shorter than that,
    // such as 4 slots for 5 values, cannot hold them and rejects the stream.
    if (!s.ClassArray(id, type, capacity) || static_cast<size_t>(capacity) < values.size()) return false;
    const nrbf::StreamClass& cls = EnumClassOf<E>(f.type);
    for (int32_t i = 0; i < capacity; ++i) {
        int32_t v = 0;
        if (!s.Enum(cls, v)) return false;
        // Spare slots are read too, to move past them, but their values are dropped. With size 3
        // and capacity 4, slot 3 is consumed and not kept.
        if (static_cast<size_t>(i) < values.size()) values[static_cast<size_t>(i)] = static_cast<E>(v);
    }
    // Kept so that writing the record again gives a backing array of the same length.
    r.*f.capacity = capacity;
    return true;
}

template <class R, size_t I>
bool ReadDeferredListDirect(nrbf::StreamReader& s, void* owner, int32_t id)
{
    constexpr auto f = FieldAt<R, I>();
    R& r = *static_cast<R*>(owner);
    int32_t items = 0, size = 0;
    if (!s.ClassRecord(ListClassOf<R, I>(), id) || !s.Reference(items) || !s.Int32(size) || !s.Int32(r.*f.version))
        return false;
    // Checked before the resize: each value takes at least one byte of the stream, so a count
    // larger than the bytes left is false, and following it could ask for a huge allocation.
    if (size < 0 || static_cast<size_t>(size) > s.Left()) return false;
    (r.*f.member).resize(static_cast<size_t>(size));
    // The values must already have their final size here, because the queued reader takes the
    // expected count from the vector.
    s.Defer(&ReadDeferredListItemsDirect<R, I>, owner, items);
    return true;
}

template <class R, size_t I>
bool ReadMemberDirect(nrbf::StreamReader& s, R& r)
{
    // Branches stand in the same order as in WriteMember, for the same reasons, and each consumes
    // exactly what its twin there emits. A false result ends the whole direct read.
    constexpr auto f = FieldAt<R, I>();
    using F = std::remove_const_t<decltype(f)>;
    if constexpr (std::is_same_v<F, records::Int32Field<R>>) {
        return s.Int32(r.*f.member);
    } else if constexpr (std::is_same_v<F, records::BoolField<R>>) {
        return s.Bool(r.*f.member);
    } else if constexpr (std::is_same_v<F, records::DateTimeField<R>>) {
        uint64_t raw = 0;
        if (!s.DateTime(raw)) return false;
        r.*f.member = engine::DateTime::FromRaw(raw);
        return true;
    } else if constexpr (std::is_same_v<F, records::StringField<R>>) {
        return s.String(r.*f.member, r.*f.isNull);
    } else if constexpr (requires { f.capacity; }) {
        int32_t id = 0;
        if (!s.Reference(id)) return false;
        s.Defer(&ReadDeferredListDirect<R, I>, &r, id);
        return true;
    } else if constexpr (requires { f.type; }) {
        using E = std::remove_cvref_t<decltype(r.*f.member)>;
        int32_t v = 0;
        if (!s.Enum(EnumClassOf<E>(f.type), v)) return false;
        r.*f.member = static_cast<E>(v);
        return true;
    } else if constexpr (requires { f.isNull; }) {
        using C = std::remove_cvref_t<decltype(r.*f.member)>;
        int32_t id = 0;
        if (!s.ReferenceOrNull(id, r.*f.isNull)) return false;
        // Reset in both cases, so a null member keeps no fields from an earlier read and a present
        // one starts from defaults.
        r.*f.member = C{};
        if (!(r.*f.isNull)) s.Defer(&ReadDeferredObjectDirect<C>, &(r.*f.member), id);
        return true;
    } else if constexpr (requires { (r.*f.member).has_value(); }) {
        using C = typename std::remove_cvref_t<decltype(r.*f.member)>::value_type;
        int32_t id = 0;
        bool isNull = false;
        if (!s.ReferenceOrNull(id, isNull)) return false;
        (r.*f.member).reset();
        // The value is created before its body is read, because the queued call needs an address
        // to fill. Until RunDeferred the optional therefore holds a default object.
        if (!isNull) s.Defer(&ReadDeferredObjectDirect<C>, &(r.*f.member).emplace(), id);
        return true;
    } else {
        int32_t id = 0;
        if (!s.Reference(id)) return false;
        s.Defer(&ReadDeferredArrayDirect<R, I>, &r, id);  // an array
        return true;
    }
}

template <class R>
bool ReadObjectDirect(nrbf::StreamReader& s, R& r, int32_t id)
{
    if (!s.ClassRecord(ClassOf<R>(), id)) return false;
    // The && fold stops at the first member that fails, so later members do not read from a
    // position that no longer fits them.
    return [&]<size_t... I>(std::index_sequence<I...>) { return (ReadMemberDirect<R, I>(s, r) && ...); }(
        std::make_index_sequence<FieldCount<R>>{});
}

// Root record R straight from the stream's bytes, when they are exactly what Write gives for
// some record (and so what the .NET formatter gives); false for any other stream, whose r is
// then of no use: read it through the graph (Read), which takes every valid form.
template <class R>
bool ReadDirect(std::span<const uint8_t> bytes, R& r)
{
    nrbf::StreamReader s(bytes);
    // The order is fixed: the root queues its nested objects, RunDeferred consumes their bodies,
    // and only then can the end of the stream be expected. The root number comes from the writer
    // so that both sides use the same one.
    return s.Begin() && ReadObjectDirect(s, r, nrbf::StreamWriter::RootId()) && s.RunDeferred() && s.End();
}

// ---- the record as a graph ------------------------------------------------------------

template <class R>
std::shared_ptr<nrbf::ClassObject> ToGraph(const R& r);

template <class R, size_t I>
void AddMember(nrbf::ClassBuilder& b, const R& r)
{
    // Nested records are built at once by recursion, not queued as in the byte form, so no pointer
    // into the record is kept for later. Both simple array kinds are matched by type here and the
    // last branch is left with class arrays alone.
    constexpr auto f = FieldAt<R, I>();
    using F = std::remove_const_t<decltype(f)>;
    if constexpr (std::is_same_v<F, records::Int32Field<R>>) {
        b.Int32(f.name, r.*f.member);
    } else if constexpr (std::is_same_v<F, records::BoolField<R>>) {
        b.Bool(f.name, r.*f.member);
    } else if constexpr (std::is_same_v<F, records::DateTimeField<R>>) {
        b.DateTime(f.name, (r.*f.member).ToRaw());
    } else if constexpr (std::is_same_v<F, records::StringField<R>>) {
        if (r.*f.isNull)
            b.NullString(f.name);
        else
            b.String(f.name, r.*f.member);
    } else if constexpr (std::is_same_v<F, records::BoolArrayField<R>>) {
        const std::vector<uint8_t>& flags = r.*f.member;
        // Flags are held as bytes in the record; any byte other than zero becomes true.
        b.Array(f.name, nrbf::MakeBoolArray(std::vector<bool>(flags.begin(), flags.end())));
    } else if constexpr (std::is_same_v<F, records::DateTimeArrayField<R>>) {
        std::vector<uint64_t> raw;
        for (const engine::DateTime& d : r.*f.member) raw.push_back(d.ToRaw());
        b.Array(f.name, nrbf::MakeDateTimeArray(raw));
    } else if constexpr (requires { f.capacity; }) {
        std::vector<int32_t> values;
        for (auto v : r.*f.member) values.push_back(static_cast<int32_t>(v));
        nrbf::ListShape shape;
        // Uses the same rule as the byte writer, so the graph and the stream show the same
        // capacity.
        shape.capacity = ListCapacity(r, f);
        shape.version = r.*f.version;
        b.List(f.name, nrbf::MakeEnumList(f.type, values, shape));
    } else if constexpr (requires { f.type; }) {
        b.Enum(f.name, f.type, static_cast<int32_t>(r.*f.member));
    } else if constexpr (requires { f.isNull; }) {
        using C = std::remove_cvref_t<decltype(r.*f.member)>;
        // The class name is passed even for a null object, so the member keeps its declared type.
        b.Class(f.name, C::ClassName, r.*f.isNull ? nullptr : ToGraph(r.*f.member));
    } else if constexpr (requires { (r.*f.member).has_value(); }) {
        using C = typename std::remove_cvref_t<decltype(r.*f.member)>::value_type;
        b.Class(f.name, C::ClassName, r.*f.member ? ToGraph(*(r.*f.member)) : nullptr);
    } else {
        using C = typename std::remove_cvref_t<decltype(r.*f.member)>::value_type;
        std::vector<std::shared_ptr<nrbf::ClassObject>> elements;
        for (const C& e : r.*f.member) elements.push_back(ToGraph(e));
        b.Array(f.name, nrbf::MakeClassArray(C::ClassName, std::move(elements)));
    }
}

template <class R>
std::shared_ptr<nrbf::ClassObject> ToGraph(const R& r)
{
    nrbf::ClassBuilder b(R::ClassName);
    // Members are added in the order of Fields(), as in the stream's metadata.
    [&]<size_t... I>(std::index_sequence<I...>) { (AddMember<R, I>(b, r), ...); }(std::make_index_sequence<FieldCount<R>>{});
    return b.Build();
}

// ---- reading ----------------------------------------------------------------------

// Fills r from the class object c of R's class. Throws nrbf::SchemaError naming the class
// and member when a member is missing or of another type. A null array reads as empty and a
// null element as a default element.
template <class R>
void Read(const nrbf::ClassObject& c, R& r);

template <class R, size_t I>
void ReadMember(const nrbf::ClassObject& c, R& r)
{
    // Each member is fetched by name, so the order in which the graph holds its members does not
    // matter here, unlike in the direct read.
    constexpr auto f = FieldAt<R, I>();
    using F = std::remove_const_t<decltype(f)>;
    if constexpr (std::is_same_v<F, records::Int32Field<R>>) {
        r.*f.member = c.GetInt32(f.name);
    } else if constexpr (std::is_same_v<F, records::BoolField<R>>) {
        r.*f.member = c.GetBool(f.name);
    } else if constexpr (std::is_same_v<F, records::DateTimeField<R>>) {
        r.*f.member = engine::DateTime::FromRaw(c.GetDateTime(f.name));
    } else if constexpr (std::is_same_v<F, records::StringField<R>>) {
        std::optional<std::string> text = c.GetString(f.name);
        // Null is remembered in the flag while the text becomes empty, so a later write can tell a
        // null string from an empty one.
        r.*f.isNull = !text;
        r.*f.member = text.value_or("");
    } else if constexpr (std::is_same_v<F, records::BoolArrayField<R>>) {
        const nrbf::ArrayObject* a = c.GetArray(f.name);
        const std::vector<bool> flags = a ? a->ToBools() : std::vector<bool>{};
        (r.*f.member).assign(flags.begin(), flags.end());
    } else if constexpr (std::is_same_v<F, records::DateTimeArrayField<R>>) {
        auto& stamps = r.*f.member;
        stamps.clear();
        if (const nrbf::ArrayObject* a = c.GetArray(f.name))
            for (uint64_t raw : a->ToDateTimes()) stamps.push_back(engine::DateTime::FromRaw(raw));
    } else if constexpr (requires { f.capacity; }) {
        using E = typename std::remove_cvref_t<decltype(r.*f.member)>::value_type;
        nrbf::ListView list = c.GetList(f.name);
        auto& values = r.*f.member;
        values.clear();
        for (int32_t v : list.EnumValues(f.type)) values.push_back(static_cast<E>(v));
        // Capacity and version carry no game data but are kept, so that a rewrite repeats the
        // list's stored shape.
        r.*f.capacity = list.Capacity();
        r.*f.version = list.Version();
    } else if constexpr (requires { f.type; }) {
        using E = std::remove_cvref_t<decltype(r.*f.member)>;
        r.*f.member = static_cast<E>(c.GetEnum(f.name, f.type));
    } else if constexpr (requires { f.isNull; }) {
        using C = std::remove_cvref_t<decltype(r.*f.member)>;
        const nrbf::ClassObject* nested = c.GetClass(f.name);
        r.*f.isNull = nested == nullptr;
        // Old contents are cleared first; otherwise a null member would still hold the fields of
        // an earlier read behind its flag.
        r.*f.member = C{};
        if (nested) Read(*nested, r.*f.member);
    } else if constexpr (requires { (r.*f.member).has_value(); }) {
        (r.*f.member).reset();
        if (const nrbf::ClassObject* nested = c.GetClass(f.name)) Read(*nested, (r.*f.member).emplace());
    } else {
        using C = typename std::remove_cvref_t<decltype(r.*f.member)>::value_type;
        auto& elements = r.*f.member;
        elements.clear();
        if (const nrbf::ArrayObject* a = c.GetArray(f.name))
            for (size_t i = 0; i < a->Length(); ++i) {
                // Growing the vector one by one works here because Read fills the element before
                // the next is added, so no reference outlives a reallocation. The direct reader
                // cannot do this, as its pointers wait in a queue. A null element still takes its
                // place, which keeps the indexes of the others.
                C& e = elements.emplace_back();
                if (const nrbf::ClassObject* nested = a->GetClass(i)) Read(*nested, e);
            }
    }
}

template <class R>
void Read(const nrbf::ClassObject& c, R& r)
{
    // Fields are filled in list order, and a SchemaError thrown midway leaves the earlier ones
    // already overwritten. A caller that must keep its old values on failure should read into a
    // fresh record.
    [&]<size_t... I>(std::index_sequence<I...>) { (ReadMember<R, I>(c, r), ...); }(std::make_index_sequence<FieldCount<R>>{});
}

} // namespace recordstream
