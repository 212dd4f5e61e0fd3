/*
 * Turns JSON text into typed records and the lookup tables behind the registry's templates. Read
 * in the header calls Parse, which splits a document into entries, then StoreOf for the type's
 * store, then Add for each record it has read. References queued meanwhile wait in pending_ until
 * Finish looks up their targets, so files may be loaded in any order. Errors from all these steps
 * gather in errors_, and a bad record does not stop the ones after it.
 */
#include "engine/data/DataRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"

namespace engine {

namespace {
// Gives the short class name used in error texts: "engine::CitiesSO" becomes "CitiesSO". A name
// that can't be demangled is used as it stands.
std::string Demangle(const char* mangled)
{
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : mangled;
    // __cxa_demangle allocates its result with malloc and leaves it to the caller, hence free,
    // after the copy into out. On failure the pointer is null, which free accepts.
    std::free(name);
    // Records are named by their own class, not by the namespace they live in.
    if (auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}
} // namespace

// Creates the store on first use, so a type whose only file holds "[]" still has one. The name is
// demangled just once per type.
DataRegistry::Store& DataRegistry::StoreOf(std::type_index type, const char* mangledName)
{
    Store& s = stores_[type];
    if (s.typeName.empty()) s.typeName = Demangle(mangledName);
    return s;
}

// The entries in out hold raw pointers into parsed, so the caller must keep that document alive
// while it reads them. False means nothing could be split into records; a bad id is only logged
// and still returns true.
bool DataRegistry::Parse(const std::string& fileName, const std::string* text, std::shared_ptr<nlohmann::json>& parsed,
                         std::vector<Entry>& out)
{
    std::string content;
    if (text) {
        content = *text;
    } else {
        std::filesystem::path file(fileName);
        if (file.is_relative()) file = Resources::DataDir() / file;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            errors_.push_back({fileName, "", "file not found (" + file.string() + ")"});
            return false;
        }
        std::ostringstream s;
        s << in.rdbuf();
        content = s.str();
    }
    parsed = std::make_shared<nlohmann::json>();
    nlohmann::json& doc = *parsed;
    try {
        doc = nlohmann::json::parse(content);
    } catch (const nlohmann::json::exception& ex) {  // also a number beyond a double's range
        errors_.push_back({fileName, "", std::string("not valid JSON: ") + ex.what()});
        return false;
    }
    if (doc.is_object()) {
        // A single record may go without an id: "Design/Paris.json" then gives "Paris". An "id"
        // that is present but null, empty or not text is an error rather than a reason to fall
        // back.
        std::string id = std::filesystem::path(fileName).stem().string();
        if (auto it = doc.find("id"); it != doc.end()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                errors_.push_back({fileName, "id", "expected a non-empty text"});
                return true;
            }
            id = it->get<std::string>();
        }
        out.push_back({&doc, id, ""});
        return true;
    }
    if (!doc.is_array()) {
        errors_.push_back({fileName, "", "expected a list of records or one record"});
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        // Paths count from zero, so the third record's id is reported as "[2].id".
        std::string path("[");
        path += std::to_string(i);
        path += ']';
        const nlohmann::json& node = doc[i];
        if (!node.is_object()) {
            errors_.push_back({fileName, path, "expected a record (an object)"});
            continue;
        }
        // In a list there is no file name to fall back on, so an absent or null id drops that
        // record and the loop goes on with the next.
        auto it = node.find("id");
        if (it == node.end() || it->is_null()) {
            errors_.push_back({fileName, path + ".id", "missing"});
            continue;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            errors_.push_back({fileName, path + ".id", "expected a non-empty text"});
            continue;
        }
        out.push_back({&node, it->get<std::string>(), path});
    }
    return true;
}

// The first record with an id wins; a later one is reported and not stored. Ids need to be unique
// per type only, since each type has its own store.
void DataRegistry::Add(Store& store, const std::string& file, const Entry& e, std::shared_ptr<const void> record)
{
    if (store.byId.count(e.id)) {
        errors_.push_back({file, e.path.empty() ? "id" : e.path + ".id",
                           "a second " + store.typeName + " with id \"" + e.id + "\""});
        return;
    }
    // byId holds a plain pointer, and the shared pointer in records is what keeps the object
    // alive. Take the pointer before the move empties record.
    store.byId[e.id] = record.get();
    store.records.push_back(std::move(record));
    ++recordsOf_[file];
}

// The count is kept under the file name exactly as it was given on loading, so the same spelling
// is needed here. The ids are looked up in the type's whole store. A file holding "[]" with
// atLeast 1 yields "holds 0 records, at least 1 needed".
void DataRegistry::RequireIn(const Store* store, const std::string& fileName, size_t atLeast,
                             const std::vector<std::string>& ids)
{
    auto it = recordsOf_.find(fileName);
    const size_t count = it == recordsOf_.end() ? 0 : it->second;
    if (count < atLeast)
        errors_.push_back({fileName, "", "holds " + std::to_string(count) + (count == 1 ? " record" : " records") +
                                             ", at least " + std::to_string(atLeast) + " needed"});
    // A null store means no file of this type has been parsed, so every listed id is reported.
    for (const std::string& id : ids)
        if (!store || !store->byId.count(id)) errors_.push_back({fileName, "", "no record \"" + id + "\", which is needed"});
}

bool DataRegistry::Finish()
{
    std::vector<detail::PendingRef> pending;
    // Emptying pending_ first means a second call handles only references read since, and doesn't
    // report the old failures twice.
    pending.swap(pending_);
    for (auto& r : pending) {
        auto s = stores_.find(r.type);
        const void* target = nullptr;
        if (s != stores_.end())
            if (auto it = s->second.byId.find(r.id); it != s->second.byId.end()) target = it->second;
        if (!target) {
            // A type that was never loaded has no store to take the name from, so it is demangled
            // here.
            std::string type = s != stores_.end() ? s->second.typeName : Demangle(r.type.name());
            errors_.push_back({r.file, r.field, "no " + type + " with id \"" + r.id + "\""});
            continue;
        }
        r.slot->target = target;
    }
    // Earlier loading errors count too, so this can be false although every reference was
    // resolved.
    return ok();
}

std::string DataRegistry::ErrorReport() const
{
    if (errors_.empty()) return {};
    std::ostringstream s;
    s << "Design data has " << errors_.size() << (errors_.size() == 1 ? " error:" : " errors:");
    for (const auto& e : errors_) s << "\n  " << e.ToString();
    return s.str();
}

} // namespace engine
