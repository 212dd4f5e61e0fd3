/*
 * Checks the simulated device: system language, screen size, safe area, orientation, the back key
 * and the quit request. All of it is static state, so the fixture resets `Device` on both sides of
 * each test that changes it. Explicitly set values win over derived ones until they are cleared.
 * Back key presses are the exception to immediate effect: they wait for `NewFrame` to make them
 * visible.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;

namespace {

// Sets an environment variable for one scope, or removes it when `value` is null, and restores the
// earlier state at the end. Several guards on one name may be nested, because locals are destroyed
// in reverse order and each puts back what it found.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // An optional string tells a variable that was unset from one that was set but empty, and
        // owns its text after `setenv` changes the environment.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

class DeviceTest : public testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

} // namespace

// Saved settings hold these numbers; inserting or reordering a value would break them.
TEST(SystemLanguage, ValuesKeepTheirNumbers)
{
    // A name's position in this array is the number its language must have.
    const char* names[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
        "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian",
        "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
        "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
        "Unknown",
    };
    // Fails the build if a name is added or lost here, so the loop bound cannot drift from the
    // array.
    static_assert(std::size(names) == 43);
    for (int i = 0; i < 43; ++i) EXPECT_STREQ(SystemLanguageName(static_cast<SystemLanguage>(i)), names[i]) << i;
    static_assert(static_cast<int>(SystemLanguage::Czech) == 7);
    static_assert(static_cast<int>(SystemLanguage::Slovak) == 32);
    static_assert(static_cast<int>(SystemLanguage::Unknown) == 42);
}

TEST(SystemLanguage, LocaleNamesMapToLanguages)
{
    // The rows cover both separators, upper and lower case, and encoding or `@` suffixes that must
    // be skipped. Older or regional codes share a language, such as `iw` for Hebrew and `hr` and
    // `sr` for SerboCroatian. Chinese also needs the region or script: `zh_TW` is Traditional,
    // `zh-Hans` Simplified and bare `zh` neither. The C and POSIX locales and an empty name mean
    // English, while a code that is not recognised, even `eng`, is Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"cs_CZ.UTF-8", SystemLanguage::Czech},
        {"sk", SystemLanguage::Slovak},
        {"en_US", SystemLanguage::English},
        {"de_AT.ISO-8859-1@euro", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"NB_no", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"hr_HR.UTF-8", SystemLanguage::SerboCroatian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"ga_IE", SystemLanguage::Unknown},
        {"eng", SystemLanguage::Unknown},
        {"x", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Device::LanguageFromLocale(locale), language) << '"' << locale << '"';
}

TEST_F(DeviceTest, LanguageComesFromTheFirstSetLocaleVariable)
{
    // All three variables are removed first, so the settings of the machine running the test
    // cannot leak in.
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv messages("LC_MESSAGES", nullptr);
    const ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::English);
    {
        const ScopedEnv l("LANG", "fr_FR.UTF-8");
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::French);
        // `LANG` is still set to French here, so this shows `LC_MESSAGES` going before it.
        const ScopedEnv m("LC_MESSAGES", "ja_JP.UTF-8");
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Japanese);
        // A variable that is set but empty counts as not set, so the search moves on to
        // `LC_MESSAGES`.
        const ScopedEnv emptyAll("LC_ALL", "");
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Japanese);
        const ScopedEnv a("LC_ALL", "pl_PL");
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Polish);

        Device::SetSystemLanguageOverride(SystemLanguage::Thai);
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Thai);
        // Clearing the override uncovers the environment again, which is read anew at each call.
        Device::SetSystemLanguageOverride(std::nullopt);
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Polish);
    }
}

TEST_F(DeviceTest, SafeAreaAndOrientationFollowTheScreenUntilSet)
{
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);

    Device::SetScreenSize(2400, 1080);
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 2400, 1080));
    // With no orientation set, a screen wider than it is high is taken as `LandscapeLeft`.
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::LandscapeLeft);
    Device::SetScreenSize(0, 500); // ignored
    EXPECT_EQ(Device::ScreenWidth(), 2400);

    // 90 px are cut on each side: 2400 - 90 - 90 = 2220.
    Device::SetSafeArea(Rect(90, 0, 2220, 1080)); // a notch on each side
    Device::SetOrientation(ScreenOrientation::LandscapeRight);
    // The screen is now upright, yet the area and orientation set above stay as they are. They are
    // not adjusted or checked against the new size.
    Device::SetScreenSize(1080, 2400);
    EXPECT_EQ(Device::SafeArea(), Rect(90, 0, 2220, 1080));
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::LandscapeRight);

    Device::ClearSafeArea();
    Device::ClearOrientation();
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 1080, 2400));
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(DeviceTest, BackKeyIsDownForExactlyTheNextFrame)
{
    Device::NewFrame();
    EXPECT_FALSE(Device::BackKeyDown());

    Device::PressBack();
    EXPECT_FALSE(Device::BackKeyDown()); // pending until the frame starts
    Device::PressBack();                 // a second press before the frame counts once
    Device::NewFrame();
    EXPECT_TRUE(Device::BackKeyDown());
    EXPECT_TRUE(Device::BackKeyDown()); // reading does not consume it
    // The key lasts one frame: starting another one without a new press clears it.
    Device::NewFrame();
    EXPECT_FALSE(Device::BackKeyDown());

    Device::NewFrame();
    Device::PressBack(); // during a frame: shows in the next one
    EXPECT_FALSE(Device::BackKeyDown());
    Device::NewFrame();
    EXPECT_TRUE(Device::BackKeyDown());
}

TEST_F(DeviceTest, QuitRequestStaysUntilReset)
{
    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    // Unlike the back key, the quit request is not cleared by a new frame.
    Device::NewFrame();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ResetQuit();
    EXPECT_FALSE(Device::QuitRequested());
}

TEST_F(DeviceTest, ResetRestoresEveryDefault)
{
    Device::SetScreenSize(640, 480);
    Device::SetSafeArea(Rect(1, 2, 3, 4));
    Device::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    Device::SetSystemLanguageOverride(SystemLanguage::Korean);
    // One press is made current by the frame and a second is left pending, so `Reset` has both
    // states to clear.
    Device::PressBack();
    Device::NewFrame();
    Device::PressBack();
    Device::RequestQuit();

    Device::Reset();
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(Device::BackKeyDown());
    Device::NewFrame();
    EXPECT_FALSE(Device::BackKeyDown()); // the pending press went too
    EXPECT_FALSE(Device::QuitRequested());
    {
        const ScopedEnv all("LC_ALL", "ko_KR");
        Device::Reset();
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Korean);
        // Korean alone would prove little, since the old override was Korean too. Changing the
        // variable and getting English shows that the environment decides.
        const ScopedEnv other("LC_ALL", "en_GB");
        EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::English); // no override left
    }
}
