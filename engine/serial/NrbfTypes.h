#pragma once
// Value types of the MS-NRBF object model (the .NET BinaryFormatter stream format): the
// primitive and binary type codes the stream uses, the declared type of a member or array
// element, and the Value a member or element holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine::nrbf {

// Library name the game's own classes are recorded under.
inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The class library's own name, as it appears inside generic type names.
inline constexpr const char* kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// True for the primitive types a member or array element may have (not Null/String).
bool IsValuePrimitive(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);  // "Int32", "DateTime", ...

// Declared type of a member or of array elements, as the stream's type info records it.
// `className` is set for SystemClass and Class, `library` (a full library name) for Class.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
    std::string className;
    std::string library;

    static TypeInfo Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static TypeInfo SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}}; }
    static TypeInfo Class(std::string name, std::string lib = kGameLibrary)
    {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(lib)};
    }
    static TypeInfo PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static TypeInfo ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
    static TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }

    bool operator==(const TypeInfo&) const = default;
    std::string Describe() const;  // "Int32", "Class CharacterGender", "String", ...
};

struct Null {
    bool operator==(const Null&) const = default;
};

// A DateTime as the stream stores it: ticks (100 ns since 0001-01-01) in bits 0-61, kind in
// bits 62-63 (0 Unspecified, 1 Utc, 2 Local, 3 Local flagged ambiguous). Kept raw so a value
// read and written back keeps every bit.
struct DateTimeBits {
    uint64_t raw = 0;
    int64_t Ticks() const { return static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    bool operator==(const DateTimeBits&) const = default;
};

struct TimeSpanTicks {
    int64_t ticks = 0;
    bool operator==(const TimeSpanTicks&) const = default;
};

// System.Decimal travels as its invariant text.
struct DecimalText {
    std::string text;
    bool operator==(const DecimalText&) const = default;
};

class Node;
using NodePtr = std::shared_ptr<Node>;

// What a member or array element holds: null, a primitive, or an object node (class, string
// or array). A primitive in an Object-typed slot is a boxed primitive.
using Value = std::variant<Null, bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                           uint64_t, float, double, DecimalText, TimeSpanTicks, DateTimeBits, NodePtr>;

// The primitive type of a primitive value; nullopt for Null and nodes.
std::optional<PrimitiveType> PrimitiveOf(const Value& value);
// Zero of a primitive type (false, 0, 0 ticks, "0").
Value ZeroOf(PrimitiveType type);
bool IsNull(const Value& value);  // Null, or an empty node pointer

} // namespace engine::nrbf
