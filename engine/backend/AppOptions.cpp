/*
 * Turns the command line into an AppOptions, or into one error message and no options at all. The
 * argc form copies its arguments and hands them to the vector form, which walks them once from
 * left to right; an option that takes a value also consumes the argument after it. When an option
 * is repeated the last one wins, and options are not checked against each other here.
 */
#include "engine/backend/AppOptions.h"

#include <charconv>

namespace engine {

namespace {
// Accepts a string only if the whole of it is one int. "12a" stops at the a and fails the end
// check, "+5" fails because from_chars takes no plus sign, and a number too large for int comes
// back as an error. *out may be changed even on failure, as "12a" leaves 12 there.
bool ParseInt(const std::string& s, int* out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string* error)
{
    std::vector<std::string> args;
    // Argument 0 is the program's name, not an option.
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
        // Steps i onto the value, so the loop's own ++i then goes on to the next option. The value
        // is taken as it stands: "--script --headless" reads a file called --headless. With
        // nothing left it returns false and i stays put.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--frames") {
            // Values are parsed straight into o, which is harmless on failure because o is then
            // thrown away. The default of -1 cannot be typed: no limit means leaving the option
            // out.
            if (!value(&v) || !ParseInt(v, &o.frames) || o.frames < 0) return fail("--frames needs a count of 0 or more");
        } else if (a == "--window") {
            size_t x = std::string::npos;
            if (value(&v)) x = v.find('x');
            int w = 0, h = 0;
            // "540x960" has its x at 3, giving "540" and "960". "540x" leaves an empty height and
            // "540x960x2" a height of "960x2", and ParseInt refuses both. The npos test must come
            // first, since the substr calls rely on a real position. 8192 itself is still allowed.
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
            // Zero and negative seeds are valid, so no int can stand for "not given"; the optional
            // stays empty for that.
            int seed = 0;
            if (!value(&v) || !ParseInt(v, &seed)) return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--check-layout") {
            o.checkLayout = true;
        } else if (a == "--kill-after-write") {
            if (!value(&v) || !ParseInt(v, &o.killAfterWrite) || o.killAfterWrite < 1)
                return fail("--kill-after-write needs a count of 1 or more");
        } else if (a == "--keep-writes") {
            if (!value(&o.keepWrites) || o.keepWrites.empty()) return fail("--keep-writes needs a folder");
        } else if (a == "--data-dir") {
            if (!value(&o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else {
            // Also reached by the "--frames=5" form, as names are compared whole.
            return fail("unknown option '" + a + "'");
        }
    }
    return o;
}

std::string AppOptions::Usage()
{
    // Plain text that nothing ties to the code: the 540x960 here has to be changed together with
    // the defaults in AppOptions, and the exit statuses together with what AppRunner returns.
    return "usage: storage-game [options]\n"
           "Plays the game in a window (taps are mouse clicks, Escape is the back key; close the\n"
           "window or answer the quit panel to leave), or headless without one.\n"
           "\n"
           "  --headless            no window: fixed 1/60 s frames as fast as they go, no sound\n"
           "  --frames N            stop after N frames (a headless run without a script stops after 60)\n"
           "  --script FILE         play the steps of FILE (taps, typing, waits, screenshots; see\n"
           "                        engine/backend/InputScript.h); a headless run ends with the script\n"
           "  --screenshot-dir DIR  where screenshots go (the script's and --screenshot-every's)\n"
           "  --screenshot-every N  also write every Nth frame as frame_NNNNNN.png\n"
           "  --window WxH          the screen size in pixels (default 540x960, portrait)\n"
           "  --data-dir DIR        keep the player's saved game in DIR instead of\n"
           "                        $XDG_DATA_HOME/storage-game (or ~/.local/share/storage-game)\n"
           "  --seed N              start the game's random numbers from N: a repeatable run\n"
           "  --fixed-step          a window run also takes 1/60 s frames (the headless run's)\n"
           "  --check-layout        each screenshot also checks the screen's texts: one that leaves\n"
           "                        its box or the screen fails the step\n"
           "  --kill-after-write N  kill the process (SIGKILL) once the store's Nth write is on disk:\n"
           "                        for tests that stop the game at every write\n"
           "  --keep-writes DIR     a copy of the store after each of its writes, in DIR, and the\n"
           "                        number of writes said at the end\n"
           "  --help, -h            this text\n"
           "\n"
           "Exit status: 0 done; 1 a script step failed; 2 bad options or an unreadable script;\n"
           "3 the data folder is in use by another program or cannot be made; 4 the design data\n"
           "is invalid, so the game did not start; 5 the saved game could not be written.\n";
}

} // namespace engine
