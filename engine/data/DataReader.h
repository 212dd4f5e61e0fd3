#pragma once
// Typed, validating reads of one JSON node of a design-data file. Every
// problem (missing field, wrong type, value out of range) is added to the
// shared error list with the file and the field path ("[3].Characters[1].Name")
// and the read returns a safe default, so one pass reports every fault of a
// file instead of stopping at the first.
//
//   CitySO ReadCity(DataReader& r)
//   {
//       CitySO c;
//       c.Name = r.String("Name");
//       c.CityIndex = r.Int("CityIndex", {0, 20});
//       c.Music = r.Enum("Music", kMusicNames);
//       c.Opponents = r.List<DataRef<CharacterSO>>("Characters", [](DataReader& e) { return e.AsReference<CharacterSO>(); });
//       return c;
//   }

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/data/EnumNames.h"

namespace engine {

struct DataError {
    std::string file;
    std::string field;  // path inside the file; empty for the file as a whole
    std::string message;
    std::string ToString() const;
};

// Inclusive bounds of a number; either end may be open.
template <typename T>
struct DataRange {
    std::optional<T> min, max;
    DataRange() = default;
    DataRange(T lo, T hi) : min(lo), max(hi) {}
    static DataRange AtLeast(T lo)
    {
        DataRange r;
        r.min = lo;
        return r;
    }
    bool Contains(T v) const { return (!min || v >= *min) && (!max || v <= *max); }
};


namespace detail {
struct RefSlot {
    const void* target = nullptr;
};
struct PendingRef {
    std::type_index type;
    std::string id;
    std::shared_ptr<RefSlot> slot;
    std::string file;
    std::string field;
};
struct ReadContext {
    std::string file;
    std::vector<DataError>* errors;
    std::vector<PendingRef>* refs;
};
} // namespace detail

// A reference to another record by its id, resolved once every file is loaded.
template <typename T>
class DataRef {
public:
    DataRef() = default;
    const std::string& id() const { return id_; }
    const T* get() const { return slot_ ? static_cast<const T*>(slot_->target) : nullptr; }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class DataReader;
    std::string id_;
    std::shared_ptr<detail::RefSlot> slot_;
};

class DataReader {
public:
    DataReader(const nlohmann::json& node, std::string path, detail::ReadContext* context);

    const std::string& file() const { return context_->file; }
    const std::string& path() const { return path_; }
    const nlohmann::json& node() const { return node_; }
    bool Has(std::string_view field) const;
    // Adds an error of the read function's own checks ("Sounds: list is empty").
    void Error(std::string_view field, std::string message) const;
    void Error(std::string message) const;  // about this node itself

    // Required fields: missing or malformed is an error and gives the default.
    int Int(std::string_view field, DataRange<int> range = {}) const;
    int64_t Int64(std::string_view field, DataRange<int64_t> range = {}) const;
    float Float(std::string_view field, DataRange<float> range = {}) const;
    bool Bool(std::string_view field) const;
    std::string String(std::string_view field, bool allowEmpty = true) const;
    Vector2 Vec2(std::string_view field) const;
    Vector3 Vec3(std::string_view field) const;
    // [r, g, b(, a)], {"r":..,"g":..,"b":..(,"a":..)} or "#RRGGBB(AA)".
    Color Colour(std::string_view field) const;
    template <typename E>
    E Enum(std::string_view field, const EnumNames<E>& names) const;
    template <typename T>
    DataRef<T> Reference(std::string_view field) const;

    // Optional fields: absent (or null) gives the fallback; present but malformed is an error.
    int OptionalInt(std::string_view field, int fallback, DataRange<int> range = {}) const;
    float OptionalFloat(std::string_view field, float fallback, DataRange<float> range = {}) const;
    bool OptionalBool(std::string_view field, bool fallback) const;
    std::string OptionalString(std::string_view field, std::string fallback) const;

    // This node itself, for the elements of a list.
    int AsInt(DataRange<int> range = {}) const;
    float AsFloat(DataRange<float> range = {}) const;
    bool AsBool() const;
    std::string AsString(bool allowEmpty = true) const;
    template <typename E>
    E AsEnum(const EnumNames<E>& names) const;
    template <typename T>
    DataRef<T> AsReference() const;

    // A nested object read by fn; a default T when the field is missing or no object.
    template <typename T>
    T Object(std::string_view field, const std::function<T(DataReader&)>& fn) const;
    // A list read element by element; minCount checks the length.
    template <typename T>
    std::vector<T> List(std::string_view field, const std::function<T(DataReader&)>& fn, size_t minCount = 0) const;
    template <typename T>
    std::vector<T> OptionalList(std::string_view field, const std::function<T(DataReader&)>& fn) const;

    // Dotted path of a child: "a" + "b" -> "a.b", "a" + index 2 -> "a[2]".
    std::string Child(std::string_view field) const;
    std::string Child(size_t index) const;

private:
    const nlohmann::json* Field(std::string_view field, bool required) const;
    void TypeError(const std::string& path, const char* expected, const nlohmann::json& found) const;
    std::optional<int64_t> AsInteger(const nlohmann::json& v, const std::string& path) const;
    std::optional<double> AsNumber(const nlohmann::json& v, const std::string& path) const;
    int IntOf(const nlohmann::json& v, const std::string& path, DataRange<int> range, int fallback) const;
    float FloatOf(const nlohmann::json& v, const std::string& path, DataRange<float> range, float fallback) const;
    bool BoolOf(const nlohmann::json& v, const std::string& path, bool fallback) const;
    std::string StringOf(const nlohmann::json& v, const std::string& path, bool allowEmpty) const;
    std::optional<std::string> IdOf(const nlohmann::json* v, const std::string& path) const;
    void AddRef(std::type_index type, std::string id, std::shared_ptr<detail::RefSlot> slot, const std::string& path) const;
    // Which of count values (name(i), number(i)) the node names, by name or by number;
    // nullopt with the error added when none.
    std::optional<size_t> EnumIndex(const nlohmann::json* v, const std::string& path, size_t count,
                                    const std::function<std::string_view(size_t)>& name,
                                    const std::function<int64_t(size_t)>& number) const;
    template <typename E>
    E EnumOf(const nlohmann::json* v, const std::string& path, const EnumNames<E>& names) const;
    // The field as an object (null with the error added when missing or no object).
    const nlohmann::json* ObjectField(std::string_view field) const;
    // The readers of a list's elements, the length checked against minCount.
    std::vector<DataReader> Elements(std::string_view field, size_t minCount) const;

    const nlohmann::json& node_;
    std::string path_;
    detail::ReadContext* context_;
};

// ---- templates ----------------------------------------------------------

template <typename E>
E DataReader::EnumOf(const nlohmann::json* v, const std::string& path, const EnumNames<E>& names) const
{
    const auto at = EnumIndex(
        v, path, names.size(), [&names](size_t i) { return names[i].first; },
        [&names](size_t i) { return static_cast<int64_t>(names[i].second); });
    if (at) return names[*at].second;
    return names.empty() ? E{} : names.front().second;
}

template <typename E>
E DataReader::Enum(std::string_view field, const EnumNames<E>& names) const
{
    const nlohmann::json* v = Field(field, true);
    if (!v) return names.empty() ? E{} : names.front().second;
    return EnumOf(v, Child(field), names);
}

template <typename E>
E DataReader::AsEnum(const EnumNames<E>& names) const
{
    return EnumOf(&node_, path_, names);
}

template <typename T>
DataRef<T> DataReader::Reference(std::string_view field) const
{
    DataRef<T> r;
    const std::string p = Child(field);
    if (auto id = IdOf(Field(field, true), p)) {
        r.id_ = *id;
        r.slot_ = std::make_shared<detail::RefSlot>();
        AddRef(typeid(T), r.id_, r.slot_, p);
    }
    return r;
}

template <typename T>
DataRef<T> DataReader::AsReference() const
{
    DataRef<T> r;
    if (auto id = IdOf(&node_, path_)) {
        r.id_ = *id;
        r.slot_ = std::make_shared<detail::RefSlot>();
        AddRef(typeid(T), r.id_, r.slot_, path_);
    }
    return r;
}

template <typename T>
T DataReader::Object(std::string_view field, const std::function<T(DataReader&)>& fn) const
{
    const nlohmann::json* v = ObjectField(field);
    if (!v) return T{};
    DataReader child(*v, Child(field), context_);
    return fn(child);
}

template <typename T>
std::vector<T> DataReader::List(std::string_view field, const std::function<T(DataReader&)>& fn, size_t minCount) const
{
    std::vector<DataReader> elements = Elements(field, minCount);
    std::vector<T> out;
    out.reserve(elements.size());
    for (DataReader& e : elements) out.push_back(fn(e));
    return out;
}

template <typename T>
std::vector<T> DataReader::OptionalList(std::string_view field, const std::function<T(DataReader&)>& fn) const
{
    if (!Has(field)) return {};
    return List<T>(field, fn);
}

} // namespace engine
