/*
 * Sends each line to every registered capture, then to stderr. Captures add themselves on
 * construction and remove themselves on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::vector<LogCapture*>& Captures()
{
    // Built on first use, so a capture made during static initialisation still finds a live list.
    static std::vector<LogCapture*> captures;
    return captures;
}
bool g_quiet = false;
} // namespace

void Log::Write(LogLevel level, const std::string& line)
{
    // Runs before the quiet check, so quiet mode affects stderr alone.
    for (LogCapture* c : Captures()) c->lines_.push_back(line);
    if (g_quiet) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture()
{
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

size_t LogCapture::Count(const std::string& text) const
{
    // Counts matching lines, not occurrences: "aa" counts once for "a".
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

} // namespace engine
