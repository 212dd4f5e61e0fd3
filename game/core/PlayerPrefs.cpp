#include "game/core/PlayerPrefs.h"

#include "engine/core/Log.h"

namespace {
engine::PreferenceStore& Current()
{
    static engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    return store;
}
} // namespace

void PlayerPrefs::Open(const std::string& dataDir)
{
    Current() = engine::PreferenceStore::Open(dataDir);
    WriteLog().clear();
}

void PlayerPrefs::UseInMemory()
{
    Current() = engine::PreferenceStore::InMemory();
    WriteLog().clear();
}

engine::PreferenceStore& PlayerPrefs::Store() { return Current(); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    WriteLog().push_back(key);
    // A failed write is told by the store, once for a run of failures; the slot stays in memory
    // and goes out with the next write that succeeds.
    (void)Store().SetString(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    if (!Store().DeleteKey(key)) engine::Log::Error("Could not delete the saved slot " + key);
}

std::vector<std::string>& PlayerPrefs::WriteLog()
{
    static std::vector<std::string> log;
    return log;
}
