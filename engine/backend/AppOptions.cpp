#include "engine/backend/AppOptions.h"

#include <charconv>

namespace engine {

namespace {
bool ParseInt(const std::string& s, int* out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string* error)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string* error)
{
    AppOptions o;
    auto fail = [&](const std::string& what) -> std::optional<AppOptions> {
        if (error) *error = what;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(&v) || !ParseInt(v, &o.frames) || o.frames < 0) return fail("--frames needs a count of 0 or more");
        } else if (a == "--window") {
            size_t x = std::string::npos;
            if (value(&v)) x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), &w) || !ParseInt(v.substr(x + 1), &h) || w <= 0 ||
                h <= 0 || w > 8192 || h > 8192)
                return fail("--window needs WIDTHxHEIGHT, for example 540x960");
            o.width = w;
            o.height = h;
        } else if (a == "--script") {
            if (!value(&o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot-dir") {
            if (!value(&o.screenshotDir) || o.screenshotDir.empty()) return fail("--screenshot-dir needs a folder");
        } else if (a == "--screenshot-every") {
            if (!value(&v) || !ParseInt(v, &o.screenshotEvery) || o.screenshotEvery < 1)
                return fail("--screenshot-every needs a count of 1 or more");
        } else if (a == "--seed") {
            int seed = 0;
            if (!value(&v) || !ParseInt(v, &seed)) return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--check-layout") {
            o.checkLayout = true;
        } else if (a == "--data-dir") {
            if (!value(&o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return o;
}

std::string AppOptions::Usage()
{
    return "usage: storage-game [--headless] [--frames N] [--window WxH] [--script FILE]\n"
           "                    [--screenshot-dir DIR] [--screenshot-every N] [--data-dir DIR]\n"
           "                    [--seed N] [--fixed-step] [--check-layout]\n";
}

} // namespace engine
