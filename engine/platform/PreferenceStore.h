#pragma once
// The game's saved settings and progress: string keys to string values, kept in
// <data-dir>/preferences.json as one JSON object of strings.
//
// Every change made by SetString, DeleteKey or DeleteAll is written through at once and
// atomically (temporary file in the same folder, named after the process, fsync, rename over
// the store, fsync of the folder), so a crash or power loss leaves either the old store or
// the new one. Put changes memory only: a save that changes several keys puts them all and
// then calls Save, one durable write for the lot. A store that cannot be parsed is moved
// aside to preferences.json.corrupt[.N] with an error line and the game starts empty;
// it is never overwritten. A damaged store whose entries are partly intact (one value
// that is not a string, one invalid UTF-8 byte, a cut-off end) keeps every intact entry:
// the whole file is copied aside first, then the store is written again with what was
// intact. Write failures are reported as false and logged once, on the first of a run of
// failures; the change stays in memory and the next successful write (or Save) stores it.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* FileName = "preferences.json";

    // In-memory store: nothing touches the disk; writes always succeed.
    PreferenceStore() = default;
    static PreferenceStore InMemory() { return PreferenceStore(); }
    // Creates the folder if needed and loads the store from it.
    static PreferenceStore Open(const std::filesystem::path& dataDir);

    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;
    PreferenceStore(const PreferenceStore&) = delete; // two writers to one file would race
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool IsInMemory() const { return file_.empty(); }
    const std::filesystem::path& FilePath() const { return file_; } // empty in memory

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Keys and values must be valid UTF-8 (anything else is refused with false).
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // Changes memory only (refused like SetString); the next write stores it.
    bool Put(const std::string& key, const std::string& value);
    // Writes the whole store now, whether or not anything changed: one durable write.
    bool Save();
    // Durable writes of the store file this store has made (tests count them).
    int WriteCount() const { return writes_; }
    std::vector<std::string> Keys() const; // sorted by byte value
    // True while memory holds changes that no write has stored.
    bool HasUnsavedChanges() const { return dirty_; }

    // From the Nth durable write on disk of any store file of this process, the process kills
    // itself (SIGKILL, as a phone reclaiming it would): kill tests stop the game between two
    // writes. 0 (the default) never does.
    static void KillAfterWrite(int n);
    // A copy of the store file after each durable write goes into DIR as write_NNNN.json (kill
    // tests read the states a run passed through). Empty (the default): none.
    static void KeepWritesIn(const std::filesystem::path& dir);
    // Durable writes of store files made by this process.
    static int ProcessWrites();

    // $XDG_DATA_HOME/storage-game, else ~/.local/share/storage-game.
    static std::filesystem::path DefaultDataDir();
    // The folder the game uses: the override (from --data-dir) if set, else the default.
    static std::filesystem::path DataDir();
    static void SetDataDirOverride(const std::filesystem::path& dir); // empty clears it

    // What the text of a store file holds: the entries whose key and value are both valid
    // strings, and a description of each thing that could not be read (empty for a sound
    // store). Never throws, whatever the text.
    struct Contents {
        std::map<std::string, std::string> values;
        std::vector<std::string> problems;
    };
    static Contents Parse(std::string_view text);

private:
    void Load();
    void MoveAside(const std::string& reason);
    void KeepIntact(const std::string& text, const Contents& contents);
    bool Write();

    std::map<std::string, std::string> values_;
    std::filesystem::path file_;
    bool dirty_ = false;    // memory holds changes the file does not
    bool readOnly_ = false; // the file exists but could not be read or moved aside: keep it untouched
    bool failing_ = false;  // the last write failed (and said so)
    int writes_ = 0;
    std::string folderError_; // why the folder could not be made, for the first failed write
};

} // namespace engine
