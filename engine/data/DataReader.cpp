/*
 * Turns the fields of a parsed JSON node into typed values. A public read finds its value with
 * Field, then passes it with its path to a helper such as IntOf or FloatOf, which checks type and
 * range and returns the value or a fallback. Nested readers share one ReadContext, so errors and
 * references from any depth land in the same lists. A reader holds its node by reference and the
 * context by pointer, so both must outlive it.
 */
#include "engine/data/DataReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace engine {

std::string DataError::ToString() const
{
    // An error in a field reads like "cities.json: [3].Name: missing"; without a field the middle
    // part drops out.
    if (field.empty()) return file + ": " + message;
    return file + ": " + field + ": " + message;
}

DataReader::DataReader(const nlohmann::json& node, std::string path, detail::ReadContext* context)
    : node_(node), path_(std::move(path)), context_(context)
{
}

std::string DataReader::Child(std::string_view field) const
{
    // The root has an empty path, so its fields get no leading dot: "Name" at the root, "[3].Name"
    // inside element 3.
    if (path_.empty()) return std::string(field);
    return path_ + "." + std::string(field);
}

std::string DataReader::Child(size_t index) const { return path_ + "[" + std::to_string(index) + "]"; }

bool DataReader::Has(std::string_view field) const
{
    if (!node_.is_object()) return false;
    // Null counts as absent, just as in Field, so OptionalList skips a null list instead of
    // reporting it.
    auto it = node_.find(field);
    return it != node_.end() && !it->is_null();
}

void DataReader::Error(std::string_view field, std::string message) const
{
    context_->errors->push_back({file(), Child(field), std::move(message)});
}

void DataReader::Error(std::string message) const { context_->errors->push_back({file(), path_, std::move(message)}); }

// The one lookup behind the named reads. The result points into the parsed document and is null
// when there is nothing to read. The required flag only decides whether that is also reported, so
// callers must not add a second error.
const nlohmann::json* DataReader::Field(std::string_view field, bool required) const
{
    if (!node_.is_object()) {
        // The node itself is wrong here, so the error carries its own path and not the field's.
        if (required) TypeError(path_, "an object", node_);
        return nullptr;
    }
    auto it = node_.find(field);
    if (it == node_.end() || it->is_null()) {
        if (required) context_->errors->push_back({file(), Child(field), "missing"});
        return nullptr;
    }
    return &*it;
}

// Gives a position in the table, not the enum value. Names must match exactly, and the first match
// wins if entries repeat. The callbacks keep this loop free of the enum type, so the EnumOf
// template only has to supply the accessors.
std::optional<size_t> DataReader::EnumIndex(const nlohmann::json* v, const std::string& path, size_t count,
                                            const std::function<std::string_view(size_t)>& name,
                                            const std::function<int64_t(size_t)>& number) const
{
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        for (size_t i = 0; i < count; ++i)
            if (name(i) == s) return i;
        context_->errors->push_back({file(), path, "unknown value \"" + s + "\""});
        return std::nullopt;
    }
    // Numbers are compared with the enum values: in a table with values 0, 5 and 7, the number 5
    // gives index 1. A decimal such as 5.0 does not get in here and ends in the type error.
    if (v->is_number_integer()) {
        int64_t n = v->get<int64_t>();
        for (size_t i = 0; i < count; ++i)
            if (number(i) == n) return i;
        context_->errors->push_back({file(), path, "unknown value " + std::to_string(n)});
        return std::nullopt;
    }
    TypeError(path, "a name or a number", *v);
    return std::nullopt;
}

const nlohmann::json* DataReader::ObjectField(std::string_view field) const
{
    const nlohmann::json* v = Field(field, true);
    // Field has already reported a missing value, so only a wrong type is added here.
    if (v && !v->is_object()) {
        TypeError(Child(field), "an object", *v);
        return nullptr;
    }
    return v;
}

std::vector<DataReader> DataReader::Elements(std::string_view field, size_t minCount) const
{
    std::vector<DataReader> out;
    const nlohmann::json* v = Field(field, true);
    if (!v) return out;
    std::string p = Child(field);
    if (!v->is_array()) {
        TypeError(p, "a list", *v);
        return out;
    }
    // A short list is reported but still read, so faults inside its elements show up in the same
    // pass.
    if (v->size() < minCount)
        context_->errors->push_back(
            {file(), p, "has " + std::to_string(v->size()) + " entries, at least " + std::to_string(minCount) + " expected"});
    out.reserve(v->size());
    // The readers refer to elements inside the document, and each takes its index into its path,
    // as in "[3].Characters[1]".
    for (size_t i = 0; i < v->size(); ++i) out.emplace_back((*v)[i], p + "[" + std::to_string(i) + "]", context_);
    return out;
}

namespace {
// Words a JSON type so that it fits after "found" in a type error.
const char* KindOf(const nlohmann::json& v)
{
    switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::number_float: return "a decimal number";
    // The library stores non-negative whole numbers as unsigned. To someone editing the data both
    // are the same kind.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    default: return "something else";
    }
}

// Shows an open end as "..", so a range with only a minimum of 1 reads "1 to ..". The stream
// prints 0.5 as "0.5", where std::to_string would give "0.500000".
template <typename T>
std::string RangeText(const DataRange<T>& r)
{
    auto text = [](T v) {
        std::ostringstream s;
        s << v;
        return s.str();
    };
    return (r.min ? text(*r.min) : std::string("..")) + " to " + (r.max ? text(*r.max) : std::string(".."));
}
} // namespace

// Builds messages such as "expected a whole number, found a text".
void DataReader::TypeError(const std::string& path, const char* expected, const nlohmann::json& found) const
{
    context_->errors->push_back({file(), path, std::string("expected ") + expected + ", found " + KindOf(found)});
}

std::optional<int64_t> DataReader::AsInteger(const nlohmann::json& v, const std::string& path) const
{
    // Must come before the signed test: is_number_integer is also true for unsigned values, and
    // one above the int64_t maximum would turn negative in the conversion.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            context_->errors->push_back({file(), path, "number too large"});
            return std::nullopt;
        }
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    // Editors write 3.0 for 3; a true fraction is still an error.
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Below 9.0e15 a double holds whole numbers exactly and the cast cannot overflow. 3.0
        // becomes 3, while 3.5 fails the floor test and falls through to the type error.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
    }
    TypeError(path, "a whole number", v);
    return std::nullopt;
}

std::optional<double> DataReader::AsNumber(const nlohmann::json& v, const std::string& path) const
{
    // Whole numbers pass too, so a float field may be written as 3.
    if (v.is_number()) return v.get<double>();
    TypeError(path, "a number", v);
    return std::nullopt;
}

// Checks type, then 32-bit fit, then range, and stops at the first failure, so a value yields one
// error at most. A bad value is replaced by the fallback and not clamped: 25 in a range of 0 to 20
// gives the fallback, not 20.
int DataReader::IntOf(const nlohmann::json& v, const std::string& path, DataRange<int> range, int fallback) const
{
    auto n = AsInteger(v, path);
    if (!n) return fallback;
    // Compared in 64 bits before the cast, since 4294967297 would otherwise shrink to 1 and could
    // pass the range check.
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        context_->errors->push_back({file(), path, "number " + std::to_string(*n) + " does not fit 32 bits"});
        return fallback;
    }
    int i = static_cast<int>(*n);
    if (!range.Contains(i)) {
        context_->errors->push_back({file(), path, "out of range: " + std::to_string(i) + " (allowed " + RangeText(range) + ")"});
        return fallback;
    }
    return i;
}

float DataReader::FloatOf(const nlohmann::json& v, const std::string& path, DataRange<float> range, float fallback) const
{
    auto d = AsNumber(v, path);
    if (!d) return fallback;
    float f = static_cast<float>(*d);
    // Checked after narrowing, because 1e39 is finite as a double but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(f)) {
        context_->errors->push_back({file(), path, "number out of single-precision range"});
        return fallback;
    }
    if (!range.Contains(f)) {
        std::ostringstream s;
        s << "out of range: " << f << " (allowed " << RangeText(range) << ")";
        context_->errors->push_back({file(), path, s.str()});
        return fallback;
    }
    return f;
}

bool DataReader::BoolOf(const nlohmann::json& v, const std::string& path, bool fallback) const
{
    if (v.is_boolean()) return v.get<bool>();
    TypeError(path, "true/false", v);
    return fallback;
}

std::string DataReader::StringOf(const nlohmann::json& v, const std::string& path, bool allowEmpty) const
{
    if (!v.is_string()) {
        TypeError(path, "a text", v);
        return {};
    }
    const auto& s = v.get_ref<const std::string&>();
    // An empty text is reported yet still returned, so the caller gets an empty string either way.
    if (!allowEmpty && s.empty()) context_->errors->push_back({file(), path, "is empty"});
    return s;
}

std::optional<std::string> DataReader::IdOf(const nlohmann::json* v, const std::string& path) const
{
    // Null comes from a Field call that has already reported the problem.
    if (!v) return std::nullopt;
    if (v->is_string() && !v->get_ref<const std::string&>().empty()) return v->get<std::string>();
    // Whole-number ids become text, so 7 and "7" name the same record.
    if (v->is_number_integer()) return std::to_string(v->get<int64_t>());
    TypeError(path, "the id of a record", *v);
    return std::nullopt;
}

// The slot is shared with the DataRef that the caller returns, so a target written into it later
// is seen by that reference and its copies. Without a refs list nothing is queued, and the slot
// keeps its null target.
void DataReader::AddRef(std::type_index type, std::string id, std::shared_ptr<detail::RefSlot> slot,
                        const std::string& path) const
{
    if (context_->refs) context_->refs->push_back({type, std::move(id), std::move(slot), file(), path});
}

int DataReader::Int(std::string_view field, DataRange<int> range) const
{
    const nlohmann::json* v = Field(field, true);
    // The default is the lower bound, or 0 if that end is open, so a missing field with range 1 to
    // 20 reads as 1 and stays valid for the caller.
    return v ? IntOf(*v, Child(field), range, range.min.value_or(0)) : range.min.value_or(0);
}

int64_t DataReader::Int64(std::string_view field, DataRange<int64_t> range) const
{
    const nlohmann::json* v = Field(field, true);
    if (!v) return 0;
    std::string p = Child(field);
    // Takes the full 64 bits, so the fit check of IntOf has no place here.
    auto n = AsInteger(*v, p);
    if (!n) return 0;
    if (!range.Contains(*n)) {
        context_->errors->push_back({file(), p, "out of range: " + std::to_string(*n) + " (allowed " + RangeText(range) + ")"});
        return range.min.value_or(0);
    }
    return *n;
}

float DataReader::Float(std::string_view field, DataRange<float> range) const
{
    const nlohmann::json* v = Field(field, true);
    return v ? FloatOf(*v, Child(field), range, range.min.value_or(0.0f)) : range.min.value_or(0.0f);
}

bool DataReader::Bool(std::string_view field) const
{
    const nlohmann::json* v = Field(field, true);
    return v ? BoolOf(*v, Child(field), false) : false;
}

std::string DataReader::String(std::string_view field, bool allowEmpty) const
{
    const nlohmann::json* v = Field(field, true);
    return v ? StringOf(*v, Child(field), allowEmpty) : std::string();
}

Vector2 DataReader::Vec2(std::string_view field) const
{
    const nlohmann::json* v = Field(field, true);
    if (!v) return {};
    std::string p = Child(field);
    // Elements are read one by one with no range limit, so a bad one becomes 0 and is reported
    // under its own index, such as "Pos[1]".
    if (v->is_array() && v->size() == 2) return {FloatOf((*v)[0], p + "[0]", {}, 0), FloatOf((*v)[1], p + "[1]", {}, 0)};
    if (v->is_object()) {
        // The nested reader makes both keys required and reports them as "Pos.x" and "Pos.y".
        DataReader r(*v, p, context_);
        return {r.Float("x"), r.Float("y")};
    }
    TypeError(p, "[x, y] or {\"x\", \"y\"}", *v);
    return {};
}

Vector3 DataReader::Vec3(std::string_view field) const
{
    const nlohmann::json* v = Field(field, true);
    if (!v) return {};
    // Works like Vec2 with a third component. A list of any other length matches neither form and
    // ends in the type error.
    std::string p = Child(field);
    if (v->is_array() && v->size() == 3)
        return {FloatOf((*v)[0], p + "[0]", {}, 0), FloatOf((*v)[1], p + "[1]", {}, 0), FloatOf((*v)[2], p + "[2]", {}, 0)};
    if (v->is_object()) {
        DataReader r(*v, p, context_);
        return {r.Float("x"), r.Float("y"), r.Float("z")};
    }
    TypeError(p, "[x, y, z] or {\"x\", \"y\", \"z\"}", *v);
    return {};
}

// Accepts three notations. A missing field, a malformed text or a wrong type gives white, while a
// single bad channel in a list or object only replaces that channel.
Color DataReader::Colour(std::string_view field) const
{
    const nlohmann::json* v = Field(field, true);
    if (!v) return Color::white();
    std::string p = Child(field);
    DataRange<float> unit(0.0f, 1.0f);
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        Color c;
        c.r = FloatOf((*v)[0], p + "[0]", unit, 0);
        c.g = FloatOf((*v)[1], p + "[1]", unit, 0);
        c.b = FloatOf((*v)[2], p + "[2]", unit, 0);
        // Alpha falls back to 1, so a colour with a missing or bad alpha is opaque.
        c.a = v->size() == 4 ? FloatOf((*v)[3], p + "[3]", unit, 1) : 1.0f;
        return c;
    }
    if (v->is_object()) {
        DataReader r(*v, p, context_);
        return {r.Float("r", unit), r.Float("g", unit), r.Float("b", unit), r.OptionalFloat("a", 1.0f, unit)};
    }
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        // Gives the value of one hex digit in either case, or -1 for other characters.
        auto hex = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        // The length test guarantees whole digit pairs after the '#', so s[i + 1] below stays
        // inside the text.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Alpha starts at 255 and keeps that value in the six-digit form.
        uint8_t bytes[4] = {0, 0, 0, 255};
        // Each step takes one pair: "#FF8000" gives 15 * 16 + 15 = 255 at i = 1, 8 * 16 + 0 = 128
        // at i = 3 and 0 at i = 5.
        for (size_t i = 1; ok && i < s.size(); i += 2) {
            int hi = hex(s[i]), lo = hex(s[i + 1]);
            if (hi < 0 || lo < 0) ok = false;
            else bytes[(i - 1) / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        if (ok) return Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
        context_->errors->push_back({file(), p, "colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA"});
        return Color::white();
    }
    TypeError(p, "a colour", *v);
    return Color::white();
}

// The fallback also replaces a value that is present but malformed or out of range. It is not
// checked against the range itself, so a caller may pass a marker such as -1.
int DataReader::OptionalInt(std::string_view field, int fallback, DataRange<int> range) const
{
    const nlohmann::json* v = Field(field, false);
    return v ? IntOf(*v, Child(field), range, fallback) : fallback;
}

float DataReader::OptionalFloat(std::string_view field, float fallback, DataRange<float> range) const
{
    const nlohmann::json* v = Field(field, false);
    return v ? FloatOf(*v, Child(field), range, fallback) : fallback;
}

bool DataReader::OptionalBool(std::string_view field, bool fallback) const
{
    const nlohmann::json* v = Field(field, false);
    return v ? BoolOf(*v, Child(field), fallback) : fallback;
}

std::string DataReader::OptionalString(std::string_view field, std::string fallback) const
{
    const nlohmann::json* v = Field(field, false);
    return v ? StringOf(*v, Child(field), true) : fallback;
}

// These read the node itself, so errors carry its own path, such as "[2]", with no field name
// added.
int DataReader::AsInt(DataRange<int> range) const { return IntOf(node_, path_, range, range.min.value_or(0)); }
float DataReader::AsFloat(DataRange<float> range) const { return FloatOf(node_, path_, range, range.min.value_or(0.0f)); }
bool DataReader::AsBool() const { return BoolOf(node_, path_, false); }
std::string DataReader::AsString(bool allowEmpty) const { return StringOf(node_, path_, allowEmpty); }

} // namespace engine
