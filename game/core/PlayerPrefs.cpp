#include "game/core/PlayerPrefs.h"

#include "engine/core/Log.h"

namespace {
int durableWrites = 0;

void Note(const std::string& key)
{
    // A long session saves thousands of times: the oldest half goes once the log is full.
    std::vector<std::string>& log = PlayerPrefs::WriteLog();
    if (log.size() >= PlayerPrefs::WriteLogLimit) log.erase(log.begin(), log.begin() + PlayerPrefs::WriteLogLimit / 2);
    log.push_back(key);
}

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
    Note(key);
    // A failed write is told by the store, once for a run of failures; the slot stays in memory
    // and goes out with the next write that succeeds.
    ++durableWrites;
    (void)Store().SetString(key, value);
}

void PlayerPrefs::Put(const std::string& key, const std::string& value)
{
    Note(key);
    (void)Store().Put(key, value);
}

void PlayerPrefs::Save()
{
    ++durableWrites;
    (void)Store().Save();
}

int PlayerPrefs::DurableWrites() { return durableWrites; }

void PlayerPrefs::DeleteKey(const std::string& key)
{
    ++durableWrites;
    if (!Store().DeleteKey(key)) engine::Log::Error("Could not delete the saved slot " + key);
}

std::vector<std::string>& PlayerPrefs::WriteLog()
{
    static std::vector<std::string> log;
    return log;
}
