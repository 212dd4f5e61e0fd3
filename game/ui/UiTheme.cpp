/*
 * Builds the UiTheme from theme.json, or from a text in the same form, and falls back to the style
 * set in the constructor. Load and FromText both end in ReadOne, where a DataRegistry calls
 * UiTheme::Read and the result is used only if it read without errors. GameTheme reaches Load
 * through ThemeData, which keeps the errors for the cache's report. UiLook, kLookNames and the
 * looks array share one index, so a new surface has to take the same place in the enum and in the
 * names.
 */
#include "game/ui/UiTheme.h"

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/Resources.h"
#include "game/core/GameDataCache.h"

using engine::BoxPaint;
using engine::Color;
using engine::DataRange;
using engine::DataReader;

namespace {

// The names must stand in the order of UiLook: Card is 2 in the enum and "Card" is entry 2 here. A
// swapped pair still compiles but exchanges two looks, and a forgotten name leaves an empty key at
// the end.
constexpr std::array<std::string_view, static_cast<size_t>(UiLook::Count)> kLookNames = {
    "Dim",           "PanelBody",   "Card",         "Inset",         "Bubble",          "Seat",
    "Selection",     "Pill",        "BadgeMoney",   "BadgeDiamonds", "BadgeEnergy",     "BadgeLevel",
    "BarProgress",   "BarGoal",     "BarLevel",     "ButtonPrimary", "ButtonSecondary", "ButtonDanger",
    "ButtonSpecial", "ButtonWarm",  "ButtonQuiet",  "ButtonPlain",   "Close",           "SwitchOn",
    "SwitchOff",     "Facility",    "TitleSign"};

const engine::EnumNames<BoxPaint::Direction>& GradientNames()
{
    static const engine::EnumNames<BoxPaint::Direction> names = {{"none", BoxPaint::Direction::None},
                                                                 {"vertical", BoxPaint::Direction::Vertical},
                                                                 {"horizontal", BoxPaint::Direction::Horizontal}};
    return names;
}

// One shadow serves the whole theme; a look only says whether it casts it.
struct Shadow {
    engine::Vector2 offset{0, -10};
    float blur = 20;
    Color colour{0, 0, 0, 0.35f};
};

Shadow ReadShadow(DataReader& r)
{
    Shadow s;
    s.offset = r.Vec2("offset");
    s.blur = r.Float("blur", DataRange<float>(0, 200));
    s.colour = r.Colour("colour");
    return s;
}

UiLookStyle ReadLook(DataReader& r, const Shadow& shadow)
{
    UiLookStyle look;
    look.colour = r.Colour("colour");
    look.box.cornerRadius = r.OptionalFloat("radius", 0, DataRange<float>(0, 10000));
    // One grey factor stands for the second gradient colour, and 1 means no change.
    const float shade = r.OptionalFloat("shade", 1, DataRange<float>(0, 4));
    // An explicit gradient wins, even "none". Without one the shade decides: 0.8 gives a vertical
    // gradient with the tint (0.8, 0.8, 0.8), while 1, or no shade at all, gives a flat plate.
    look.box.gradient = r.Has("gradient") ? r.Enum("gradient", GradientNames())
                                          : (shade != 1 ? BoxPaint::Direction::Vertical : BoxPaint::Direction::None);
    look.box.gradientTint = Color(shade, shade, shade, 1);
    // The width is read only beside a border colour, so a borderWidth alone has no effect.
    if (r.Has("border")) {
        look.box.borderColor = r.Colour("border");
        look.box.borderWidth = r.Float("borderWidth", DataRange<float>(0, 100));
    }
    // Without this flag the box keeps the shadow values BoxStyle starts with.
    if (r.OptionalBool("shadow", false)) {
        look.box.shadowOffset = shadow.offset;
        look.box.shadowBlur = shadow.blur;
        look.box.shadowColor = shadow.colour;
    }
    return look;
}

// Only these three tints come from the file; whatever else a ColorBlock holds keeps its default.
engine::ColorBlock ReadStates(DataReader& r)
{
    engine::ColorBlock b;
    b.normal = r.Colour("normal");
    b.pressed = r.Colour("pressed");
    b.disabled = r.Colour("disabled");
    return b;
}

// The loaded theme and what went wrong reading it, for the per-folder cache.
struct ThemeData {
    UiTheme theme;
    std::vector<engine::DataError> errors;
    bool Load(const std::filesystem::path& dir)
    {
        // The theme can be used even when this returns false, because UiTheme::Load then hands
        // back the built-in style; the result only tells whether there is something to report.
        theme = UiTheme::Load(dir, &errors);
        return errors.empty();
    }
    std::string ErrorReport() const
    {
        std::string report = "Theme: " + std::to_string(errors.size()) + " errors";
        for (const auto& e : errors) report += "\n  " + e.ToString();
        return report;
    }
};

} // namespace

// Count is not a surface and must not be passed: it would index one past the last name.
std::string_view UiLookName(UiLook look) { return kLookNames[static_cast<size_t>(look)]; }

// The built-in style: flat plates in the game's colours, readable if plain.
UiTheme::UiTheme()
{
    // Sets colour and corner radius only, so the built-in plates keep BoxStyle's defaults for
    // gradient, border and shadow. Dim gives no radius and stays square, as it covers what lies
    // behind a panel.
    auto set = [this](UiLook look, Color c, float radius = 0) {
        looks[static_cast<size_t>(look)].colour = c;
        looks[static_cast<size_t>(look)].box.cornerRadius = radius;
    };
    set(UiLook::Dim, Color(0, 0, 0, 0.6f));
    set(UiLook::PanelBody, Color(0.95f, 0.93f, 0.88f, 1), 24);
    set(UiLook::Card, Color(1, 1, 1, 1), 16);
    set(UiLook::Inset, Color(0.15f, 0.15f, 0.15f, 1), 12);
    set(UiLook::Bubble, Color(0.97f, 0.95f, 0.90f, 1), 16);
    set(UiLook::Seat, Color(0.16f, 0.18f, 0.22f, 0.85f), 16);
    set(UiLook::Selection, Color(1.0f, 0.82f, 0.15f, 1), 16);
    set(UiLook::Pill, Color(0.10f, 0.11f, 0.13f, 0.85f), 40);
    set(UiLook::BadgeMoney, Color(0.85f, 0.65f, 0.10f, 1), 40);
    set(UiLook::BadgeDiamonds, Color(0.20f, 0.55f, 0.90f, 1), 40);
    set(UiLook::BadgeEnergy, Color(0.30f, 0.70f, 0.25f, 1), 40);
    set(UiLook::BadgeLevel, Color(0.55f, 0.30f, 0.75f, 1), 40);
    set(UiLook::BarProgress, Color(0.2f, 0.7f, 0.3f, 1), 12);
    set(UiLook::BarGoal, Color(0.2f, 0.5f, 0.9f, 1), 12);
    set(UiLook::BarLevel, Color(0.55f, 0.30f, 0.75f, 1), 12);
    set(UiLook::ButtonPrimary, Color(0.20f, 0.62f, 0.30f, 1), 24);
    set(UiLook::ButtonSecondary, Color(0.20f, 0.45f, 0.80f, 1), 24);
    set(UiLook::ButtonDanger, Color(0.78f, 0.25f, 0.22f, 1), 24);
    set(UiLook::ButtonSpecial, Color(0.50f, 0.30f, 0.75f, 1), 24);
    set(UiLook::ButtonWarm, Color(0.90f, 0.50f, 0.15f, 1), 24);
    set(UiLook::ButtonQuiet, Color(0.35f, 0.38f, 0.45f, 1), 24);
    set(UiLook::ButtonPlain, Color(0.85f, 0.82f, 0.75f, 1), 24);
    set(UiLook::Close, Color(0.8f, 0.2f, 0.2f, 1), 60);
    set(UiLook::SwitchOn, Color(0.27f, 0.67f, 0.35f, 1), 60);
    set(UiLook::SwitchOff, Color(0.59f, 0.59f, 0.59f, 1), 60);
    set(UiLook::Facility, Color(0.55f, 0.42f, 0.25f, 1), 16);
    set(UiLook::TitleSign, Color(0.48f, 0.18f, 0.13f, 1), 24);
    // The normal tint is left at ColorBlock's default; pressed darkens the button, and disabled
    // also makes it partly transparent.
    buttonStates.pressed = Color(0.72f, 0.72f, 0.72f, 1);
    buttonStates.disabled = Color(0.6f, 0.6f, 0.6f, 0.55f);
}

UiTheme UiTheme::Read(DataReader& r)
{
    // Starts from the built-in style, which the values read below then replace.
    UiTheme t;
    t.text = r.Object<UiTextColours>("text", [](DataReader& c) {
        UiTextColours k;
        k.ink = c.Colour("ink");
        k.onDark = c.Colour("onDark");
        k.accent = c.Colour("accent");
        k.title = c.Colour("title");
        return k;
    });
    t.type = r.Object<UiTypeSizes>("type", [](DataReader& c) {
        // One range holds for all five sizes, so a 4 or a 500 is out of bounds.
        const DataRange<float> size(8, 400);
        UiTypeSizes k;
        k.title = c.Float("title", size);
        k.heading = c.Float("heading", size);
        k.body = c.Float("body", size);
        k.button = c.Float("button", size);
        k.small = c.Float("small", size);
        return k;
    });
    t.scenery = r.Object<UiScenery>("scenery", [](DataReader& c) {
        UiScenery k;
        k.skyTop = c.Colour("skyTop");
        k.skyBottom = c.Colour("skyBottom");
        k.wall = c.Colour("wall");
        k.roof = c.Colour("roof");
        k.door = c.Colour("door");
        k.slat = c.Colour("slat");
        k.plate = c.Colour("plate");
        k.pavement = c.Colour("pavement");
        k.road = c.Colour("road");
        k.line = c.Colour("line");
        k.grass = c.Colour("grass");
        return k;
    });
    t.buttonStates = r.Object<engine::ColorBlock>("buttonStates", ReadStates);
    t.selectedBorder = r.Colour("selectedBorder");
    t.selectedBorderWidth = r.Float("selectedBorderWidth", DataRange<float>(0, 100));
    // Has to be read before the looks, since ReadLook copies these values into each look that asks
    // for a shadow.
    const Shadow shadow = r.Object<Shadow>("shadow", ReadShadow);
    using Looks = std::array<UiLookStyle, static_cast<size_t>(UiLook::Count)>;
    // Every look is fetched by its name and stored at its enum index: i = 2 asks for "Card" and
    // fills the slot that Look(UiLook::Card) returns.
    t.looks = r.Object<Looks>("looks", [&](DataReader& l) {
        Looks all{};
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = l.Object<UiLookStyle>(kLookNames[i], [&](DataReader& e) { return ReadLook(e, shadow); });
        return all;
    });
    return t;
}

namespace {
// One theme record from a file or a text; the built-in style, with the errors logged, when it is not usable.
UiTheme ReadOne(const std::string& fileName, const std::string* text, std::vector<engine::DataError>* errors)
{
    engine::DataRegistry registry;
    if (text)
        registry.LoadText<UiTheme>(fileName, *text, UiTheme::Read);
    else
        registry.LoadFile<UiTheme>(fileName, UiTheme::Read);
    registry.Finish();
    const auto all = registry.All<UiTheme>();
    // All or nothing: a file with one bad value is not used in part, and neither is a registry
    // holding no theme or more than one. The record is copied out, as the registry ends with this
    // function.
    if (registry.ok() && all.size() == 1) return *all.front();
    // Errors are added to the caller's list, not put in its place, and a caller that passes null
    // still gets the log line.
    if (errors) errors->insert(errors->end(), registry.errors().begin(), registry.errors().end());
    engine::Log::Error("Theme not usable, the built-in style is used: " + registry.ErrorReport());
    return UiTheme{};
}
} // namespace

UiTheme UiTheme::FromText(const std::string& fileName, const std::string& text, std::vector<engine::DataError>* errors)
{
    // Passing the text's address makes ReadOne parse it instead of opening a file; Load passes
    // null for the opposite.
    return ReadOne(fileName, &text, errors);
}

UiTheme UiTheme::Load(const std::filesystem::path& dataDir, std::vector<engine::DataError>* errors)
{
    // An empty folder, the default argument, means the engine's own data folder.
    const std::filesystem::path root = dataDir.empty() ? engine::Resources::DataDir() : dataDir;
    return ReadOne((root / File).string(), nullptr, errors);
}

// Hands out a reference into the cached ThemeData, not a copy.
const UiTheme& GameTheme() { return CachedGameData<ThemeData>().theme; }
