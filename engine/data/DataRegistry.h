#pragma once
// The design data of a run: JSON files of the data folder read into const
// records, looked up by type and id, with references between records
// resolved once everything is read. Loading collects every error instead of
// stopping; the game checks ok() and refuses to start with ErrorReport().
//
//   DataRegistry data;
//   data.LoadFile<CharacterSO>("Design/Characters.json", ReadCharacter);
//   data.LoadFile<CitiesSO>("Design/Cities.json", ReadCity);
//   if (!data.Finish()) { Log::Error(data.ErrorReport()); return 1; }
//   const CitiesSO* city = data.Find<CitiesSO>("Paris");
//
// A file holds a list of records, each an object with a text "id", or one
// record (an object; its id is the "id" field, else the file name's stem).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/DataReader.h"

namespace engine {

class DataRegistry {
public:
    template <typename T>
    using ReadFn = std::function<T(DataReader&)>;

    // path is relative to the data folder unless absolute. False when the file
    // was missing or unreadable (its records are absent; the errors say why).
    template <typename T>
    bool LoadFile(const std::string& path, const ReadFn<T>& read);
    // The same from text already in memory (tests, generated data).
    template <typename T>
    bool LoadText(const std::string& fileName, const std::string& text, const ReadFn<T>& read);

    // Records the game cannot do without: an error naming the file when it
    // gave fewer than atLeast records of T (a file holding "[]" is valid JSON
    // but no data), and one for each listed id it gave no record of.
    template <typename T>
    void Require(const std::string& fileName, size_t atLeast, const std::vector<std::string>& ids = {});

    // Resolves every reference read so far; true when no error was found at all.
    bool Finish();
    bool ok() const { return errors_.empty(); }
    const std::vector<DataError>& errors() const { return errors_; }
    // One line per error, prefixed by a summary line; empty when ok.
    std::string ErrorReport() const;

    template <typename T>
    const T* Find(const std::string& id) const;
    // In file order, then record order.
    template <typename T>
    std::vector<const T*> All() const;
    template <typename T>
    size_t Count() const;

private:
    struct Store {
        std::string typeName;
        std::vector<std::shared_ptr<const void>> records;
        std::unordered_map<std::string, const void*> byId;
    };
    struct Entry {
        const nlohmann::json* node;
        std::string id;
        std::string path;
    };
    // Parses and splits a file into record nodes; errors for a missing file,
    // bad JSON, missing or repeated ids.
    bool Parse(const std::string& fileName, const std::string* text, std::shared_ptr<nlohmann::json>& doc,
               std::vector<Entry>& out);
    Store& StoreOf(std::type_index type, const char* mangledName);
    void Add(Store& store, const std::string& file, const Entry& e, std::shared_ptr<const void> record);
    template <typename T>
    bool Read(const std::string& fileName, const std::string* text, const ReadFn<T>& read);

    void RequireIn(const Store* store, const std::string& fileName, size_t atLeast, const std::vector<std::string>& ids);

    std::unordered_map<std::type_index, Store> stores_;
    std::unordered_map<std::string, size_t> recordsOf_;  // by file name as given
    std::vector<detail::PendingRef> pending_;
    std::vector<DataError> errors_;
};

template <typename T>
bool DataRegistry::Read(const std::string& fileName, const std::string* text, const ReadFn<T>& read)
{
    std::shared_ptr<nlohmann::json> doc;  // the entries point into it
    std::vector<Entry> entries;
    if (!Parse(fileName, text, doc, entries)) return false;
    Store& store = StoreOf(typeid(T), typeid(T).name());
    detail::ReadContext context{fileName, &errors_, &pending_};
    for (const Entry& e : entries) {
        DataReader reader(*e.node, e.path, &context);
        Add(store, fileName, e, std::make_shared<const T>(read(reader)));
    }
    return true;
}

template <typename T>
bool DataRegistry::LoadFile(const std::string& path, const ReadFn<T>& read)
{
    return Read<T>(path, nullptr, read);
}

template <typename T>
bool DataRegistry::LoadText(const std::string& fileName, const std::string& text, const ReadFn<T>& read)
{
    return Read<T>(fileName, &text, read);
}

template <typename T>
void DataRegistry::Require(const std::string& fileName, size_t atLeast, const std::vector<std::string>& ids)
{
    auto s = stores_.find(typeid(T));
    RequireIn(s == stores_.end() ? nullptr : &s->second, fileName, atLeast, ids);
}

template <typename T>
const T* DataRegistry::Find(const std::string& id) const
{
    auto s = stores_.find(typeid(T));
    if (s == stores_.end()) return nullptr;
    auto it = s->second.byId.find(id);
    return it == s->second.byId.end() ? nullptr : static_cast<const T*>(it->second);
}

template <typename T>
std::vector<const T*> DataRegistry::All() const
{
    std::vector<const T*> out;
    auto s = stores_.find(typeid(T));
    if (s == stores_.end()) return out;
    for (const auto& r : s->second.records) out.push_back(static_cast<const T*>(r.get()));
    return out;
}

template <typename T>
size_t DataRegistry::Count() const
{
    auto s = stores_.find(typeid(T));
    return s == stores_.end() ? 0 : s->second.records.size();
}

} // namespace engine
