/*
 * Checked, typed reading of a decoded object graph. A getter finds the value by member name or
 * index, then a shared helper compares the type actually held with the one asked for and throws
 * SchemaError if they differ. The helpers receive a Where, which becomes text only on failure.
 * ClassObject and ArrayObject own their values, while ListView is a view over a List<T> object
 * that checks the stored fields once, on construction, and relies on them afterwards. Pointers and
 * views handed out refer into the graph, so the graph must outlive them.
 */
#include "engine/serial/NrbfObject.h"

namespace engine::nrbf {

namespace {

// Names what a value really holds, for error texts. Null is tested first and primitives second, so
// what remains must be a node pointer that can be dereferenced.
std::string Found(const Value& v)
{
    if (IsNull(v)) return "null";
    if (auto p = PrimitiveOf(v)) return PrimitiveName(*p);
    const Node& n = *std::get<NodePtr>(v);
    switch (n.GetKind()) {
    case Node::Kind::String: return "String";
    case Node::Kind::Class: return "class " + n.AsClass()->TypeName();
    case Node::Kind::Array: return "array " + n.AsArray()->Describe();
    }
    return "?";
}

// Where a value sits, put into words only when a getter fails: reading a record of 2000 flags
// builds no text.
struct Where {
    // Borrowed pointers and a borrowed name: a Where is meant to live only for the call it is
    // passed to.
    const ClassObject* owner = nullptr;  // with member, or
    std::string_view member;
    const ArrayObject* array = nullptr;  // with index
    size_t index = 0;

    std::string Text() const
    {
        // The array decides which half is filled. Element 1 of three CitySavedData objects reads
        // "CitySavedData[3] element 1"; a member reads "CitySavedData.CityLocked".
        if (array) return array->Describe() + " element " + std::to_string(index);
        return owner->TypeName() + "." + std::string(member);
    }
};

Where In(const ClassObject& owner, std::string_view member) { return Where{&owner, member, nullptr, 0}; }
Where In(const ArrayObject& array, size_t index) { return Where{nullptr, {}, &array, index}; }

// Null is a valid answer here and the caller decides what it means: GetClass passes it on, GetList
// rejects it.
const ClassObject* ClassOrNull(const Value& v, const Where& where)
{
    if (IsNull(v)) return nullptr;
    const auto* node = std::get_if<NodePtr>(&v);
    // The dereference counts on IsNull having already answered for an empty node pointer.
    if (!node || (*node)->GetKind() != Node::Kind::Class)
        throw SchemaError(where.Text() + ": expected a class object, found " + Found(v));
    return (*node)->AsClass();
}

// Returns nullopt for null, which keeps it distinct from an empty string.
std::optional<std::string> StringOrNull(const Value& v, const Where& where)
{
    if (IsNull(v)) return std::nullopt;
    const auto* node = std::get_if<NodePtr>(&v);
    if (!node || (*node)->GetKind() != Node::Kind::String)
        throw SchemaError(where.Text() + ": expected String, found " + Found(v));
    return static_cast<const StringObject&>(**node).Text();
}

// Unlike the class and string helpers this one rejects null, since an enumeration is a value type.
// The type name must match in full, including the outer class: "StorageLevelSO+LevelId" is
// accepted where "LevelId" is not.
int32_t EnumOf(const Value& v, std::string_view enumType, const Where& where)
{
    const ClassObject* obj = IsNull(v) ? nullptr : ClassOrNull(v, where);
    if (!obj || !obj->IsEnum())
        throw SchemaError(where.Text() + ": expected enumeration " + std::string(enumType) + ", found " + Found(v));
    if (obj->TypeName() != enumType)
        throw SchemaError(where.Text() + ": expected enumeration " + std::string(enumType) + ", found " + obj->TypeName());
    return obj->EnumValue();
}

template <typename T>
T PrimitiveAs(const Value& v, const char* what, const Where& where)
{
    // The held type must be exactly T, without widening: an Int16 holding 5 read as Int32 throws.
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw SchemaError(where.Text() + ": expected " + what + ", found " + Found(v));
}

// A whole primitive array: one tight pass, the element's place told only when one is off.
template <typename Out, typename T>
std::vector<Out> AllAs(const ArrayObject& a, const char* what, Out (*convert)(const T&))
{
    const std::vector<Value>& elements = a.Elements();
    // Sized up front and filled by index, so the same loop serves the packed std::vector<bool>.
    std::vector<Out> out(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        // A mismatch leads to PrimitiveAs with the same T on the same element, which must fail
        // again and so supplies the error text. One wrong element fails the whole conversion.
        const T* p = std::get_if<T>(&elements[i]);
        out[i] = convert(p ? *p : PrimitiveAs<T>(elements[i], what, In(a, i)));  // the latter throws
    }
    return out;
}

} // namespace

// The kind tag set by the constructors decides the cast, so a node of another kind gives nullptr
// instead of a bad pointer. The three functions below work the same way.
const ClassObject* Node::AsClass() const { return kind_ == Kind::Class ? static_cast<const ClassObject*>(this) : nullptr; }
ClassObject* Node::AsClass() { return kind_ == Kind::Class ? static_cast<ClassObject*>(this) : nullptr; }
const ArrayObject* Node::AsArray() const { return kind_ == Kind::Array ? static_cast<const ArrayObject*>(this) : nullptr; }
ArrayObject* Node::AsArray() { return kind_ == Kind::Array ? static_cast<ArrayObject*>(this) : nullptr; }

// A linear search with exact, case-sensitive comparison. If a name occurs twice, the first one
// wins; -1 means there is none.
int ClassLayout::Find(std::string_view name) const
{
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- ClassObject -------------------------------------------------------------

ClassObject::ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool valueType)
    : Node(Kind::Class), layout_(std::move(layout)), values_(std::move(values)), valueType_(valueType)
{
    // Keeps the rule the rest of the class builds on: values_[i] belongs to members[i]. It tests
    // the fields, because the parameters have already been moved from.
    if (!layout_ || layout_->members.size() != values_.size())
        throw SchemaError("class object: member count does not match its layout");
}

// nullptr means that the class has no such member; a member that holds null gives a pointer to
// that null value. The pointer is into values_ and lasts only as long as that vector is left in
// place.
const Value* ClassObject::Find(std::string_view name) const
{
    int i = layout_->Find(name);
    return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
}

// For members that must exist: absence is an error here, whereas Find reports it quietly.
const Value& ClassObject::Require(std::string_view name) const
{
    const Value* v = Find(name);
    if (!v) throw SchemaError(TypeName() + "." + std::string(name) + ": no such member");
    return *v;
}

// Recognised by shape alone: exactly one member, called value__. Its type is not looked at. The
// constructor's count check makes members[0] valid once there is one value.
bool ClassObject::IsEnum() const
{
    return values_.size() == 1 && layout_->members[0].name == "value__";
}

// Accepts only an Int32 value__. An enumeration stored as a Byte passes IsEnum and still throws
// here.
int32_t ClassObject::EnumValue() const
{
    if (!IsEnum()) throw SchemaError(TypeName() + ": not an enumeration");
    return PrimitiveAs<int32_t>(values_[0], "Int32", In(*this, "value__"));
}

// Behind the primitive getters below. Each fails in two ways, with a missing member or with a
// value of another type, and both texts name the class and member.
template <typename T>
T ClassObject::GetAs(std::string_view name, const char* what) const
{
    return PrimitiveAs<T>(Require(name), what, In(*this, name));
}

bool ClassObject::GetBool(std::string_view n) const { return GetAs<bool>(n, "Boolean"); }
uint8_t ClassObject::GetByte(std::string_view n) const { return GetAs<uint8_t>(n, "Byte"); }
int8_t ClassObject::GetSByte(std::string_view n) const { return GetAs<int8_t>(n, "SByte"); }
char16_t ClassObject::GetChar(std::string_view n) const { return GetAs<char16_t>(n, "Char"); }
int16_t ClassObject::GetInt16(std::string_view n) const { return GetAs<int16_t>(n, "Int16"); }
uint16_t ClassObject::GetUInt16(std::string_view n) const { return GetAs<uint16_t>(n, "UInt16"); }
int32_t ClassObject::GetInt32(std::string_view n) const { return GetAs<int32_t>(n, "Int32"); }
uint32_t ClassObject::GetUInt32(std::string_view n) const { return GetAs<uint32_t>(n, "UInt32"); }
int64_t ClassObject::GetInt64(std::string_view n) const { return GetAs<int64_t>(n, "Int64"); }
uint64_t ClassObject::GetUInt64(std::string_view n) const { return GetAs<uint64_t>(n, "UInt64"); }
float ClassObject::GetSingle(std::string_view n) const { return GetAs<float>(n, "Single"); }
double ClassObject::GetDouble(std::string_view n) const { return GetAs<double>(n, "Double"); }
// Returns the raw bits, kind included, not bare ticks; DateTimeText and DateTimeKindName take this
// form.
uint64_t ClassObject::GetDateTime(std::string_view n) const { return GetAs<DateTimeBits>(n, "DateTime").raw; }
int64_t ClassObject::GetTimeSpan(std::string_view n) const { return GetAs<TimeSpanTicks>(n, "TimeSpan").ticks; }

std::optional<std::string> ClassObject::GetString(std::string_view name) const
{
    return StringOrNull(Require(name), In(*this, name));
}

int32_t ClassObject::GetEnum(std::string_view name, std::string_view enumType) const
{
    return EnumOf(Require(name), enumType, In(*this, name));
}

const ClassObject* ClassObject::GetClass(std::string_view name) const
{
    return ClassOrNull(Require(name), In(*this, name));
}

// nullptr stands for a null member; a missing member or a value of another kind throws.
const ArrayObject* ClassObject::GetArray(std::string_view name) const
{
    const Value& v = Require(name);
    if (IsNull(v)) return nullptr;
    const auto* node = std::get_if<NodePtr>(&v);
    if (!node || (*node)->GetKind() != Node::Kind::Array)
        throw SchemaError(TypeName() + "." + std::string(name) + ": expected an array, found " + Found(v));
    return (*node)->AsArray();
}

ListView ClassObject::GetList(std::string_view name) const
{
    const ClassObject* obj = ClassOrNull(Require(name), In(*this, name));
    // A ListView must refer to a real list, so null cannot be passed on as GetClass does.
    if (!obj) throw SchemaError(In(*this, name).Text() + ": expected a List, found null");
    try {
        return ListView(*obj);
    } catch (const SchemaError& e) {
        // ListView's own errors name only the list type, so the owner and member are put in front
        // to tell which list is at fault.
        throw SchemaError(In(*this, name).Text() + ": " + e.what());
    }
}

// ---- ArrayObject -------------------------------------------------------------

ArrayObject::ArrayObject(ArrayLayout layout, TypeInfo elementType, std::vector<Value> elements)
    : Node(Kind::Array), layout_(layout), elementType_(std::move(elementType)), elements_(std::move(elements))
{
    // A binary array records its lengths explicitly; three elements give lengths_ {3}. The count
    // comes from elements_, since the parameter has been moved from.
    if (layout_ == ArrayLayout::Binary) lengths_ = {static_cast<int32_t>(elements_.size())};
}

// Stores the shape as handed over. The accessors below work on the flat element vector, so an
// array of 2 by 3 is read with indexes 0 to 5.
ArrayObject::ArrayObject(BinaryArrayType type, std::vector<int32_t> lengths, std::vector<int32_t> lowerBounds,
                         TypeInfo elementType, std::vector<Value> elements)
    : Node(Kind::Array), layout_(ArrayLayout::Binary), elementType_(std::move(elementType)), binaryType_(type),
      lengths_(std::move(lengths)), lowerBounds_(std::move(lowerBounds)), elements_(std::move(elements))
{
}

// The number is the total element count over all dimensions, not the declared lengths: six
// CitySavedData elements read "CitySavedData[6]".
std::string ArrayObject::Describe() const
{
    std::string element;
    switch (elementType_.binaryType) {
    case BinaryType::Primitive: element = PrimitiveName(elementType_.primitive); break;
    case BinaryType::Class:
    case BinaryType::SystemClass: element = elementType_.className; break;
    default: element = elementType_.Describe(); break;
    }
    return element + "[" + std::to_string(elements_.size()) + "]";
}

// The bounds check behind the indexed getters below, which turns a bad index into a SchemaError
// instead of undefined behaviour.
const Value& ArrayObject::At(size_t i) const
{
    if (i >= elements_.size())
        throw SchemaError(Describe() + ": index " + std::to_string(i) + " out of range");
    return elements_[i];
}

// In these getters the index is checked before the type. GetString and GetClass accept a null
// element; the others throw on it.
bool ArrayObject::GetBool(size_t i) const { return PrimitiveAs<bool>(At(i), "Boolean", In(*this, i)); }
int32_t ArrayObject::GetInt32(size_t i) const { return PrimitiveAs<int32_t>(At(i), "Int32", In(*this, i)); }
uint64_t ArrayObject::GetDateTime(size_t i) const { return PrimitiveAs<DateTimeBits>(At(i), "DateTime", In(*this, i)).raw; }
std::optional<std::string> ArrayObject::GetString(size_t i) const { return StringOrNull(At(i), In(*this, i)); }
int32_t ArrayObject::GetEnum(size_t i, std::string_view enumType) const { return EnumOf(At(i), enumType, In(*this, i)); }
const ClassObject* ArrayObject::GetClass(size_t i) const { return ClassOrNull(At(i), In(*this, i)); }

namespace {
// Converters for AllAs, which takes a plain function pointer. Bits keeps the kind bits together
// with the ticks.
bool Same(const bool& b) { return b; }
int32_t Same32(const int32_t& v) { return v; }
uint64_t Bits(const DateTimeBits& d) { return d.raw; }
} // namespace

// These three test the elements themselves, not the declared element type, so an empty array gives
// an empty vector whatever it was declared to hold.
std::vector<bool> ArrayObject::ToBools() const { return AllAs<bool, bool>(*this, "Boolean", Same); }
std::vector<int32_t> ArrayObject::ToInt32s() const { return AllAs<int32_t, int32_t>(*this, "Int32", Same32); }
std::vector<uint64_t> ArrayObject::ToDateTimes() const { return AllAs<uint64_t, DateTimeBits>(*this, "DateTime", Bits); }

// ---- ListView ----------------------------------------------------------------

static constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// Needs a class-library type, so a class of the game with the same name does not count. The size
// test demands at least one character between the brackets, which ElementTypeName's subtraction
// depends on. The members are left for the constructor to check.
bool ListView::IsList(const ClassObject& obj)
{
    const std::string& n = obj.TypeName();
    return obj.IsSystemClass() && n.size() > kListPrefix.size() + 2 && n.compare(0, kListPrefix.size(), kListPrefix) == 0 &&
           n.compare(n.size() - 2, 2, "]]") == 0;
}

ListView::ListView(const ClassObject& list) : list_(&list)
{
    if (!IsList(list)) throw SchemaError(list.TypeName() + ": not a List`1");
    const Value* items = list.Find("_items");
    if (!items) throw SchemaError(list.TypeName() + "._items: no such member");
    const auto* node = std::get_if<NodePtr>(items);
    // Both forms of null end here, the Null value and an empty node pointer, as does any node that
    // is not an array.
    if (!node || !*node || (*node)->GetKind() != Node::Kind::Array)
        throw SchemaError(list.TypeName() + "._items: expected an array, found " + Found(*items));
    items_ = (*node)->AsArray();
    size_ = list.GetInt32("_size");
    version_ = list.GetInt32("_version");
    // The sign is tested first, because -1 cast to size_t would be a huge number. From here on 0
    // <= size_ <= Length() holds, so loops up to size_ stay inside the array. With capacity 4, a
    // size of 4 passes and 5 throws.
    if (size_ < 0 || static_cast<size_t>(size_) > items_->Length())
        throw SchemaError(list.TypeName() + ": _size " + std::to_string(size_) + " outside the capacity " +
                          std::to_string(items_->Length()));
}

// Takes what stands between the double brackets, then cuts at the first comma to drop the library:
// "[[MapCityIndex, Lib]]" gives "MapCityIndex". Without a comma the whole inner text is returned.
std::string ListView::ElementTypeName() const
{
    const std::string& n = list_->TypeName();
    std::string inner = n.substr(kListPrefix.size(), n.size() - kListPrefix.size() - 2);
    return inner.substr(0, inner.find(','));
}

// Stops at size_, not at the capacity: three items in an array of four give three values, and the
// spare slot is not looked at. A null or an item of another enumeration throws.
std::vector<int32_t> ListView::EnumValues(std::string_view enumType) const
{
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(size_));
    for (int32_t i = 0; i < size_; ++i) out.push_back(items_->GetEnum(static_cast<size_t>(i), enumType));
    return out;
}

std::string ShortTypeName(std::string_view fullName)
{
    // Generic arguments may hold dots and pluses of their own: cut only before the first '['.
    std::string_view head = fullName.substr(0, fullName.find('['));
    // Both '.' and '+' separate, so a nested type loses its outer class: "StorageLevelSO+LevelId"
    // becomes "LevelId".
    size_t cut = head.find_last_of(".+");
    // The cut is found in head but applied to the full name, which keeps generic arguments:
    // "A.Box[[B.C, Lib]]" becomes "Box[[B.C, Lib]]". A name without separators is returned whole.
    std::string_view name = cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
    return std::string(name);
}

} // namespace engine::nrbf
