#pragma once
// Object graph of an MS-NRBF stream: class objects, strings and arrays, held by shared
// pointers (a graph read from a stream is acyclic: the reader rejects reference cycles).
//
// Read side: typed getters name the class and member in the SchemaError they throw when a
// member is missing or holds another type, so a record mapper can simply write
//
//     const auto& p = *root;                                  // ClassObject "PlayerSavedData"
//     int32_t level = p.GetInt32("PlayerLevel");
//     std::string name = p.GetString("PlayerName").value_or("");
//     int32_t gender = p.GetEnum("playerGender", "CharacterGender");
//     const ClassObject* lvl = p.GetClass("LastlevelData");  // nullptr for null
//     ListView seen = p.GetList("VisitedGlobalTutorials");   // List<T>: Size(), Items()
//
// and catch SchemaError once around the whole mapping. Building graphs: NrbfBuilder.h.

#include "engine/serial/NrbfTypes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// A graph does not have the shape the caller expects (missing member, other type, ...).
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClassObject;
class ArrayObject;
class ListView;

class Node {
public:
    enum class Kind { Class, String, Array };
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    Kind GetKind() const { return kind_; }

    // Downcasts; nullptr when the node is of another kind.
    const ClassObject* AsClass() const;
    ClassObject* AsClass();
    const ArrayObject* AsArray() const;
    ArrayObject* AsArray();

protected:
    explicit Node(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

// A string object (strings are objects with ids: one instance referenced twice is written
// once and then referenced). Holds UTF-8 bytes as the stream has them.
class StringObject : public Node {
public:
    explicit StringObject(std::string text) : Node(Kind::String), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
    bool operator==(const MemberInfo&) const = default;
};

// Class metadata: shared by every object of the class read from one stream.
struct ClassLayout {
    std::string typeName;
    std::string library;  // empty for class-library types (System.*)
    std::vector<MemberInfo> members;

    // Index of the member, or -1.
    int Find(std::string_view name) const;
    bool operator==(const ClassLayout&) const = default;
};

class ClassObject : public Node {
public:
    // `valueType`: written inline in its container with a negative id (enumerations, structs).
    ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool valueType);

    const std::string& TypeName() const { return layout_->typeName; }
    const std::string& Library() const { return layout_->library; }
    bool IsSystemClass() const { return layout_->library.empty(); }
    bool IsValueType() const { return valueType_; }
    const std::shared_ptr<const ClassLayout>& Layout() const { return layout_; }

    size_t MemberCount() const { return values_.size(); }
    const MemberInfo& Member(size_t i) const { return layout_->members[i]; }
    const Value& ValueAt(size_t i) const { return values_[i]; }
    Value& ValueAt(size_t i) { return values_[i]; }
    const Value* Find(std::string_view name) const;  // nullptr when there is no such member

    // An enumeration as the formatter writes it: a value type with the one member value__.
    bool IsEnum() const;
    int32_t EnumValue() const;  // throws SchemaError unless IsEnum() with an Int32 value__

    // Typed getters; each throws SchemaError naming class and member when the member is
    // missing or holds another type.
    bool GetBool(std::string_view name) const;
    uint8_t GetByte(std::string_view name) const;
    int8_t GetSByte(std::string_view name) const;
    char16_t GetChar(std::string_view name) const;
    int16_t GetInt16(std::string_view name) const;
    uint16_t GetUInt16(std::string_view name) const;
    int32_t GetInt32(std::string_view name) const;
    uint32_t GetUInt32(std::string_view name) const;
    int64_t GetInt64(std::string_view name) const;
    uint64_t GetUInt64(std::string_view name) const;
    float GetSingle(std::string_view name) const;
    double GetDouble(std::string_view name) const;
    uint64_t GetDateTime(std::string_view name) const;  // raw bits, see DateTimeBits
    int64_t GetTimeSpan(std::string_view name) const;   // ticks
    std::optional<std::string> GetString(std::string_view name) const;  // nullopt for null
    int32_t GetEnum(std::string_view name, std::string_view enumType) const;
    const ClassObject* GetClass(std::string_view name) const;  // nullptr for null
    const ArrayObject* GetArray(std::string_view name) const;  // nullptr for null
    ListView GetList(std::string_view name) const;             // null is an error

private:
    const Value& Require(std::string_view name) const;
    template <typename T>
    T GetAs(std::string_view name, const char* what) const;

    std::shared_ptr<const ClassLayout> layout_;
    std::vector<Value> values_;
    bool valueType_;
};

// Record layouts of arrays: the three single-dimension records and the general BinaryArray.
enum class ArrayLayout { SinglePrimitive, SingleObject, SingleString, Binary };

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

class ArrayObject : public Node {
public:
    // elementType: Primitive for SinglePrimitive, String / Object for the other single
    // layouts, anything for Binary (e.g. Class "PawnShopSellSlot").
    ArrayObject(ArrayLayout layout, TypeInfo elementType, std::vector<Value> elements);
    // A BinaryArray of any rank; elements in row-major order, product of lengths in count.
    ArrayObject(BinaryArrayType type, std::vector<int32_t> lengths, std::vector<int32_t> lowerBounds,
                TypeInfo elementType, std::vector<Value> elements);

    ArrayLayout Layout() const { return layout_; }
    const TypeInfo& ElementType() const { return elementType_; }
    BinaryArrayType GetBinaryArrayType() const { return binaryType_; }
    const std::vector<int32_t>& Lengths() const { return lengths_; }          // Binary only
    const std::vector<int32_t>& LowerBounds() const { return lowerBounds_; }  // Binary *Offset only
    size_t Length() const { return elements_.size(); }
    const std::vector<Value>& Elements() const { return elements_; }
    std::vector<Value>& Elements() { return elements_; }

    // Typed element getters; throw SchemaError on an index out of range or another type.
    bool GetBool(size_t i) const;
    int32_t GetInt32(size_t i) const;
    uint64_t GetDateTime(size_t i) const;  // raw bits
    std::optional<std::string> GetString(size_t i) const;
    int32_t GetEnum(size_t i, std::string_view enumType) const;
    const ClassObject* GetClass(size_t i) const;  // nullptr for null

    // Whole-array conversions for primitive arrays (bool[], int[], DateTime[]).
    std::vector<bool> ToBools() const;
    std::vector<int32_t> ToInt32s() const;
    std::vector<uint64_t> ToDateTimes() const;

    std::string Describe() const;  // "bool[2000]", "PawnShopSellSlot[6]"

private:
    const Value& At(size_t i) const;

    ArrayLayout layout_;
    TypeInfo elementType_;
    BinaryArrayType binaryType_ = BinaryArrayType::Single;
    std::vector<int32_t> lengths_;
    std::vector<int32_t> lowerBounds_;
    std::vector<Value> elements_;
};

// The class library's List<T> as stored: the backing array `_items` (its length is the
// capacity), `_size` (the elements that belong to the list) and `_version`.
class ListView {
public:
    // Throws SchemaError unless `list` has that shape and 0 <= _size <= capacity.
    explicit ListView(const ClassObject& list);

    const ClassObject& List() const { return *list_; }
    const ArrayObject& Items() const { return *items_; }  // index only below Size()
    int32_t Size() const { return size_; }
    int32_t Capacity() const { return static_cast<int32_t>(items_->Length()); }
    int32_t Version() const { return version_; }
    // The element type name inside the list's type name: "TutorialProgressGlobal", "System.Int32".
    std::string ElementTypeName() const;

    // The list's enumeration elements.
    std::vector<int32_t> EnumValues(std::string_view enumType) const;

    static bool IsList(const ClassObject& obj);  // type name System.Collections.Generic.List`1[[...]]

private:
    const ClassObject* list_;
    const ArrayObject* items_;
    int32_t size_;
    int32_t version_;
};

// Short name as .NET's Type.Name gives it: namespace and outer classes dropped.
std::string ShortTypeName(std::string_view fullName);

} // namespace engine::nrbf
