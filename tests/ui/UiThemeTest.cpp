/*
 * Checks that the theme in the source tree loads without faults, and that a faulty theme reports
 * the field at fault while built-in values stand in. The fault cases take the shipped text and
 * damage one spot in it, so their search strings must match that text exactly and have to change
 * along with it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/ui/UiTheme.h"

namespace {

// A file that cannot be opened gives an empty string, which then shows up as a failed search in
// Edited.
std::string ShippedTheme()
{
    std::ifstream in(std::string(STORAGE_SOURCE_DIR) + "/data/" + UiTheme::File);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first occurrence of what by with.
std::string Edited(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    // Without this check a search string that no longer occurs would leave the theme intact, and
    // the case would fail later with a less helpful message.
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

TEST(UiTheme, ShippedThemeReadsWithEveryLook)
{
    std::vector<engine::DataError> errors;
    const UiTheme theme = UiTheme::Load(STORAGE_SOURCE_DIR "/data", &errors);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    // Panels and buttons are rounded and raised; the states can be told apart.
    EXPECT_GT(theme.Look(UiLook::PanelBody).box.cornerRadius, 0);
    EXPECT_GT(theme.Look(UiLook::PanelBody).box.shadowColor.a, 0);
    EXPECT_GT(theme.Look(UiLook::ButtonPrimary).box.borderWidth, 0);
    EXPECT_NE(theme.Look(UiLook::PanelBody).box.gradient, engine::BoxPaint::Direction::None);
    EXPECT_LT(theme.buttonStates.pressed.r, theme.buttonStates.normal.r);
    EXPECT_LT(theme.buttonStates.disabled.a, 1);
    EXPECT_NE(theme.Look(UiLook::SwitchOn).colour, theme.Look(UiLook::SwitchOff).colour);
}

TEST(UiTheme, FaultsNameTheirFieldAndTheBuiltInStyleStandsIn)
{
    engine::Log::SetQuiet(true);
    struct Case {
        const char* what;
        const char* with;
        const char* field;
    };
    // The rows cover a missing key, an unreadable colour, a refused number, a missing member and a
    // value of the wrong type.
    const Case cases[] = {
        {R"("Close":)", R"("Closed":)", "looks.Close"},
        {R"("colour": "#F7F0E1")", R"("colour": "not a colour")", "looks.PanelBody.colour"},
        {R"("heading": 64)", R"("heading": 2)", "type.heading"},
        {R"("shadow": {"offset": [0, -10],)", R"("shadow": {)", "shadow.offset"},
        {R"("shade": 0.92,)", R"("shade": "dark",)", "looks.PanelBody.shade"},
    };
    const UiTheme builtIn;
    for (const Case& c : cases) {
        std::vector<engine::DataError> errors;
        const UiTheme theme = UiTheme::FromText(UiTheme::File, Edited(ShippedTheme(), c.what, c.with), &errors);
        ASSERT_FALSE(errors.empty()) << c.field;
        EXPECT_EQ(errors.front().file, UiTheme::File);
        EXPECT_EQ(errors.front().field, c.field);
        // Compared in each case, also when the fault lies in another field.
        EXPECT_EQ(theme.Look(UiLook::PanelBody).colour, builtIn.Look(UiLook::PanelBody).colour) << c.field;
    }
    std::vector<engine::DataError> missing;
    const UiTheme fallback = UiTheme::Load("/nonexistent", &missing);
    // A missing folder counts as one error, not as one for each look.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(fallback.Look(UiLook::ButtonPrimary).colour, builtIn.Look(UiLook::ButtonPrimary).colour);
    engine::Log::SetQuiet(false);
}

} // namespace
