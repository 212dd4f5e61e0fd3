/*
 * Maps between the type codes of the stream and the Value variant that holds decoded data.
 * PrimitiveOf goes from a held value to its code and ZeroOf from a code to a default value, so for
 * a value primitive the two agree: PrimitiveOf(ZeroOf(Int16)) is Int16. The name functions only
 * build text for messages, and IsNull folds the two ways a Value can be null into one test.
 */
#include "engine/serial/NrbfTypes.h"

namespace engine::nrbf {

// The switch has no default, so a number cast to the enum that matches no enumerator, such as 4,
// also ends in false.
bool IsValuePrimitive(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        return true;
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break;
    }
    return false;
}

const char* PrimitiveName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    }
    // Reached only by a value outside the enumerators, so the caller gets printable text instead
    // of a null pointer.
    return "?";
}

// The library is left out of the text: two Class types with the same className from different
// libraries read alike here although operator== tells them apart.
std::string TypeInfo::Describe() const
{
    switch (binaryType) {
    case BinaryType::Primitive: return PrimitiveName(primitive);
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass " + className;
    case BinaryType::Class: return "Class " + className;
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    // One side must be a std::string, because two character pointers cannot be joined with +.
    // Int32 gives "Int32[]".
    case BinaryType::PrimitiveArray: return std::string(PrimitiveName(primitive)) + "[]";
    }
    return "?";
}

// std::visit picks the overload by the exact alternative held, so uint8_t and int8_t, or char16_t
// and uint16_t, stay distinct. A new alternative in Value needs its own overload here, or it may
// convert silently to another one.
std::optional<PrimitiveType> PrimitiveOf(const Value& value)
{
    struct Visitor {
        // Null gives nullopt rather than PrimitiveType::Null, so a result that is set is a type
        // IsValuePrimitive accepts.
        std::optional<PrimitiveType> operator()(const Null&) const { return std::nullopt; }
        std::optional<PrimitiveType> operator()(const NodePtr&) const { return std::nullopt; }
        std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
        std::optional<PrimitiveType> operator()(uint8_t) const { return PrimitiveType::Byte; }
        std::optional<PrimitiveType> operator()(int8_t) const { return PrimitiveType::SByte; }
        std::optional<PrimitiveType> operator()(char16_t) const { return PrimitiveType::Char; }
        std::optional<PrimitiveType> operator()(int16_t) const { return PrimitiveType::Int16; }
        std::optional<PrimitiveType> operator()(uint16_t) const { return PrimitiveType::UInt16; }
        std::optional<PrimitiveType> operator()(int32_t) const { return PrimitiveType::Int32; }
        std::optional<PrimitiveType> operator()(uint32_t) const { return PrimitiveType::UInt32; }
        std::optional<PrimitiveType> operator()(int64_t) const { return PrimitiveType::Int64; }
        std::optional<PrimitiveType> operator()(uint64_t) const { return PrimitiveType::UInt64; }
        std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
        std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
        std::optional<PrimitiveType> operator()(const DecimalText&) const { return PrimitiveType::Decimal; }
        std::optional<PrimitiveType> operator()(const TimeSpanTicks&) const { return PrimitiveType::TimeSpan; }
        std::optional<PrimitiveType> operator()(const DateTimeBits&) const { return PrimitiveType::DateTime; }
    };
    return std::visit(Visitor{}, value);
}

// The C++ type of each literal selects the variant alternative. A bare 0 would be stored as
// int32_t whatever the type asked for, and PrimitiveOf would then report Int32.
Value ZeroOf(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean: return false;
    case PrimitiveType::Byte: return uint8_t{0};
    case PrimitiveType::SByte: return int8_t{0};
    case PrimitiveType::Char: return char16_t{0};
    case PrimitiveType::Int16: return int16_t{0};
    case PrimitiveType::UInt16: return uint16_t{0};
    case PrimitiveType::Int32: return int32_t{0};
    case PrimitiveType::UInt32: return uint32_t{0};
    case PrimitiveType::Int64: return int64_t{0};
    case PrimitiveType::UInt64: return uint64_t{0};
    case PrimitiveType::Single: return 0.0f;
    case PrimitiveType::Double: return 0.0;
    // The text must be "0", since a default DecimalText holds an empty string and not a number.
    case PrimitiveType::Decimal: return DecimalText{"0"};
    case PrimitiveType::TimeSpan: return TimeSpanTicks{};
    case PrimitiveType::DateTime: return DateTimeBits{};
    // These two have no zero of their own and give Null, as does a code outside the enumerators.
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break;
    }
    return Null{};
}

// A NodePtr that points at nothing counts as null too, while a primitive zero does not: int32_t 0
// gives false.
bool IsNull(const Value& value)
{
    if (std::holds_alternative<Null>(value)) return true;
    const auto* node = std::get_if<NodePtr>(&value);
    return node && !*node;
}

} // namespace engine::nrbf
