/*
 * Holds the device facts in one process-wide record guarded by a mutex: setters store what they
 * are given, and getters return a copy or work out a default from the other fields. The system
 * language is the exception, because without an override it is read from the environment on each
 * call and mapped from locale text through the tables here. Back presses pass through two flags:
 * PressBack sets the pending one, and NewFrame moves it to the one BackKeyDown reads. The mutex is
 * not recursive, so no function here may call another locking one while it holds the lock.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

namespace {

using Lang = engine::SystemLanguage;

// An empty optional means that nothing was set, so the getter falls back to the environment or to
// the screen size. The initializers are also the state Reset returns to.
struct DeviceState {
    std::optional<Lang> languageOverride;
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;
    std::optional<ScreenOrientation> orientation;
    bool backPending = false;
    bool backDown = false;
    bool quitRequested = false;
};

// The backend may report the back key from its own thread.
std::mutex g_mutex;
DeviceState g_state;

// Indexed by the enum's numeric value, so the order must match SystemLanguage exactly.
constexpr const char* LanguageNames[] = {
    "Afrikaans", "Arabic",    "Basque",     "Belarusian", "Bulgarian",  "Catalan",       "Chinese",
    "Czech",     "Danish",    "Dutch",      "English",    "Estonian",   "Faroese",       "Finnish",
    "French",    "German",    "Greek",      "Hebrew",     "Hungarian",  "Icelandic",     "Indonesian",
    "Italian",   "Japanese",  "Korean",     "Latvian",    "Lithuanian", "Norwegian",     "Polish",
    "Portuguese", "Romanian", "Russian",    "SerboCroatian", "Slovak",  "Slovenian",     "Spanish",
    "Swedish",   "Thai",      "Turkish",    "Ukrainian",  "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown",
};
// Unknown is the last value, 42, so 43 names are required. This catches a missing name but not two
// swapped ones.
static_assert(std::size(LanguageNames) == static_cast<size_t>(Lang::Unknown) + 1);

// Codes are matched exactly against lowercased input, so entries must be lowercase. Chinese has no
// entry because its variant depends on the rest of the locale.
struct CodeEntry {
    std::string_view code;
    Lang language;
};

// ISO 639-1 codes, plus the old codes (iw, in, no, sh) some systems still report.
constexpr CodeEntry Codes[] = {
    {"af", Lang::Afrikaans}, {"ar", Lang::Arabic},     {"eu", Lang::Basque},     {"be", Lang::Belarusian},
    {"bg", Lang::Bulgarian}, {"ca", Lang::Catalan},    {"cs", Lang::Czech},      {"da", Lang::Danish},
    {"nl", Lang::Dutch},     {"en", Lang::English},    {"et", Lang::Estonian},   {"fo", Lang::Faroese},
    {"fi", Lang::Finnish},   {"fr", Lang::French},     {"de", Lang::German},     {"el", Lang::Greek},
    {"he", Lang::Hebrew},    {"iw", Lang::Hebrew},     {"hu", Lang::Hungarian},  {"is", Lang::Icelandic},
    {"id", Lang::Indonesian}, {"in", Lang::Indonesian}, {"it", Lang::Italian},   {"ja", Lang::Japanese},
    {"ko", Lang::Korean},    {"lv", Lang::Latvian},    {"lt", Lang::Lithuanian}, {"nb", Lang::Norwegian},
    {"nn", Lang::Norwegian}, {"no", Lang::Norwegian},  {"pl", Lang::Polish},     {"pt", Lang::Portuguese},
    {"ro", Lang::Romanian},  {"ru", Lang::Russian},    {"sr", Lang::SerboCroatian}, {"hr", Lang::SerboCroatian},
    {"bs", Lang::SerboCroatian}, {"sh", Lang::SerboCroatian}, {"sk", Lang::Slovak}, {"sl", Lang::Slovenian},
    {"es", Lang::Spanish},   {"sv", Lang::Swedish},    {"th", Lang::Thai},       {"tr", Lang::Turkish},
    {"uk", Lang::Ukrainian}, {"vi", Lang::Vietnamese},
};

// Changes ASCII letters only, so the result does not depend on the C library's current locale.
std::string Lower(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The first recognised part wins and others are skipped: "Hant_CN" gives Traditional at "hant" and
// never looks at "cn".
Lang ChineseVariant(std::string_view rest)
{
    // rest is what follows "zh": territory and/or script, separated by '_' or '-'.
    while (!rest.empty()) {
        const size_t end = rest.find_first_of("_-");
        const std::string part = Lower(rest.substr(0, end));
        if (part == "hans" || part == "cn" || part == "sg") return Lang::ChineseSimplified;
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return Lang::ChineseTraditional;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return Lang::Chinese;
}

} // namespace

const char* SystemLanguageName(Lang language)
{
    const auto i = static_cast<size_t>(language);
    // A negative value becomes a huge size_t, so this one test covers both ends of the range.
    return i < std::size(LanguageNames) ? LanguageNames[i] : "Unknown";
}

Lang Device::LanguageFromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" also gives English. The comparison is
    // case-sensitive.
    if (locale.empty() || locale == "C" || locale == "POSIX") return Lang::English;
    const size_t sep = locale.find_first_of("_-");
    const std::string code = Lower(locale.substr(0, sep));
    // Without the npos test, sep + 1 would wrap to 0 and pass the language code itself as the
    // rest.
    if (code == "zh") return ChineseVariant(sep == std::string_view::npos ? "" : locale.substr(sep + 1));
    for (const CodeEntry& e : Codes)
        if (e.code == code) return e.language;
    return Lang::Unknown;
}

Lang Device::SystemLanguage()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_state.languageOverride) return *g_state.languageOverride;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even if its language is not known: LC_ALL=xx with
        // LANG=de_DE gives Unknown, not German.
        if (value && *value) return LanguageFromLocale(value);
    }
    return Lang::English;
}

void Device::SetSystemLanguageOverride(std::optional<Lang> language)
{
    std::lock_guard lock(g_mutex);
    g_state.languageOverride = language;
}

int Device::ScreenWidth()
{
    std::lock_guard lock(g_mutex);
    return g_state.width;
}

int Device::ScreenHeight()
{
    std::lock_guard lock(g_mutex);
    return g_state.height;
}

void Device::SetScreenSize(int width, int height)
{
    // One bad dimension rejects the pair, so the previous width and height both stay.
    if (width <= 0 || height <= 0) return;
    std::lock_guard lock(g_mutex);
    g_state.width = width;
    g_state.height = height;
}

Rect Device::SafeArea()
{
    std::lock_guard lock(g_mutex);
    if (g_state.safeArea) return *g_state.safeArea;
    // Worked out on each call, so the default follows later size changes, while an area that was
    // set stays as it is. Both dimensions are read under one lock and belong to the same size.
    return Rect(0, 0, static_cast<float>(g_state.width), static_cast<float>(g_state.height));
}

void Device::SetSafeArea(Rect area)
{
    std::lock_guard lock(g_mutex);
    g_state.safeArea = area;
}

void Device::ClearSafeArea()
{
    std::lock_guard lock(g_mutex);
    g_state.safeArea.reset();
}

ScreenOrientation Device::Orientation()
{
    std::lock_guard lock(g_mutex);
    if (g_state.orientation) return *g_state.orientation;
    // A square screen counts as portrait.
    return g_state.width > g_state.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Device::SetOrientation(ScreenOrientation orientation)
{
    std::lock_guard lock(g_mutex);
    g_state.orientation = orientation;
}

void Device::ClearOrientation()
{
    std::lock_guard lock(g_mutex);
    g_state.orientation.reset();
}

void Device::PressBack()
{
    // The engine turns a press into a frame's BackKeyDown once one was ever pressed.
    Engine::AddFrameStartHook(&Device::NewFrame);
    // Locked only after the hook call, so the engine is never entered with g_mutex held, which
    // NewFrame also needs.
    std::lock_guard lock(g_mutex);
    g_state.backPending = true;
}

bool Device::BackKeyDown()
{
    std::lock_guard lock(g_mutex);
    return g_state.backDown;
}

void Device::NewFrame()
{
    std::lock_guard lock(g_mutex);
    // Copy first, then clear; the other order would lose the press. A press during frame 1 reads
    // as down in frame 2 and is gone in frame 3, unless another came during frame 2.
    g_state.backDown = g_state.backPending;
    g_state.backPending = false;
}

// Only records the request, which stays set until ResetQuit or Reset.
void Device::RequestQuit()
{
    std::lock_guard lock(g_mutex);
    g_state.quitRequested = true;
}

bool Device::QuitRequested()
{
    std::lock_guard lock(g_mutex);
    return g_state.quitRequested;
}

void Device::ResetQuit()
{
    std::lock_guard lock(g_mutex);
    g_state.quitRequested = false;
}

void Device::Reset()
{
    std::lock_guard lock(g_mutex);
    // Also drops a pending back press and a quit request; the frame hook is not touched.
    g_state = DeviceState{};
}

} // namespace engine
