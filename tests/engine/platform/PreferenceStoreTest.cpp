/*
 * Checks a store of string pairs kept as one JSON file in a data folder. `SetString`, `DeleteKey`
 * and `DeleteAll` write through at once, while `Put` changes memory only and waits for `Save` or
 * the next write-through. Writes go to a temporary file that is then renamed over the real one.
 * Opening also repairs: leftovers are removed, and a damaged file is moved aside with its intact
 * entries kept. The tests compare the bytes on disk, what the store returns and what it logs.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogCapture;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that line ends and odd bytes compare exactly. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// The store on disk must always be a JSON object of strings; returns it as such.
std::map<std::string, std::string> ParseStore(const fs::path& p)
{
    // Text that is not JSON, or a value that is not a string, throws here and so fails the calling
    // test.
    const auto doc = nlohmann::json::parse(ReadFile(p));
    EXPECT_TRUE(doc.is_object());
    return doc.get<std::map<std::string, std::string>>();
}

// Holds an environment variable at a value, or unset for null, until the scope ends. The earlier
// value is copied, since `setenv` may invalidate what `getenv` returned.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Gives each test its own temporary root and quiets the log while it runs. Tests that care about
// messages collect them with a `LogCapture`.
class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetQuiet(true);
    }
    void TearDown() override
    {
        engine::Log::SetQuiet(false);
    }
    fs::path File() const { return dir_ / "preferences.json"; }

    // Must be declared before `dir_`, whose initialiser uses it: members are initialised in
    // declaration order.
    test_support::TempDir root_{"prefs"};
    fs::path dir_ = root_ / "nested";  // not there yet: opening the store makes it
};

// Pairs that break careless escaping or length handling: quotes, line breaks, non-ASCII text, an
// empty key, an empty value and an embedded NUL. The NUL value is given its length, since a plain
// literal would end at "a".
const std::pair<std::string, std::string> Awkward[] = {
    {"quote\"key", "say \"hi\"\\ there"},
    {"multi\nline", "line1\nline2\r\n\ttab"},
    {"unicode-čšž", "日本語 ✓ 🙂"},
    {"", "empty key"},
    {"nul", std::string("a\0b", 3)},
    {"empty value", ""},
};

} // namespace

TEST_F(PreferenceStoreTest, OpenCreatesTheFolderAndStartsEmpty)
{
    PreferenceStore store = PreferenceStore::Open(dir_);
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_FALSE(store.IsInMemory());
    EXPECT_EQ(store.FilePath(), File());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(fs::exists(File())); // nothing written until something changes
}

TEST_F(PreferenceStoreTest, AwkwardStringsSurviveReopening)
{
    {
        // This store is destroyed at the end of the block, so the next one can only know what
        // reached the disk.
        PreferenceStore store = PreferenceStore::Open(dir_);
        for (const auto& [k, v] : Awkward) ASSERT_TRUE(store.SetString(k, v)) << k;
    }
    PreferenceStore reopened = PreferenceStore::Open(dir_);
    for (const auto& [k, v] : Awkward) {
        EXPECT_TRUE(reopened.HasKey(k)) << k;
        // The fallback differs from every stored value, so an entry that is really empty is told
        // apart from a missing one.
        EXPECT_EQ(reopened.GetString(k, "missing"), v) << k;
    }
    const std::vector<std::string> keys = reopened.Keys();
    EXPECT_EQ(keys.size(), std::size(Awkward));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(PreferenceStoreTest, EveryChangeIsOnDiskAtOnce)
{
    PreferenceStore store = PreferenceStore::Open(dir_);
    ASSERT_TRUE(store.SetString("money", "100"));
    ASSERT_TRUE(store.SetString("level", "3"));
    EXPECT_EQ(ParseStore(File()), (std::map<std::string, std::string>{{"level", "3"}, {"money", "100"}}));

    ASSERT_TRUE(store.SetString("money", "250"));
    EXPECT_EQ(ParseStore(File()).at("money"), "250");

    ASSERT_TRUE(store.DeleteKey("level"));
    EXPECT_EQ(ParseStore(File()), (std::map<std::string, std::string>{{"money", "250"}}));
    // Deleting a key that does not exist counts as success: the wanted state already holds.
    EXPECT_TRUE(store.DeleteKey("never there"));

    ASSERT_TRUE(store.DeleteAll());
    EXPECT_TRUE(ParseStore(File()).empty());
    EXPECT_FALSE(fs::exists(dir_ / "preferences.json.tmp"));
    // Exactly one entry, the store itself, so no temporary file is left under any name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PreferenceStoreTest, StoreFileIsTheJsonWritersTextOfItsEntries)
{
    // Earlier builds wrote the file through the JSON writer; the text stays the same, byte for byte.
    std::map<std::string, std::string> entries(std::begin(Awkward), std::end(Awkward));
    // Control characters need escapes in JSON, while 0x7f and the slash are written as they are.
    // This checks that the store draws the same line as the JSON writer.
    entries["controls"] = std::string("\x01\x08\x0c\x1f\x7f /", 7);
    entries["slot"] = "AAEAAAD/////AQAAAAAAAAAMAgAAAA==";
    PreferenceStore store = PreferenceStore::Open(dir_);
    // Opening writes nothing, so a key is set and deleted again to get an empty store onto the
    // disk.
    ASSERT_TRUE(store.SetString("first", "1"));
    ASSERT_TRUE(store.DeleteKey("first"));
    EXPECT_EQ(ReadFile(File()), nlohmann::json::object().dump(1, '\t') + "\n");
    // The order of the puts does not matter to the text, since `entries` is sorted by key and the
    // file must match that order.
    for (const auto& [k, v] : entries) ASSERT_TRUE(store.Put(k, v));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(File()), nlohmann::json(entries).dump(1, '\t') + "\n");
}

TEST_F(PreferenceStoreTest, PutKeysGoToDiskTogetherInOneWrite)
{
    PreferenceStore store = PreferenceStore::Open(dir_);
    ASSERT_TRUE(store.SetString("money", "100"));
    // Counts are compared with this starting point, so the write made by the `SetString` above
    // does not matter.
    const int before = store.WriteCount();
    const std::map<std::string, std::string> slots = {
        {"CityData", "c"}, {"PlayerData", "p"}, {"money", "250"}, {"pawnShopData", "s"}};
    for (const auto& [k, v] : slots) ASSERT_TRUE(store.Put(k, v));
    EXPECT_EQ(store.WriteCount(), before);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Reads see the put value at once, although the file still holds 100.
    EXPECT_EQ(store.GetString("money"), "250");
    EXPECT_EQ(ParseStore(File()), (std::map<std::string, std::string>{{"money", "100"}}));

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.WriteCount(), before + 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(ParseStore(File()), slots);

    // A put of the stored value changes nothing; a put left unsaved goes out with the next write-through.
    ASSERT_TRUE(store.Put("money", "250"));
    EXPECT_FALSE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Put("CityData", "c2"));
    // A write-through stores all entries, not only its own key. The waiting `CityData` goes with
    // it, so the two changes cost one write.
    ASSERT_TRUE(store.SetString("level", "3"));
    EXPECT_EQ(store.WriteCount(), before + 2);
    EXPECT_EQ(ParseStore(File()).at("CityData"), "c2");
    // `Put` checks the text as `SetString` does, so bad bytes cannot wait in memory and spoil a
    // later save.
    EXPECT_FALSE(store.Put("bad", std::string("\xff", 1)));
}

TEST_F(PreferenceStoreTest, TemporaryFileLeftByACrashIsIgnored)
{
    {
        PreferenceStore store = PreferenceStore::Open(dir_);
        ASSERT_TRUE(store.SetString("money", "100"));
    }
    // A write interrupted before its rename leaves half a temporary file behind: under the
    // name of earlier builds, or under the name of a process that is gone. A live program's
    // temporary file is its own and stays.
    const pid_t gone = ::fork();
    // The child exits at once and is then waited for, which leaves a process id that no longer
    // belongs to a running process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The third name carries this process's own id. It is removed too, even though the process is
    // alive.
    const fs::path leftovers[] = {dir_ / "preferences.json.tmp",
                                  fs::path(File()).concat(".tmp." + std::to_string(gone)),
                                  fs::path(File()).concat(".tmp." + std::to_string(::getpid()))};
    // The parent of the test program is still running, so its id stands for another live program.
    const fs::path live = fs::path(File()).concat(".tmp." + std::to_string(::getppid()));
    for (const fs::path& p : leftovers) WriteFile(p, "{\"money\": \"99999");
    WriteFile(live, "{\"money\": \"5");
    LogCapture log;
    PreferenceStore store = PreferenceStore::Open(dir_);
    EXPECT_EQ(store.GetString("money"), "100");
    // Clearing up leftovers is routine and adds nothing to the log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(dir_ / "preferences.json.corrupt"));
    for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(live));

    ASSERT_TRUE(store.SetString("money", "120"));
    EXPECT_EQ(ParseStore(File()), (std::map<std::string, std::string>{{"money", "120"}}));
    EXPECT_FALSE(fs::exists(dir_ / "preferences.json.tmp"));
}

TEST_F(PreferenceStoreTest, TwoProcessesWritingOneFolderNeverShareATemporaryFile)
{
    fs::create_directories(dir_);
    // Each child writes its own store over and over; its exit code counts the failed writes.
    auto writer = [this](const std::string& who) {
        // The child leaves through `_exit` and never returns from this lambda, so it cannot go on
        // to run the parent's checks or teardown.
        const pid_t child = ::fork();
        if (child == 0) {
            PreferenceStore store = PreferenceStore::Open(dir_);
            int failed = 0;
            for (int i = 0; i < 150; ++i)
                if (!store.SetString(who, std::string(2000, static_cast<char>('a' + i % 26)))) ++failed;
            ::_exit(std::min(failed, 100));
        }
        return child;
    };
    // Both children are started before either is waited for; otherwise their writes would not
    // overlap.
    const pid_t a = writer("a"), b = writer("b");
    for (pid_t child : {a, b}) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes in one of the programs";
    }
    // Whole: one program's last store (which may hold what it read of the other at its start).
    const auto last = ParseStore(File());
    // The last round is 149, and 149 % 26 = 19 gives the letter 't'.
    const std::string final(2000, static_cast<char>('a' + 149 % 26));
    // Whichever program renamed last did so in its final round, so its own entry must hold the
    // final value.
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [&](const auto& e) { return e.second == final; }));
    // A value mixed from two writes would hold two letters or have the wrong length. The '?' gives
    // an empty value something to differ from without reading its first character.
    for (const auto& [who, value] : last) EXPECT_EQ(value, std::string(2000, value.empty() ? '?' : value[0])) << who;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PreferenceStoreTest, UnparsableStoreIsMovedAsideAndLogged)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // No row has an entry that can be rescued, so each store starts empty. The reasons tell broken
    // syntax, a wrong top-level type and a bad value apart.
    const Case cases[] = {
        {"{\"money\": \"10", "is not valid JSON"},
        {"", "is not valid JSON"},
        {"not json", "is not valid JSON"},
        {"[\"money\", \"10\"]", "is not a JSON object"},
        {"\"money\"", "is not a JSON object"},
        {"{\"money\": 10}", "not a string"},
        {"{\"money\": \"\xff\"}", "not valid text"},
    };
    fs::create_directories(dir_);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        WriteFile(File(), cases[i].text);
        LogCapture log;
        PreferenceStore store = PreferenceStore::Open(dir_);
        EXPECT_TRUE(store.Keys().empty());

        // The folder is kept between rows, so the name is already taken from the second row on.
        // Row 0 gets `.corrupt`, row 1 `.corrupt.1` and so on, and no earlier copy is overwritten.
        const fs::path aside =
            i == 0 ? dir_ / "preferences.json.corrupt" : dir_ / ("preferences.json.corrupt." + std::to_string(i));
        EXPECT_EQ(ReadFile(aside), cases[i].text);
        // With nothing rescued, opening does not write a new file; the store appears at the first
        // change below.
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(File().string()));
        EXPECT_TRUE(log.Contains(aside.string()));
        EXPECT_TRUE(log.Contains(cases[i].reason));

        // The next write must make a new store file and leave the copy set aside untouched.
        ASSERT_TRUE(store.SetString("fresh", "start"));
        EXPECT_EQ(ParseStore(File()).at("fresh"), "start");
        EXPECT_EQ(ReadFile(aside), cases[i].text);
    }
}

TEST_F(PreferenceStoreTest, DamagedStoreKeepsEveryIntactEntry)
{
    using Values = std::map<std::string, std::string>;
    struct Case {
        std::string text;
        Values kept;
        const char* problem;
    };
    // A bad value or key costs only its own entry, and reading goes on behind it. The nested row
    // hides a `}` inside a string, so skipping must follow the JSON structure and not just look
    // for a brace. Where the syntax itself breaks or the text is cut off, only the entries before
    // that point are kept. The literal with \xff is split in two because the hex escape would
    // otherwise take in the following A.
    const Case cases[] = {
        {"{\"PlayerData\": \"AAA\", \"CityData\": 10, \"leagueData\": \"BBB\"}",
         {{"PlayerData", "AAA"}, {"leagueData", "BBB"}}, "not a string (key \"CityData\")"},
        {"{\"PlayerData\": \"AA\xff" "A\", \"CityData\": \"CCC\"}", {{"CityData", "CCC"}},
         "not valid text (key \"PlayerData\")"},
        {"{\"Pl\xc3\": \"x\", \"CityData\": \"CCC\"}", {{"CityData", "CCC"}}, "key that is not valid text"},
        {"{\"a\": \"b\", \"nested\": {\"x\": [1, \"}\"]}, \"c\": \"d\"}", {{"a", "b"}, {"c", "d"}},
         "not a string (key \"nested\")"},
        {"{\"a\": \"b\", \"c\": \"d", {{"a", "b"}}, "cut short in key \"c\""},
        {"{\"a\": \"b\", \"c\"", {{"a", "b"}}, "cut short"},
        {"{\"a\": \"b\" \"c\": \"d\"}", {{"a", "b"}}, "broken after key \"a\""},
        {"{\"a\": \"b\"} trailing", {{"a", "b"}}, "text after the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from an empty folder keeps the copy's name at plain `.corrupt` for every row.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteFile(File(), c.text);
        {
            LogCapture log;
            PreferenceStore store = PreferenceStore::Open(dir_);
            Values seen;
            for (const std::string& key : store.Keys()) seen[key] = store.GetString(key);
            EXPECT_EQ(seen, c.kept);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0];
            EXPECT_TRUE(log.Contains((dir_ / "preferences.json.corrupt").string()));
        }
        EXPECT_EQ(ReadFile(dir_ / "preferences.json.corrupt"), c.text) << "the whole damaged file is kept";
        // Opening alone has written the rescued entries back, with no change made by the caller.
        EXPECT_EQ(ParseStore(File()), c.kept) << "the store is sound again";
        LogCapture log;
        // A second opening is silent and finds the same number of keys, so the repair happens once
        // and is not repeated at each start.
        PreferenceStore again = PreferenceStore::Open(dir_);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(again.Keys().size(), c.kept.size());
    }
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeReadIsNeverOverwritten)
{
    // A folder at the file's path makes reading fail without saying anything about the content.
    // The store then refuses to write, since real data might be lost.
    fs::create_directories(File() / "inside"); // a folder where the store should be
    LogCapture log;
    PreferenceStore store = PreferenceStore::Open(dir_);
    EXPECT_TRUE(log.Contains("could not read"));
    EXPECT_FALSE(store.SetString("money", "1"));
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_EQ(store.GetString("money"), "1"); // the session still sees its own change
}

TEST_F(PreferenceStoreTest, FailedWriteIsReportedAndRetriedBySave)
{
    PreferenceStore store = PreferenceStore::Open(dir_);
    ASSERT_TRUE(store.SetString("money", "100"));
    fs::remove_all(dir_); // the folder vanishes under the running game

    LogCapture log;
    // The write does not make the folder again, so it fails, but the new value stays in memory and
    // is marked as unsaved.
    EXPECT_FALSE(store.SetString("money", "200"));
    EXPECT_TRUE(log.Contains(dir_.string()));
    EXPECT_EQ(store.GetString("money"), "200");
    // Setting the same value again must still try to write, since the file lacks it.
    EXPECT_FALSE(store.SetString("money", "200"));
    EXPECT_FALSE(store.SetString("gems", "5"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(log.Lines().size(), 1u) << "a run of failed writes is told once";

    fs::create_directories(dir_);
    // One `Save` brings both waiting changes to disk, once the folder is back.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(ParseStore(File()).at("money"), "200");
    EXPECT_EQ(ParseStore(File()).at("gems"), "5");
}

TEST_F(PreferenceStoreTest, FolderThatCannotBeMadeIsToldOnceWithItsReason)
{
    fs::create_directories(dir_.parent_path());
    // A plain file now has the folder's name, so no folder can be made beneath it, whatever the
    // user's rights.
    WriteFile(dir_, "a file where the folder should be");
    LogCapture log;
    // Opening still returns a usable store; the trouble shows only when something has to be
    // written.
    PreferenceStore store = PreferenceStore::Open(dir_ / "inner");
    EXPECT_TRUE(log.Lines().empty());  // nothing written yet, nothing to tell
    for (const char* slot : {"PlayerData", "CityData", "globalSettings"}) EXPECT_FALSE(store.SetString(slot, "x"));
    // Three failed writes give one line, which names both the folder and the reason.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot save into \"" + (dir_ / "inner").string() + "\""));
    EXPECT_TRUE(log.Contains("could not create the folder"));
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsRefused)
{
    PreferenceStore store = PreferenceStore::Open(dir_);
    ASSERT_TRUE(store.SetString("good", "value"));
    LogCapture log;
    // The bytes 0xff and 0xfe never occur in UTF-8, and 0xc3 on the next line starts a two-byte
    // character that has no second byte. Values and keys are both checked.
    EXPECT_FALSE(store.SetString("bad", "\xff\xfe"));
    EXPECT_FALSE(store.SetString("\xc3", "value"));
    EXPECT_FALSE(store.HasKey("bad"));
    // Each refusal is logged on its own, unlike a run of failed writes, which is told once.
    EXPECT_EQ(log.Count("UTF-8"), 2u);
    EXPECT_EQ(ParseStore(File()), (std::map<std::string, std::string>{{"good", "value"}}));
}

TEST_F(PreferenceStoreTest, InMemoryStoreTouchesNoDisk)
{
    PreferenceStore store = PreferenceStore::InMemory();
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(store.FilePath().empty());
    for (const auto& [k, v] : Awkward) EXPECT_TRUE(store.SetString(k, v));
    EXPECT_EQ(store.GetString("multi\nline"), "line1\nline2\r\n\ttab");
    EXPECT_TRUE(store.DeleteKey("multi\nline"));
    EXPECT_FALSE(store.HasKey("multi\nline"));
    // With no file behind it, `Save` has nothing to do and reports success.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PreferenceStoreTest, DataFolderFollowsXdgHomeAndOverride)
{
    // `HOME` is fixed so that the fallback path is the same on every machine.
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(PreferenceStore::DefaultDataDir(), fs::path("/data/xdg/storage-game"));
    }
    // Unset, empty and relative values are all passed over in favour of the folder under `HOME`.
    // The cast gives the list one element type, which could not be deduced from a bare `nullptr`
    // beside string literals.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        const ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(PreferenceStore::DefaultDataDir(), fs::path("/home/player/.local/share/storage-game"));
    }
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PreferenceStore::DataDir(), PreferenceStore::DefaultDataDir());
    PreferenceStore::SetDataDirOverride("/tmp/from-command-line");
    EXPECT_EQ(PreferenceStore::DataDir(), fs::path("/tmp/from-command-line"));
    // An empty path removes the override. It is static, so leaving it set would carry over into
    // later tests in the same process.
    PreferenceStore::SetDataDirOverride({});
    EXPECT_EQ(PreferenceStore::DataDir(), fs::path("/home/player/.local/share/storage-game"));
}
