#pragma once
// What the game asks of the device: system language, screen and safe area, orientation,
// the back key and quit requests. The backend feeds it; tests set it directly and
// call Device::Reset() between cases.

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace engine {

// Order and values are fixed: saved settings and design data store them as numbers.
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
    Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified = 40, ChineseTraditional, Unknown,
};

const char* SystemLanguageName(SystemLanguage language);

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Device {
public:
    // The override if set, else the first non-empty of LC_ALL, LC_MESSAGES, LANG.
    static engine::SystemLanguage SystemLanguage();
    static void SetSystemLanguageOverride(std::optional<engine::SystemLanguage> language);
    // "cs_CZ.UTF-8" -> Czech. An unset locale, "C" and "POSIX" mean the system default,
    // English; a language the game has no value for is Unknown. Chinese is Simplified for
    // CN/SG/Hans, Traditional for TW/HK/MO/Hant, plain Chinese otherwise.
    static engine::SystemLanguage LanguageFromLocale(std::string_view locale);

    // Pixels; the backend sets the real size. Non-positive sizes are ignored.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Pixels, origin at the bottom left. The whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();

    // Landscape (left) when wider than tall, else portrait, unless set.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void ClearOrientation();

    // A press is pending until the next NewFrame, then BackKeyDown is true for that one
    // frame. Several presses before one frame count once.
    static void PressBack();
    static bool BackKeyDown();
    static void NewFrame(); // the engine calls this at the start of every frame, once a press was made

    static void RequestQuit();
    static bool QuitRequested();
    static void ResetQuit();

    // Everything back to the defaults above.
    static void Reset();
};

} // namespace engine
