#pragma once
// The game's key-value store: the engine's preference store of this run, or
// an in-memory one until the program opens the player's file. Tests read the
// order of writes from WriteLog, which keeps the latest WriteLogLimit keys only.

#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"

class PlayerPrefs {
public:
    // Makes the store at dataDir the one the game uses (the program does this once).
    static void Open(const std::string& dataDir);
    // A fresh in-memory store (tests).
    static void UseInMemory();
    static engine::PreferenceStore& Store();

    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static std::string GetString(const std::string& key) { return Store().GetString(key); }
    // Written through to disk at once.
    static void SetString(const std::string& key, const std::string& value);
    // Changed in memory only; Save then writes every such change in one go.
    static void Put(const std::string& key, const std::string& value);
    static void Save();
    static void DeleteKey(const std::string& key);

    // Writes of the whole store this run (SetString, Save, DeleteKey), in memory too: a deal
    // makes one.
    static int DurableWrites();

    static constexpr size_t WriteLogLimit = 1024;
    static std::vector<std::string>& WriteLog();
};
