#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <sstream>
#include <unistd.h>

namespace {
// Durable writes left before the process kills itself (0: never).
int killAfterWrite = 0;
int processWrites = 0;
std::filesystem::path keepWritesIn;
} // namespace

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* TempSuffix = ".tmp";

std::mutex g_dirMutex;
fs::path g_dataDirOverride;

std::string Quote(const fs::path& p)
{
    // Appended piecewise: GCC 12 raises a false -Wrestrict on "\"" + string.
    std::string r(1, '"');
    r += p.string();
    r += '"';
    return r;
}

std::string LastError() { return std::strerror(errno); }

bool IsValidUtf8(const std::string& s)
{
    // Plain ASCII (every saved slot's Base64 text) needs no second opinion.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
    // The JSON writer is the authority on what it can store.
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

bool WriteAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// <target>.tmp.<process id>: two programs that write one folder never share a temporary file.
fs::path TempPath(const fs::path& target, pid_t pid)
{
    return fs::path(target).concat(std::string(TempSuffix) + "." + std::to_string(pid));
}

// A write that a crash interrupted leaves its temporary file; it never became the store.
// Those of live programs are theirs, and stay.
void RemoveStaleTemporaries(const fs::path& target)
{
    const std::string prefix = fs::path(target).concat(TempSuffix).filename().string();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        bool stale = rest.empty();  // the single name of earlier builds
        if (rest.size() > 1 && rest[0] == '.' && rest.find_first_not_of("0123456789", 1) == std::string::npos) {
            const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            stale = pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        }
        if (stale) ::unlink(entry.path().c_str());
    }
}

// Temporary file, fsync, rename over the target, fsync the folder. On failure *why says
// which step failed and why.
bool WriteFileAtomically(const fs::path& target, const std::string& text, std::string* why)
{
    const fs::path temp = TempPath(target, ::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = "could not create " + Quote(temp) + ": " + LastError();
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) *why = "could not write " + Quote(temp) + ": " + LastError();
    if (ok && ::fsync(fd) != 0) {
        *why = "could not flush " + Quote(temp) + ": " + LastError();
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *why = "could not close " + Quote(temp) + ": " + LastError();
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        *why = "could not replace " + Quote(target) + ": " + LastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder itself is flushed. The new store is in
    // place either way, so a failure here is a warning, not a failed write.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        Log::Warning("PreferenceStore: could not flush folder " + Quote(dir) + ": " + LastError());
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

// ---- the store's text ----------------------------------------------------------------

// A JSON string as the JSON writer gives it (UTF-8 kept as it is, the rest escaped as it
// escapes them), appended without a document in between.
void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// One entry a line, tab-indented, keys in byte order: the text earlier builds wrote through the
// JSON writer (dump with indent 1, '\t'), made here without copying every value into a document.
std::string StoreText(const std::map<std::string, std::string>& values)
{
    if (values.empty()) return "{}\n";
    size_t size = 4;
    for (const auto& [key, value] : values) size += key.size() + value.size() + 8;
    std::string out;
    out.reserve(size + size / 16);
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ",\n";
        first = false;
        out += '\t';
        AppendQuoted(out, key);
        out += ": ";
        AppendQuoted(out, value);
    }
    out += "\n}\n";
    return out;
}

// ---- reading a store's text ---------------------------------------------------------

std::string KeyText(std::string_view key)
{
    return json(std::string(key)).dump(-1, ' ', true, json::error_handler_t::replace);
}

void SkipSpace(std::string_view t, size_t& i)
{
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
}

// End (one past the closing quote) of the JSON string starting at t[i], or npos.
size_t StringEnd(std::string_view t, size_t i)
{
    for (size_t j = i + 1; j < t.size(); ++j) {
        if (t[j] == '\\') ++j;
        else if (t[j] == '"') return j + 1;
    }
    return std::string_view::npos;
}

// End of the JSON value starting at t[i] (string, object, array or a bare word), or npos.
size_t ValueEnd(std::string_view t, size_t i)
{
    if (i >= t.size()) return std::string_view::npos;
    if (t[i] == '"') return StringEnd(t, i);
    if (t[i] == '{' || t[i] == '[') {
        int depth = 0;
        for (size_t j = i; j < t.size(); ++j) {
            if (t[j] == '"') {
                j = StringEnd(t, j);
                if (j == std::string_view::npos) return j;
                --j;
            } else if (t[j] == '{' || t[j] == '[') {
                ++depth;
            } else if ((t[j] == '}' || t[j] == ']') && --depth == 0) {
                return j + 1;
            }
        }
        return std::string_view::npos;
    }
    size_t j = i;
    while (j < t.size() && t[j] != ',' && t[j] != '}' && t[j] != ']' && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' &&
           t[j] != '\r')
        ++j;
    return j == t.size() ? std::string_view::npos : j;
}

std::optional<std::string> StringValue(std::string_view slice)
{
    const json v = json::parse(slice, nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded() || !v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

} // namespace

PreferenceStore::Contents PreferenceStore::Parse(std::string_view t)
{
    Contents out;
    const json doc = json::parse(t, nullptr, /*allow_exceptions=*/false);
    if (doc.is_object() && std::all_of(doc.begin(), doc.end(), [](const json& v) { return v.is_string(); })) {
        for (const auto& [key, value] : doc.items()) out.values[key] = value.get<std::string>();
        return out;
    }
    size_t i = 0;
    SkipSpace(t, i);
    if (i >= t.size() || t[i] != '{') {
        out.problems.push_back(doc.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return out;
    }
    // Member by member: an entry that cannot be read is noted and skipped; where the object's
    // own structure is lost, reading stops and what came before is kept.
    auto lose = [&out](const std::string& what) { out.problems.push_back(what); };
    for (++i;;) {
        SkipSpace(t, i);
        if (i < t.size() && t[i] == '}') break;
        const size_t keyEnd = i < t.size() && t[i] == '"' ? StringEnd(t, i) : std::string_view::npos;
        size_t colon = keyEnd;
        if (colon != std::string_view::npos) SkipSpace(t, colon);
        if (colon == std::string_view::npos || colon >= t.size() || t[colon] != ':') {
            lose("is not valid JSON (cut short or broken at byte " + std::to_string(i) + ")");
            return out;
        }
        size_t valueStart = colon + 1;
        SkipSpace(t, valueStart);
        const size_t valueEnd = ValueEnd(t, valueStart);
        const std::optional<std::string> key = StringValue(t.substr(i, keyEnd - i));
        const std::string name = key ? KeyText(*key) : KeyText(t.substr(i + 1, keyEnd - i - 2));
        if (valueEnd == std::string_view::npos) {
            lose("is not valid JSON (cut short in key " + name + ")");
            return out;
        }
        const std::optional<std::string> value = StringValue(t.substr(valueStart, valueEnd - valueStart));
        if (!key) lose("has a key that is not valid text (" + name + ")");
        else if (!value && t[valueStart] == '"') lose("has a value that is not valid text (key " + name + ")");
        else if (!value) lose("has a value that is not a string (key " + name + ")");
        else out.values[*key] = *value;
        i = valueEnd;
        SkipSpace(t, i);
        if (i < t.size() && t[i] == ',') {
            ++i;
            continue;
        }
        if (i < t.size() && t[i] == '}') break;
        lose("is not valid JSON (broken after key " + name + ")");
        return out;
    }
    size_t end = i + 1;
    SkipSpace(t, end);
    if (end < t.size()) lose("is not valid JSON (text after the end of the store)");
    else if (out.problems.empty()) lose("is not valid JSON");  // a flaw the entries do not show, e.g. a bad escape
    return out;
}

PreferenceStore PreferenceStore::Open(const fs::path& dataDir)
{
    PreferenceStore store;
    store.file_ = dataDir / FileName;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) store.folderError_ = "could not create the folder: " + ec.message();
    RemoveStaleTemporaries(store.file_);
    store.Load();
    return store;
}

void PreferenceStore::Load()
{
    std::error_code ec;
    const auto status = fs::status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;

    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad() || status.type() != fs::file_type::regular) {
        Log::Error("PreferenceStore: could not read " + Quote(file_) +
                   "; preferences start empty and the file is left untouched");
        readOnly_ = true;
        return;
    }

    Contents contents = Parse(text.str());
    if (contents.problems.empty()) {
        values_ = std::move(contents.values);
        return;
    }
    if (contents.values.empty()) return MoveAside(contents.problems.front());
    KeepIntact(text.str(), contents);
}

// The damaged file is copied aside before the store is written again with its intact
// entries, so at every moment one of the two holds everything.
void PreferenceStore::KeepIntact(const std::string& text, const Contents& contents)
{
    fs::path aside = fs::path(file_).concat(".corrupt");
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = fs::path(file_).concat(".corrupt." + std::to_string(n));
    std::string why;
    if (!WriteFileAtomically(aside, text, &why)) {
        Log::Error("PreferenceStore: " + Quote(file_) + " " + contents.problems.front() + " and could not be copied aside (" +
                   why + "); its intact entries are used and the file is left untouched");
        values_ = contents.values;
        readOnly_ = true;
        return;
    }
    values_ = contents.values;
    std::string lost;
    for (const std::string& problem : contents.problems) lost += (lost.empty() ? "" : "; ") + problem;
    Log::Error("PreferenceStore: " + Quote(file_) + " is damaged (" + lost + "); kept its " +
               std::to_string(values_.size()) + " intact entries and copied the file to " + Quote(aside));
    Write();
}

void PreferenceStore::MoveAside(const std::string& reason)
{
    fs::path aside = fs::path(file_).concat(".corrupt");
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = fs::path(file_).concat(".corrupt." + std::to_string(n));
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        Log::Error("PreferenceStore: " + Quote(file_) + " " + reason + " and could not be moved aside (" +
                   LastError() + "); preferences start empty and the file is left untouched");
        readOnly_ = true;
        return;
    }
    Log::Error("PreferenceStore: " + Quote(file_) + " " + reason + "; moved it to " + Quote(aside) +
               " and preferences start empty");
}

bool PreferenceStore::Write()
{
    dirty_ = true;
    if (IsInMemory()) {
        dirty_ = false;
        return true;
    }
    if (readOnly_) return false;  // said at start-up: the file is kept as it is
    std::string why;
    if (!WriteFileAtomically(file_, StoreText(values_), &why)) {
        // Said once, not at every change: the game goes on in memory and tries again at the next one.
        if (!failing_)
            Log::Error("PreferenceStore: cannot save into " + Quote(file_.parent_path()) + " (" +
                       (folderError_.empty() ? why : folderError_) +
                       "): the game goes on, but nothing is saved until that folder can be written");
        failing_ = true;
        return false;
    }
    if (failing_) Log::Info("PreferenceStore: saving into " + Quote(file_.parent_path()) + " again");
    failing_ = false;
    folderError_.clear();
    dirty_ = false;
    ++writes_;
    ++processWrites;
    if (!keepWritesIn.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "write_%04d.json", processWrites);
        std::error_code ec;
        std::filesystem::create_directories(keepWritesIn, ec);
        std::filesystem::copy_file(file_, keepWritesIn / name, std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (killAfterWrite > 0 && processWrites == killAfterWrite) raise(SIGKILL);
    return true;
}

void PreferenceStore::KillAfterWrite(int n) { killAfterWrite = n; }
void PreferenceStore::KeepWritesIn(const std::filesystem::path& dir) { keepWritesIn = dir; }
int PreferenceStore::ProcessWrites() { return processWrites; }

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool PreferenceStore::Put(const std::string& key, const std::string& value)
{
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        Log::Error("PreferenceStore: refused key " + json(key).dump(-1, ' ', true, json::error_handler_t::replace) +
                   ": keys and values must be valid UTF-8");
        return false;
    }
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    values_[key] = value;
    dirty_ = true;
    return true;
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    if (!Put(key, value)) return false;
    return dirty_ ? Write() : true;
}

bool PreferenceStore::DeleteKey(const std::string& key)
{
    if (values_.erase(key) == 0 && !dirty_) return true;
    return Write();
}

bool PreferenceStore::DeleteAll()
{
    values_.clear();
    return Write();
}

bool PreferenceStore::Save() { return Write(); }

std::vector<std::string> PreferenceStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

fs::path PreferenceStore::DefaultDataDir()
{
    // Relative XDG paths are invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "storage-game";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "storage-game";
    return fs::path("storage-game-data");
}

fs::path PreferenceStore::DataDir()
{
    {
        std::lock_guard lock(g_dirMutex);
        if (!g_dataDirOverride.empty()) return g_dataDirOverride;
    }
    return DefaultDataDir();
}

void PreferenceStore::SetDataDirOverride(const fs::path& dir)
{
    std::lock_guard lock(g_dirMutex);
    g_dataDirOverride = dir;
}

} // namespace engine
