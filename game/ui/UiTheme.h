#pragma once
// The game's visual style (data/theme.json): the palette of texts, the type
// sizes, and one look per kind of surface (screens, panels, cards, buttons,
// badges, bars): its colour, gradient, corner radius, border and shadow,
// plus the tints that tell a pressed, a disabled and a selected control
// apart. Every builder takes its colours from here. A missing or malformed
// file is reported and the built-in style below stands in.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiImage.h"

// The surfaces the builders draw; the names are the keys of "looks".
enum class UiLook : int {
    Dim,            // behind an open panel
    PanelBody,      // a panel's own plate
    Card,           // a row or block inside a panel
    Inset,          // a sunk field: name entry, bar tracks
    Bubble,         // speech bubbles
    Seat,           // a bidder's place on the bidding screen
    Selection,      // the frame round what is chosen
    Pill,           // a counter's plate
    BadgeMoney,
    BadgeDiamonds,
    BadgeEnergy,
    BadgeLevel,
    BarProgress,    // filled part of a progress bar
    BarGoal,
    BarLevel,
    ButtonPrimary,  // go on: start, OK, bid
    ButtonSecondary,
    ButtonDanger,   // leave, pass, quit
    ButtonSpecial,  // power-ups
    ButtonWarm,
    ButtonQuiet,    // skip
    ButtonPlain,    // light entries of the options and language panels
    Close,
    SwitchOn,       // a switch's track, on and off
    SwitchOff,
    Facility,       // a building on the city map
    TitleSign,      // the sign the game's title is painted on
    Count
};

struct UiLookStyle {
    engine::Color colour = engine::Color::white();
    engine::BoxStyle box;
};

struct UiTextColours {
    engine::Color ink{0.16f, 0.13f, 0.11f, 1};       // on light plates
    engine::Color onDark{1, 1, 1, 1};                 // on buttons and dark plates
    engine::Color accent{1.0f, 0.84f, 0.25f, 1};     // hints and highlights
    engine::Color title{1.0f, 0.93f, 0.70f, 1};      // the menu's title
};

struct UiTypeSizes {
    float title = 104;
    float heading = 64;
    float body = 52;
    float button = 56;
    float small = 40;
};

// The painted world behind the menu and the city.
struct UiScenery {
    engine::Color skyTop{0.17f, 0.23f, 0.40f, 1};
    engine::Color skyBottom{0.91f, 0.65f, 0.42f, 1};
    engine::Color wall{0.73f, 0.65f, 0.55f, 1};
    engine::Color roof{0.36f, 0.27f, 0.21f, 1};
    engine::Color door{0.58f, 0.63f, 0.68f, 1};
    engine::Color slat{0.44f, 0.49f, 0.55f, 1};
    engine::Color plate{0.95f, 0.77f, 0.25f, 1};
    engine::Color pavement{0.55f, 0.54f, 0.52f, 1};
    engine::Color road{0.23f, 0.24f, 0.26f, 1};
    engine::Color line{0.93f, 0.90f, 0.80f, 1};
    engine::Color grass{0.36f, 0.55f, 0.29f, 1};
};

struct UiTheme {
    static constexpr const char* File = "theme.json";

    UiTextColours text;
    UiTypeSizes type;
    UiScenery scenery;
    engine::ColorBlock buttonStates;  // normal, pressed, disabled tints
    engine::Color selectedBorder{1.0f, 0.82f, 0.2f, 1};
    float selectedBorderWidth = 8;
    std::array<UiLookStyle, static_cast<size_t>(UiLook::Count)> looks{};

    UiTheme();
    const UiLookStyle& Look(UiLook look) const { return looks[static_cast<size_t>(look)]; }

    static UiTheme Read(engine::DataReader& r);
    static UiTheme FromText(const std::string& fileName, const std::string& text,
                            std::vector<engine::DataError>* errors = nullptr);
    static UiTheme Load(const std::filesystem::path& dataDir = {}, std::vector<engine::DataError>* errors = nullptr);
};

// The look names as the file writes them.
std::string_view UiLookName(UiLook look);
// The theme of the current data folder, read once per folder.
const UiTheme& GameTheme();
