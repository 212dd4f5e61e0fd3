/*
 * Feeds argument lists to AppOptions::Parse and checks the options or the error that comes back.
 * Parse has two forms, one for bare arguments and one for argc and argv, and returns an empty
 * result with a message when it refuses. The same argv also serves as the list of options that the
 * usage text has to explain.
 */
#include <gtest/gtest.h>

#include "engine/backend/AppOptions.h"

using namespace engine;

TEST(AppOptionsTest, ParsesEveryOptionAndKeepsPortraitDefaults)
{
    std::string error;
    auto d = AppOptions::Parse(std::vector<std::string>{}, &error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->headless);
    EXPECT_EQ(d->width, 540);
    EXPECT_EQ(d->height, 960);
    EXPECT_EQ(d->frames, -1);

    const char* argv[] = {"game", "--headless", "--frames", "120", "--window", "320x480", "--script", "run.txt",
                          "--screenshot-dir", "shots", "--screenshot-every", "30", "--data-dir", "/tmp/store",
                          "--seed", "-7", "--fixed-step", "--check-layout"};
    // This form skips argv[0]. The bare list form would refuse a stray word such as the program
    // name.
    auto o = AppOptions::Parse(static_cast<int>(std::size(argv)), argv, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->width, 320);
    EXPECT_EQ(o->height, 480);
    EXPECT_EQ(o->scriptPath, "run.txt");
    EXPECT_EQ(o->screenshotDir, "shots");
    EXPECT_EQ(o->screenshotEvery, 30);
    EXPECT_EQ(o->dataDir, "/tmp/store");
    EXPECT_EQ(o->seed, -7);
    EXPECT_TRUE(o->fixedStep);
    EXPECT_TRUE(o->checkLayout);
    // The seed is optional rather than a number with a special default, because negative seeds
    // such as -7 are valid input.
    EXPECT_FALSE(d->seed);

    // --help tells every option the parser takes, each on a line of its own that says what it does.
    const std::string usage = AppOptions::Usage();
    for (const char* a : argv)
        if (std::string(a).rfind("--", 0) == 0) {
            // The newline and indent in the search match an option where its own line begins, not
            // where another option's text mentions it.
            const size_t at = usage.find("\n  " + std::string(a));
            ASSERT_NE(at, std::string::npos) << a;
            const size_t end = usage.find('\n', at + 1);
            // The length counts the newline and two spaces, so more than 17 characters must follow
            // the name.
            EXPECT_GT(end - at, std::string(a).size() + 20) << a << " has no words of its own";
        }
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

TEST(AppOptionsTest, RefusesMalformedOptions)
{
    // Covers missing values, words and fractions where whole numbers are needed, values out of
    // range, trailing characters and unknown arguments. The -1 that means no frame limit as a
    // default is refused when typed.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},          {"--frames", "ten"},      {"--frames", "-1"},       {"--window", "540"},
        {"--window", "0x10"},  {"--window", "540x960x"}, {"--screenshot-every", "0"}, {"--script"},
        {"--data-dir", ""},    {"--fullscreen"},         {"extra"},                {"--seed"},
        {"--seed", "1.5"},
    };
    for (const auto& args : cases) {
        // A fresh string for each case, so a message left from an earlier one cannot pass the
        // check.
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
