#pragma once
// One program per data folder: an advisory lock (flock) on <dir>/game.lock, held for the
// life of the object. A second program on the same folder is refused with a clear reason
// instead of writing the same store. The lock goes with the process, so a crash or a kill
// never leaves the folder locked.
//
//     std::string why;
//     auto lock = engine::DataFolderLock::Acquire(dir, &why);
//     if (!lock) { Log::Error(why); return 3; }

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FileName = "game.lock";

    // Creates the folder if needed. Nothing, with the reason in *error, when another holder
    // has the folder or the lock file cannot be made.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& dir, std::string* error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace engine
