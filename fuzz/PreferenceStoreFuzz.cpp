// The text of preferences.json: any text gives the entries it holds intact and the problems
// it has, never an exception. What it keeps is valid text, and a store written from it reads
// back the same with no problem.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using engine::PreferenceStore;
    const PreferenceStore::Contents contents =
        PreferenceStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : contents.values) doc[key] = value;
    const std::string text = doc.dump(1, '\t');  // throws on invalid UTF-8: a finding
    const PreferenceStore::Contents again = PreferenceStore::Parse(text);
    FUZZ_CHECK(again.problems.empty());
    FUZZ_CHECK(again.values == contents.values);
    return 0;
}
