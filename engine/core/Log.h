#pragma once
// Debug log. Lines go to stderr and to any active capture, so tests can assert
// on the exact lines the game writes.

#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, const std::string& line);
    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }

    // Stream-style helper: Log::Info(Log::Str("a ", 1, " b")).
    template <typename... Args>
    static std::string Str(const Args&... args)
    {
        std::ostringstream s;
        (s << ... << args);
        return s.str();
    }

    // Hide lines from stderr (captures still see them); for noisy tests and benchmarks.
    static void SetQuiet(bool quiet);
};

// Collects every line written while it is alive (nested captures each see every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // True when some captured line contains the text.
    bool Contains(const std::string& text) const;
    size_t Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<std::string> lines_;
};

} // namespace engine
