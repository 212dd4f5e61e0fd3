#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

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

// Temporary file, fsync, rename over the target, fsync the folder.
bool WriteFileAtomically(const fs::path& target, const std::string& text)
{
    const fs::path temp = fs::path(target).concat(TempSuffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("PreferenceStore: could not create " + Quote(temp) + ": " + LastError());
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) Log::Error("PreferenceStore: could not write " + Quote(temp) + ": " + LastError());
    if (ok && ::fsync(fd) != 0) {
        Log::Error("PreferenceStore: could not flush " + Quote(temp) + ": " + LastError());
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        Log::Error("PreferenceStore: could not close " + Quote(temp) + ": " + LastError());
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        Log::Error("PreferenceStore: could not replace " + Quote(target) + ": " + LastError());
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

} // namespace

PreferenceStore PreferenceStore::Open(const fs::path& dataDir)
{
    PreferenceStore store;
    store.file_ = dataDir / FileName;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) Log::Error("PreferenceStore: could not create folder " + Quote(dataDir) + ": " + ec.message());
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

    const json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return MoveAside("is not valid JSON");
    if (!doc.is_object()) return MoveAside("is not a JSON object");
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) return MoveAside("has a value that is not a string (key " + json(key).dump() + ")");
    }
    for (const auto& [key, value] : doc.items()) values_[key] = value.get<std::string>();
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
    if (readOnly_) {
        Log::Error("PreferenceStore: not writing " + Quote(file_) + " because it could not be read at start-up");
        return false;
    }
    json doc = json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    if (!WriteFileAtomically(file_, doc.dump(1, '\t') + "\n")) return false;
    dirty_ = false;
    return true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value)
{
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        Log::Error("PreferenceStore: refused key " + json(key).dump(-1, ' ', true, json::error_handler_t::replace) +
                   ": keys and values must be valid UTF-8");
        return false;
    }
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !dirty_) return true;
    values_[key] = value;
    return Write();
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
