/*
 * Builds in memory the objects, arrays and lists of a .NET binary-serialised record, with the type
 * information each member must declare. ClassBuilder collects members one at a time: the typed
 * helpers work out a TypeInfo and a Value and pass both to Member, and Build turns them into a
 * ClassObject. The Make functions create enums, arrays and lists, and ArrayMemberType tells how a
 * member holding an array is declared. Lists are ordinary class objects, assembled by the same
 * builder around a padded backing array. Input that the checks reject throws SchemaError.
 */
#include "engine/serial/NrbfBuilder.h"

namespace engine::nrbf {

namespace {

bool SystemArrayPrimitive(PrimitiveType p)
{
    // The formatter declares arrays of these as a class-library class, not PrimitiveArray.
    return p == PrimitiveType::DateTime || p == PrimitiveType::TimeSpan || p == PrimitiveType::Decimal;
}

// Gives the type's full name followed by its library, the form that ListTypeName puts inside its
// brackets. Kinds without a case here throw.
std::string QualifiedName(const TypeInfo& t)
{
    switch (t.binaryType) {
    case BinaryType::Primitive: return std::string("System.") + PrimitiveName(t.primitive) + ", " + kCoreLibrary;
    case BinaryType::String: return std::string("System.String, ") + kCoreLibrary;
    case BinaryType::Object: return std::string("System.Object, ") + kCoreLibrary;
    case BinaryType::SystemClass: return t.className + ", " + kCoreLibrary;
    case BinaryType::Class: return t.className + ", " + t.library;
    default: break;
    }
    throw SchemaError("List<T>: no list of " + t.Describe());
}

} // namespace

ClassBuilder::ClassBuilder(std::string typeName, std::string library)
{
    layout_.typeName = std::move(typeName);
    layout_.library = std::move(library);
}

ClassBuilder ClassBuilder::System(std::string typeName) { return ClassBuilder(std::move(typeName), std::string()); }

// The helpers below end here. Only a primitive value is compared with its declared type; for
// strings, classes and arrays the caller answers for the match.
ClassBuilder& ClassBuilder::Member(std::string name, TypeInfo type, Value value)
{
    if (layout_.Find(name) >= 0) throw SchemaError(layout_.typeName + "." + name + ": member added twice");
    if (type.binaryType == BinaryType::Primitive) {
        if (!IsValuePrimitive(type.primitive) || PrimitiveOf(value) != type.primitive)
            throw SchemaError(layout_.typeName + "." + name + ": value does not match " + type.Describe());
    }
    // layout_.members and values_ run in parallel, so entry i of one describes entry i of the
    // other. Both grow only after the checks, and a refused member leaves the builder as it was.
    layout_.members.push_back({std::move(name), std::move(type)});
    values_.push_back(std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::String(std::string name, std::string_view value)
{
    // Makes a new string object on each call; to let several members point at one object, use the
    // overload that takes a shared pointer.
    return Member(std::move(name), TypeInfo::String(), std::make_shared<StringObject>(std::string(value)));
}

ClassBuilder& ClassBuilder::String(std::string name, const std::optional<std::string>& value)
{
    // A missing value becomes a null member, whereas an empty string stays a string object.
    if (!value) return NullString(std::move(name));
    return String(std::move(name), std::string_view(*value));
}

ClassBuilder& ClassBuilder::NullString(std::string name) { return Member(std::move(name), TypeInfo::String(), Null{}); }

ClassBuilder& ClassBuilder::String(std::string name, std::shared_ptr<StringObject> shared)
{
    if (!shared) return NullString(std::move(name));
    return Member(std::move(name), TypeInfo::String(), NodePtr(std::move(shared)));
}

ClassBuilder& ClassBuilder::Enum(std::string name, std::string enumType, int32_t value, std::string library)
{
    // Built first from copies, because the next line moves both strings away.
    TypeInfo type = TypeInfo::Class(enumType, library);
    return Member(std::move(name), std::move(type), NodePtr(MakeEnum(std::move(enumType), value, std::move(library))));
}

ClassBuilder& ClassBuilder::Class(std::string name, std::shared_ptr<ClassObject> obj)
{
    // A null pointer carries no type name to declare; the overload with declaredType takes null.
    if (!obj) throw SchemaError(layout_.typeName + "." + name + ": null object; give the declared type");
    TypeInfo type = obj->IsSystemClass() ? TypeInfo::SystemClass(obj->TypeName())
                                         : TypeInfo::Class(obj->TypeName(), obj->Library());
    return Member(std::move(name), std::move(type), NodePtr(std::move(obj)));
}

ClassBuilder& ClassBuilder::Class(std::string name, std::string declaredType, std::shared_ptr<ClassObject> obj,
                                  std::string library)
{
    // The declared type comes from the caller, so the object may be null, and its own type name is
    // not compared with the declared one.
    Value v = obj ? Value(NodePtr(std::move(obj))) : Value(Null{});
    return Member(std::move(name), TypeInfo::Class(std::move(declaredType), std::move(library)), std::move(v));
}

ClassBuilder& ClassBuilder::Array(std::string name, std::shared_ptr<ArrayObject> array)
{
    if (!array) throw SchemaError(layout_.typeName + "." + name + ": null array; use Member() with the declared type");
    // Taken before the pointer is moved into the value; ArrayMemberType throws for arrays whose
    // type it cannot derive.
    TypeInfo type = ArrayMemberType(*array);
    return Member(std::move(name), std::move(type), NodePtr(std::move(array)));
}

ClassBuilder& ClassBuilder::List(std::string name, std::shared_ptr<ClassObject> list)
{
    if (!list || !ListView::IsList(*list)) throw SchemaError(layout_.typeName + "." + name + ": not a List");
    TypeInfo type = TypeInfo::SystemClass(list->TypeName());
    return Member(std::move(name), std::move(type), NodePtr(std::move(list)));
}

std::shared_ptr<ClassObject> ClassBuilder::Build(bool valueType) const
{
    // Copies the layout and values, so the builder can be extended and built again; objects the
    // values point at are shared between the results.
    return std::make_shared<ClassObject>(std::make_shared<const ClassLayout>(layout_), values_, valueType);
}

// An enum value is an object of value type with a single Int32 member, value__.
std::shared_ptr<ClassObject> MakeEnum(std::string enumType, int32_t value, std::string library)
{
    return ClassBuilder(std::move(enumType), std::move(library)).Int32("value__", value).Build(true);
}

// ---- arrays --------------------------------------------------------------------

std::shared_ptr<ArrayObject> MakePrimitiveArray(PrimitiveType type, std::vector<Value> elements)
{
    if (!IsValuePrimitive(type)) throw SchemaError("primitive array of " + std::string(PrimitiveName(type)));
    for (const Value& v : elements)
        if (PrimitiveOf(v) != type) throw SchemaError(std::string(PrimitiveName(type)) + "[]: element of another type");
    return std::make_shared<ArrayObject>(ArrayLayout::SinglePrimitive, TypeInfo::Primitive(type), std::move(elements));
}

std::shared_ptr<ArrayObject> MakeBoolArray(const std::vector<bool>& values)
{
    std::vector<Value> v(values.begin(), values.end());
    return MakePrimitiveArray(PrimitiveType::Boolean, std::move(v));
}

std::shared_ptr<ArrayObject> MakeInt32Array(const std::vector<int32_t>& values)
{
    std::vector<Value> v(values.begin(), values.end());
    return MakePrimitiveArray(PrimitiveType::Int32, std::move(v));
}

std::shared_ptr<ArrayObject> MakeDateTimeArray(const std::vector<uint64_t>& raw)
{
    std::vector<Value> v;
    v.reserve(raw.size());
    // The wrapper marks the bits as a DateTime; a bare uint64_t would fail the element check in
    // MakePrimitiveArray.
    for (uint64_t r : raw) v.emplace_back(DateTimeBits{r});
    return MakePrimitiveArray(PrimitiveType::DateTime, std::move(v));
}

std::shared_ptr<ArrayObject> MakeStringArray(const std::vector<std::optional<std::string>>& values)
{
    std::vector<Value> v;
    v.reserve(values.size());
    for (const auto& s : values) v.push_back(s ? Value(NodePtr(std::make_shared<StringObject>(*s))) : Value(Null{}));
    return std::make_shared<ArrayObject>(ArrayLayout::SingleString, TypeInfo::String(), std::move(v));
}

std::shared_ptr<ArrayObject> MakeObjectArray(std::vector<Value> elements)
{
    return std::make_shared<ArrayObject>(ArrayLayout::SingleObject, TypeInfo::Object(), std::move(elements));
}

std::shared_ptr<ArrayObject> MakeClassArray(std::string elementType, std::vector<std::shared_ptr<ClassObject>> elements,
                                            std::string library)
{
    std::vector<Value> v;
    v.reserve(elements.size());
    // Null pointers become null elements; the type of each object is not compared with
    // elementType.
    for (auto& e : elements) v.push_back(e ? Value(NodePtr(std::move(e))) : Value(Null{}));
    return std::make_shared<ArrayObject>(ArrayLayout::Binary, TypeInfo::Class(std::move(elementType), std::move(library)),
                                         std::move(v));
}

std::shared_ptr<ArrayObject> MakeEnumArray(std::string enumType, const std::vector<int32_t>& values, std::string library)
{
    std::vector<Value> v;
    v.reserve(values.size());
    for (int32_t x : values) v.emplace_back(NodePtr(MakeEnum(enumType, x, library)));
    return std::make_shared<ArrayObject>(ArrayLayout::Binary, TypeInfo::Class(std::move(enumType), std::move(library)),
                                         std::move(v));
}

TypeInfo ArrayMemberType(const ArrayObject& array)
{
    const TypeInfo& e = array.ElementType();
    switch (array.Layout()) {
    case ArrayLayout::SinglePrimitive:
        if (SystemArrayPrimitive(e.primitive)) return TypeInfo::SystemClass(std::string("System.") + PrimitiveName(e.primitive) + "[]");
        return TypeInfo::PrimitiveArray(e.primitive);
    case ArrayLayout::SingleString: return TypeInfo::StringArray();
    case ArrayLayout::SingleObject: return TypeInfo::ObjectArray();
    case ArrayLayout::Binary:
        // Only plain one-dimensional arrays get a derived name: elements of class Item give Item[]
        // in the same library. Other shapes and element kinds end in the throw.
        if (array.GetBinaryArrayType() == BinaryArrayType::Single && array.Lengths().size() == 1) {
            if (e.binaryType == BinaryType::Class) return TypeInfo::Class(e.className + "[]", e.library);
            if (e.binaryType == BinaryType::SystemClass) return TypeInfo::SystemClass(e.className + "[]");
        }
        break;
    }
    throw SchemaError("array " + array.Describe() + ": declare the member type with Member()");
}

// ---- List<T> -------------------------------------------------------------------

int32_t ListCapacityAfterAdds(int32_t count)
{
    // An empty list has no slots, since the first four come with the first Add.
    if (count <= 0) return 0;
    // Doubles from 4 as a .NET List does: 4 items need 4 slots, 5 need 8 and 9 need 16. The
    // capacity is 64-bit because counts above 2^30 take it to 2^31, which is then cut to
    // INT32_MAX.
    int64_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity > INT32_MAX ? INT32_MAX : static_cast<int32_t>(capacity);
}

std::string ListTypeName(const TypeInfo& elementType)
{
    return "System.Collections.Generic.List`1[[" + QualifiedName(elementType) + "]]";
}

namespace {

// Pads the items to the list's capacity, wraps them in the array kind that suits the element type
// and puts that into a List object. The padding argument matters only for class elements; the
// others have their own filler.
std::shared_ptr<ClassObject> AssembleList(const TypeInfo& elementType, std::vector<Value> items, ListShape shape,
                                          const Value& padding)
{
    // Read before padding, as _size counts real items only.
    const int32_t size = static_cast<int32_t>(items.size());
    // Without an explicit shape the list looks as if filled by Add: 5 items give capacity 8, so 3
    // filler slots, and version 5.
    const int32_t capacity = shape.capacity.value_or(ListCapacityAfterAdds(size));
    if (capacity < size) throw SchemaError("List<T>: capacity below the item count");
    std::shared_ptr<ArrayObject> backing;
    switch (elementType.binaryType) {
    case BinaryType::Primitive:
        items.resize(static_cast<size_t>(capacity), ZeroOf(elementType.primitive));
        backing = MakePrimitiveArray(elementType.primitive, std::move(items));
        break;
    case BinaryType::String:
        items.resize(static_cast<size_t>(capacity), Null{});
        backing = std::make_shared<ArrayObject>(ArrayLayout::SingleString, elementType, std::move(items));
        break;
    case BinaryType::Object:
        items.resize(static_cast<size_t>(capacity), Null{});
        backing = std::make_shared<ArrayObject>(ArrayLayout::SingleObject, elementType, std::move(items));
        break;
    case BinaryType::Class:
    case BinaryType::SystemClass:
        while (items.size() < static_cast<size_t>(capacity)) {
            // Each padding slot of a value type is its own object.
            const auto* obj = std::get_if<NodePtr>(&padding);
            if (obj && *obj) {
                // Only the first value is copied, so the prototype must be an object with one
                // member, as MakeEnum builds.
                const ClassObject& proto = *(*obj)->AsClass();
                items.emplace_back(NodePtr(std::make_shared<ClassObject>(
                    proto.Layout(), std::vector<Value>{proto.ValueAt(0)}, true)));
            } else {
                items.emplace_back(Null{});
            }
        }
        backing = std::make_shared<ArrayObject>(ArrayLayout::Binary, elementType, std::move(items));
        break;
    default: throw SchemaError("List<T>: no list of " + elementType.Describe());
    }
    TypeInfo itemsType = ArrayMemberType(*backing);
    return ClassBuilder::System(ListTypeName(elementType))
        .Member("_items", std::move(itemsType), NodePtr(std::move(backing)))
        .Int32("_size", size)
        .Int32("_version", shape.version.value_or(size))
        .Build();
}

} // namespace

std::shared_ptr<ClassObject> MakeList(const TypeInfo& elementType, std::vector<Value> items, ListShape shape)
{
    // Null fills the spare slots of class elements, which suits reference types; enum lists need
    // MakeEnumList for a non-null filler.
    return AssembleList(elementType, std::move(items), shape, Null{});
}

std::shared_ptr<ClassObject> MakeEnumList(std::string enumType, const std::vector<int32_t>& values, ListShape shape,
                                          std::string library)
{
    std::vector<Value> items;
    items.reserve(values.size());
    for (int32_t v : values) items.emplace_back(NodePtr(MakeEnum(enumType, v, library)));
    // The filler for spare slots, an enum value of 0: enums are value types, so their slots cannot
    // be null.
    Value zero = NodePtr(MakeEnum(enumType, 0, library));
    return AssembleList(TypeInfo::Class(enumType, library), std::move(items), shape, zero);
}

} // namespace engine::nrbf
