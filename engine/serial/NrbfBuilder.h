#pragma once
// Building object graphs the way the formatter would record the same C# objects.
//
//     using namespace engine::nrbf;
//     auto level = ClassBuilder("LevelSaveableData")
//                      .Enum("levelId", "StorageLevelSO+LevelId", 3)
//                      .Int32("progress", -12345)
//                      .Bool("levelFinished", true)
//                      .Build();
//     auto city = ClassBuilder("CitySavedData")
//                     .Enum("CityIndex", "MapCityIndex", 6)
//                     .Class("LastlevelData", level)
//                     .Bool("CityLocked", true)
//                     .Build();
//     Result<std::vector<uint8_t>> bytes = Write(*city);   // NrbfWriter.h
//
// Members are recorded in call order (the order of the C# declaration). Classes default to
// the game's library; class-library types use ClassBuilder::System.

#include "engine/serial/NrbfObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

class ClassBuilder {
public:
    explicit ClassBuilder(std::string typeName, std::string library = kGameLibrary);
    static ClassBuilder System(std::string typeName);  // a class of the class library

    ClassBuilder& Bool(std::string name, bool v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Boolean), v); }
    ClassBuilder& Byte(std::string name, uint8_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Byte), v); }
    ClassBuilder& SByte(std::string name, int8_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::SByte), v); }
    ClassBuilder& Char(std::string name, char16_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Char), v); }
    ClassBuilder& Int16(std::string name, int16_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Int16), v); }
    ClassBuilder& UInt16(std::string name, uint16_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::UInt16), v); }
    ClassBuilder& Int32(std::string name, int32_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Int32), v); }
    ClassBuilder& UInt32(std::string name, uint32_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::UInt32), v); }
    ClassBuilder& Int64(std::string name, int64_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Int64), v); }
    ClassBuilder& UInt64(std::string name, uint64_t v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::UInt64), v); }
    ClassBuilder& Single(std::string name, float v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Single), v); }
    ClassBuilder& Double(std::string name, double v) { return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::Double), v); }
    // Raw DateTime bits (ticks | kind << 62), see DateTimeBits.
    ClassBuilder& DateTime(std::string name, uint64_t raw)
    {
        return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::DateTime), DateTimeBits{raw});
    }
    ClassBuilder& TimeSpan(std::string name, int64_t ticks)
    {
        return Member(std::move(name), TypeInfo::Primitive(PrimitiveType::TimeSpan), TimeSpanTicks{ticks});
    }

    // A string member; each call makes its own string object.
    ClassBuilder& String(std::string name, std::string_view value);
    ClassBuilder& String(std::string name, const char* value) { return String(std::move(name), std::string_view(value)); }
    ClassBuilder& String(std::string name, const std::string& value) { return String(std::move(name), std::string_view(value)); }
    ClassBuilder& String(std::string name, const std::optional<std::string>& value);  // nullopt: null
    ClassBuilder& NullString(std::string name);
    // A string object shared with other members (written once, then referenced); may be null.
    ClassBuilder& String(std::string name, std::shared_ptr<StringObject> shared);

    // An enumeration member: inline value object `enumType` with the one member value__.
    ClassBuilder& Enum(std::string name, std::string enumType, int32_t value, std::string library = kGameLibrary);

    // A class member holding `obj` (not null), declared as the object's own class.
    ClassBuilder& Class(std::string name, std::shared_ptr<ClassObject> obj);
    // A class member declared as `declaredType`, holding `obj` or null.
    ClassBuilder& Class(std::string name, std::string declaredType, std::shared_ptr<ClassObject> obj,
                        std::string library = kGameLibrary);
    // An array member (not null); the declared type follows from the array (ArrayMemberType).
    ClassBuilder& Array(std::string name, std::shared_ptr<ArrayObject> array);
    // A List<T> member (not null), from MakeList / MakeEnumList.
    ClassBuilder& List(std::string name, std::shared_ptr<ClassObject> list);
    // Anything else: an explicit declared type and value.
    ClassBuilder& Member(std::string name, TypeInfo type, Value value);

    // The object; `valueType` makes it a struct written inline (enumerations: MakeEnum).
    std::shared_ptr<ClassObject> Build(bool valueType = false) const;

private:
    ClassLayout layout_;
    std::vector<Value> values_;
};

// An enumeration value object as the formatter writes it.
std::shared_ptr<ClassObject> MakeEnum(std::string enumType, int32_t value, std::string library = kGameLibrary);

// Arrays (one-dimensional, zero-based).
std::shared_ptr<ArrayObject> MakePrimitiveArray(PrimitiveType type, std::vector<Value> elements);
std::shared_ptr<ArrayObject> MakeBoolArray(const std::vector<bool>& values);
std::shared_ptr<ArrayObject> MakeInt32Array(const std::vector<int32_t>& values);
std::shared_ptr<ArrayObject> MakeDateTimeArray(const std::vector<uint64_t>& raw);
std::shared_ptr<ArrayObject> MakeStringArray(const std::vector<std::optional<std::string>>& values);
std::shared_ptr<ArrayObject> MakeObjectArray(std::vector<Value> elements);
// `C[]` of a class: nullptr elements are null.
std::shared_ptr<ArrayObject> MakeClassArray(std::string elementType, std::vector<std::shared_ptr<ClassObject>> elements,
                                            std::string library = kGameLibrary);
std::shared_ptr<ArrayObject> MakeEnumArray(std::string enumType, const std::vector<int32_t>& values,
                                           std::string library = kGameLibrary);

// How a member holding `array` declares its type (bool[] PrimitiveArray, DateTime[] SystemClass
// "System.DateTime[]", C[] Class "C[]", ...). Throws SchemaError for shapes that need Member().
TypeInfo ArrayMemberType(const ArrayObject& array);

// List<T> as the class library stores it. By default capacity and version are those of a new
// list after one Add per item (capacity 0, 4, 8, 16, ...; version = item count); the backing
// array beyond the items holds T's default (0, null, or enumeration value 0).
struct ListShape {
    std::optional<int32_t> capacity;
    std::optional<int32_t> version;
};
std::shared_ptr<ClassObject> MakeList(const TypeInfo& elementType, std::vector<Value> items, ListShape shape = {});
std::shared_ptr<ClassObject> MakeEnumList(std::string enumType, const std::vector<int32_t>& values,
                                          ListShape shape = {}, std::string library = kGameLibrary);
// Capacity of a new List<T> after `count` single Adds.
int32_t ListCapacityAfterAdds(int32_t count);
// "System.Collections.Generic.List`1[[T, library]]" for the element type.
std::string ListTypeName(const TypeInfo& elementType);

} // namespace engine::nrbf
