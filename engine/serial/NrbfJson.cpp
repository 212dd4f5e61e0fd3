/*
 * Turns a graph of nodes into JSON. ToJsonText calls ToJson, which starts one Printer at the root
 * with depth 0 and an empty path; from there Value and NodeJson call each other down the graph,
 * and Build writes the string, array, list or class. The Printer's map of finished nodes is what
 * turns a later visit into a reference, so one Printer serves exactly one document. Errors travel
 * as exceptions inside and come out as Failure. DateTimeText and DateTimeKindName work by
 * arithmetic on the raw bits alone.
 */
#include "engine/serial/NrbfJson.h"

#include <cinttypes>
#include <cstdio>
#include <unordered_map>

namespace engine::nrbf {

namespace {

using Json = nlohmann::ordered_json;

// Not derived from std::exception, so ToJson needs a handler of its own for it. An error from a
// nested item also passes Build's SchemaError handler untouched.
struct JsonError {
    std::string message;
};

// One UTF-16 unit needs at most three bytes, hence no four-byte branch. U+00E9 takes the middle
// one: 0xC0 | 3 and 0x80 | 0x29 give C3 A9. Half of a surrogate pair comes out as three bytes that
// are not valid UTF-8, which ToJsonText replaces when dumping.
std::string Utf8(char16_t c)
{
    std::string s;
    const uint32_t cp = c;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

Json DateTimeJson(uint64_t raw)
{
    const DateTimeBits d{raw};
    // "0x", 16 digits and the terminator take 19 bytes.
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%016" PRIx64, raw);
    Json j;
    j["ticks"] = d.Ticks();
    j["kind"] = DateTimeKindName(raw);
    j["raw"] = hex;
    j["text"] = DateTimeText(raw);
    return j;
}

// Where a node was first written, as a JSON pointer ("" is the root).
std::string Pointer(const std::string& parent, const std::string& key)
{
    std::string p = parent + '/';
    for (char c : key) {
        // JSON pointer escaping, done in one pass over the key so that the '~' of an escape is not
        // escaped again: "a/b~c" becomes "a~1b~0c".
        if (c == '~') p += "~0";
        else if (c == '/') p += "~1";
        else p += c;
    }
    return p;
}

class Printer {
public:
    explicit Printer(int maxDepth) : maxDepth_(maxDepth) {}

    Json Value(const nrbf::Value& v, int depth, const std::string& path)
    {
        struct Visitor {
            Printer& p;
            int depth;
            const std::string& path;
            Json operator()(const Null&) const { return nullptr; }
            Json operator()(bool b) const { return b; }
            Json operator()(uint8_t x) const { return x; }
            Json operator()(int8_t x) const { return x; }
            // Without the conversion a char16_t would be stored as a number.
            Json operator()(char16_t c) const { return Utf8(c); }
            Json operator()(int16_t x) const { return x; }
            Json operator()(uint16_t x) const { return x; }
            Json operator()(int32_t x) const { return x; }
            Json operator()(uint32_t x) const { return x; }
            Json operator()(int64_t x) const { return x; }
            Json operator()(uint64_t x) const { return x; }
            // Widened to double, so 0.1f prints as 0.10000000149011612. The library dumps NaN and
            // infinities as null.
            Json operator()(float x) const { return x; }
            Json operator()(double x) const { return x; }
            Json operator()(const DecimalText& d) const { return d.text; }
            Json operator()(const TimeSpanTicks& t) const { return t.ticks; }
            Json operator()(const DateTimeBits& d) const { return DateTimeJson(d.raw); }
            Json operator()(const NodePtr& n) const { return n ? p.NodeJson(*n, depth, path) : Json(nullptr); }
        };
        return std::visit(Visitor{*this, depth, path}, v);
    }

    // A node reached again (a shared object or string) is written once, where it is first
    // met; later places hold {"$ref": pointer to that place}, so sharing cannot multiply the
    // output. A node is only registered once written whole: a cycle still runs into maxDepth.
    Json NodeJson(const Node& node, int depth, const std::string& path)
    {
        // This is what ends a cycle: its nodes are not in written_ yet, so the descent goes on
        // until the limit. With maxDepth 256, nodes at depths 0 to 256 are accepted.
        if (depth > maxDepth_) throw JsonError{"graph nested deeper than " + std::to_string(maxDepth_)};
        // Comes before the lookup, so a shared enumeration is repeated as its plain value and is
        // not registered.
        if (const ClassObject* c = node.AsClass(); c && c->IsEnum()) return Value(c->ValueAt(0), depth + 1, path);
        if (auto it = written_.find(&node); it != written_.end()) {
            Json ref = Json::object();
            ref["$ref"] = it->second;
            return ref;
        }
        Json j = Build(node, depth, path);
        written_.emplace(&node, path);
        return j;
    }

private:
    Json Build(const Node& node, int depth, const std::string& path)
    {
        switch (node.GetKind()) {
        case Node::Kind::String: return static_cast<const StringObject&>(node).Text();
        case Node::Kind::Array: {
            Json a = Json::array();
            const auto& elements = node.AsArray()->Elements();
            for (size_t i = 0; i < elements.size(); ++i)
                a.push_back(Value(elements[i], depth + 1, path + '/' + std::to_string(i)));
            return a;
        }
        case Node::Kind::Class: break;
        }
        const ClassObject& obj = *node.AsClass();
        // The list's backing array is read directly and does not pass through NodeJson, so it gets
        // no entry in written_. Slots beyond the count are left out; only "capacity" tells of
        // them.
        if (ListView::IsList(obj)) {
            try {
                ListView list(obj);
                Json j;
                j["$type"] = "List<" + ShortTypeName(list.ElementTypeName()) + ">";
                j["count"] = list.Size();
                j["capacity"] = list.Capacity();
                j["version"] = list.Version();
                Json items = Json::array();
                // Two levels deeper because the list adds an object and its "items" array: a list
                // at depth 3 has its items at depth 5.
                for (int32_t i = 0; i < list.Size(); ++i)
                    items.push_back(Value(list.Items().Elements()[static_cast<size_t>(i)], depth + 2,
                                          path + "/items/" + std::to_string(i)));
                j["items"] = std::move(items);
                return j;
            } catch (const SchemaError& e) {
                throw JsonError{e.what()};
            }
        }
        Json j = Json::object();
        j["$type"] = ShortTypeName(obj.TypeName());
        for (size_t i = 0; i < obj.MemberCount(); ++i)
            j[obj.Member(i).name] = Value(obj.ValueAt(i), depth + 1, Pointer(path, obj.Member(i).name));
        return j;
    }

    int maxDepth_;
    std::unordered_map<const Node*, std::string> written_;
};

} // namespace

const char* DateTimeKindName(uint64_t raw)
{
    // The kind is in the top two bits: 0x4000000000000000 >> 62 is 1, Utc.
    switch (raw >> 62) {
    case 1: return "Utc";
    case 2:
    case 3: return "Local";
    default: return "Unspecified";
    }
}

std::string DateTimeText(uint64_t raw)
{
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    const int64_t ticks = DateTimeBits{raw}.Ticks();
    const int64_t fraction = ticks % kTicksPerSecond;
    const int64_t seconds = (ticks % kTicksPerDay) / kTicksPerSecond;
    // Civil date from days since 0001-01-01 (proleptic Gregorian), shifted to a 0000-03-01 era.
    const int64_t z = ticks / kTicksPerDay + 306;
    // The Gregorian calendar repeats every 400 years, or 146097 days. Years here begin in March,
    // which puts the leap day last and keeps the month arithmetic regular. For ticks 0, z is 306,
    // so era and yoe are 0 and doy is 306; mp is then 10, day 1 and month 1.
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year:
    // ticks 0 gives year 0 + 1, printed as 0001-01-01.
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02" PRId64 "-%02" PRId64 "T%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%07" PRId64,
                  year, month, day, seconds / 3600, (seconds / 60) % 60, seconds % 60, fraction);
    return text;
}

Result<nlohmann::ordered_json> ToJson(const Node& root, int maxDepth)
{
    try {
        return Printer(maxDepth).NodeJson(root, 0, "");
    } catch (const JsonError& e) {
        // Carries the texts thrown by Printer; the handler below turns everything else derived
        // from std::exception, such as a failed allocation, into a Failure too.
        return Failure{e.message};
    } catch (const std::exception& e) {
        return Failure{e.what()};
    }
}

Result<std::string> ToJsonText(const Node& root, int maxDepth)
{
    auto json = ToJson(root, maxDepth);
    if (!json) return Failure{json.Error()};
    // Strings keep the stream's bytes; invalid UTF-8 is shown replaced, not rejected.
    return json.Value().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine::nrbf
