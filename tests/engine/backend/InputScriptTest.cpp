#include <gtest/gtest.h>

#include "engine/backend/InputScript.h"
#include "engine/core/Input.h"

using namespace engine;

TEST(InputScriptTest, ParsesEveryStepKind)
{
    const char* text =
        "# a short run\n"
        "wait-frames 3\n"
        "tap 270 480.5   # the play button\n"
        "tap-object Button Play\n"
        "wait-seconds 0.5\n"
        "back\n"
        "\n"
        "screenshot menu after back\n"
        "type  Anna Marie  \n"
        "quit\n";
    std::vector<std::string> errors;
    auto s = InputScript::Parse(text, "run.txt", &errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors[0]);
    const auto& st = s->steps();
    ASSERT_EQ(st.size(), 8u);
    EXPECT_EQ(st[0].kind, ScriptStep::Kind::WaitFrames);
    EXPECT_EQ(st[0].frames, 3);
    EXPECT_EQ(st[1].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(st[1].position, Vector2(270, 480.5f));
    EXPECT_EQ(st[1].line, 3);
    EXPECT_EQ(st[2].name, "Button Play");
    EXPECT_DOUBLE_EQ(st[3].seconds, 0.5);
    EXPECT_EQ(st[4].kind, ScriptStep::Kind::Back);
    EXPECT_EQ(st[5].name, "menu after back");
    EXPECT_EQ(st[6].kind, ScriptStep::Kind::Type);
    EXPECT_EQ(st[6].name, "Anna Marie");
    EXPECT_EQ(st[7].kind, ScriptStep::Kind::Quit);
}

TEST(InputScriptTest, ReportsEveryMalformedLineWithItsNumber)
{
    const char* text =
        "tap 10\n"              // 1
        "wait-frames 2.5\n"     // 2
        "wait-frames -1\n"      // 3
        "wait-seconds soon\n"   // 4
        "tap-object\n"          // 5
        "jump 3\n"              // 6
        "back now\n"            // 7
        "tap 1 2 3\n"           // 8
        "type   \n"             // 9
        "wait-frames 4\n";      // 10 is fine
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(text, "bad.txt", &errors));
    ASSERT_EQ(errors.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(errors[i].rfind("bad.txt:" + std::to_string(i + 1) + ": ", 0), 0u) << errors[i];
    EXPECT_NE(errors[5].find("unknown step 'jump'"), std::string::npos);
}

TEST(InputScriptTest, PlayerSpendsFramesAsTheStepsSay)
{
    Input::Reset();
    std::vector<std::string> errors;
    auto s = InputScript::Parse(
        "tap 5 6\nwait-frames 2\nscreenshot a\nwait-seconds 0.05\nback\ntap-object X\ntype Bo\ntype Al\n", "p", &errors);
    ASSERT_TRUE(s);
    std::vector<std::string> log;
    int frame = 0;
    ScriptPlayer::Hooks hooks;
    hooks.screenshot = [&](const std::string& n) { log.push_back(std::to_string(frame) + " shot " + n); return true; };
    hooks.back = [&] { log.push_back(std::to_string(frame) + " back"); };
    hooks.tapObject = [&](const std::string& n) { log.push_back(std::to_string(frame) + " tap " + n); return false; };
    hooks.typeText = [&](const std::string& t) { log.push_back(std::to_string(frame) + " type " + t); return t == "Bo"; };
    ScriptPlayer player(std::move(*s), hooks);
    while (!player.finished() && frame < 100) {
        player.BeforeFrame();
        Input::NewFrame();
        for (const auto& e : Input::Events())
            log.push_back(std::to_string(frame) + (e.phase == PointerPhase::Down ? " down " : " up ") +
                          std::to_string(static_cast<int>(e.position.x)));
        player.AfterFrame(1.0 / 60);
        ++frame;
    }
    // Frame 0 press, 1 release, 2-3 wait, then the screenshot; 0.05 s = 3 frames (4-6), back at 7, tap-object at 8,
    // a frame for each text typed; the second finds nothing to type into.
    EXPECT_EQ(log, (std::vector<std::string>{"0 down 5", "1 up 5", "4 shot a", "7 back", "8 tap X", "9 type Bo",
                                             "10 type Al"}));
    EXPECT_EQ(player.failures(), 2);
    EXPECT_EQ(frame, 11);
    Input::Reset();
}

namespace {

// Runs the script at 10 frames a second; the object "Panel" appears at appearsAt. Frames the
// player says no screenshot can look at are not drawn, as in a headless run.
struct WaitRun {
    std::vector<std::string> log;
    int failures = 0;
    int frames = 0;
    std::vector<int> drawn;
    std::vector<int> shotsOfUndrawnFrames;  // screenshots that would show a stale picture
};

WaitRun RunWaitObject(const std::string& text, int appearsAt)
{
    std::vector<std::string> errors;
    auto s = engine::InputScript::Parse(text, "w", &errors);
    WaitRun run;
    if (!s) return run;
    int frame = 0;
    engine::ScriptPlayer::Hooks hooks;
    hooks.findObject = [&](const std::string& n) { return n == "Panel" && frame >= appearsAt; };
    hooks.screenshot = [&](const std::string& n) {
        run.log.push_back(std::to_string(frame) + " shot " + n);
        if (frame > 0 && (run.drawn.empty() || run.drawn.back() != frame - 1)) run.shotsOfUndrawnFrames.push_back(frame);
        return true;
    };
    hooks.tapObject = [](const std::string&) { return true; };
    engine::ScriptPlayer player(std::move(*s), hooks);
    while (!player.finished() && frame < 200) {
        player.BeforeFrame();
        if (player.finished()) break;
        if (player.MayLookAtFrame(0.1)) run.drawn.push_back(frame);
        player.AfterFrame(0.1);
        ++frame;
    }
    run.failures = player.failures();
    run.frames = frame;
    return run;
}

} // namespace

TEST(InputScriptTest, WaitObjectGoesOnWhenTheObjectIsThereAndFailsAfterItsLimit)
{
    struct Case {
        int appearsAt;
        std::vector<std::string> log;
        int failures;
    };
    const Case cases[] = {
        {0, {"0 shot s"}, 0},    // already there: no frame spent
        {7, {"7 shot s"}, 0},    // the step after it runs on the frame the object is found
        {50, {"20 shot s"}, 1},  // 2 s limit at 0.1 s a frame, then the script goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appearsAt);
        WaitRun run = RunWaitObject("wait-object 2 Panel\nscreenshot s\n", c.appearsAt);
        EXPECT_EQ(run.log, c.log);
        EXPECT_EQ(run.failures, c.failures);
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::InputScript::Parse("wait-object Panel\nwait-object 0 Panel\nwait-object 3\n", "bad", &errors));
    EXPECT_EQ(errors.size(), 3u);
}

TEST(InputScriptTest, RepeatRunsItsRoundsAndStopsOnceTheUntilObjectIsThere)
{
    // 10 frames a second; "Panel" appears at frame 5. Each round taps when there and waits 0.2 s.
    struct Case {
        std::string text;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"repeat 2\nscreenshot a\nrepeat 2\nscreenshot b\nend\nend\nscreenshot c\n",
         {"0 shot a", "0 shot b", "0 shot b", "0 shot a", "0 shot b", "0 shot b", "0 shot c"}},
        {"repeat 0\nscreenshot a\nend\nscreenshot c\n", {"0 shot c"}},
        {"repeat 100 until Panel\nscreenshot r\nwait-seconds 0.2\nend\nscreenshot c\n",
         {"0 shot r", "2 shot r", "4 shot r", "6 shot c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WaitRun run = RunWaitObject(c.text, 5);
        EXPECT_EQ(run.log, c.log);
        EXPECT_EQ(run.failures, 0);
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::InputScript::Parse("repeat 2\nend\nend\nrepeat x\nrepeat 1 while A\nrepeat 3\n", "bad", &errors));
    EXPECT_EQ(errors.size(), 4u);  // the stray end, two bad repeats, the unclosed repeat
}

// A long run is mostly waiting: only a frame some screenshot may show is drawn, whichever way
// the waits, taps and repeats after it go.
TEST(InputScriptTest, OnlyFramesAScreenshotMayShowAreDrawn)
{
    struct Case {
        std::string text;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"wait-frames 4\nscreenshot a\nwait-frames 3\n", {3}},
        {"wait-seconds 0.5\nscreenshot a\n", {4}},
        {"wait-seconds 0.5\ntap-object Panel\nwait-seconds 0.3\n", {}},
        // A wait for an object may end on any frame, but only a screenshot after it looks.
        {"wait-object 10 Panel\nwait-seconds 0.2\nscreenshot a\n", {7}},
        {"wait-object 10 Panel\nscreenshot a\n", {0, 1, 2, 3, 4, 5}},
        {"wait-object 10 Panel\ntap-object-if Panel\nwait-seconds 0.3\nscreenshot a\n", {9}},
        // The tap frame and its release frame show nothing before the screenshot that follows.
        {"tap 1 2\nscreenshot a\n", {1}},
        {"tap-object Panel\nscreenshot a\n", {0}},
        // Either side of a repeat: another round, or the steps after it.
        {"repeat 3\nwait-seconds 0.2\nend\nscreenshot a\n", {1, 3, 5}},
        {"repeat 3\nwait-seconds 0.2\ntap-object Panel\nend\nwait-seconds 0.1\n", {}},
        {"repeat 3 until Panel\nwait-seconds 0.3\nscreenshot r\nend\n", {2, 5}},
        {"wait-frames 2\nrepeat 2\ntap-object-if Gone\nend\nscreenshot a\n", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WaitRun run = RunWaitObject(c.text, 6);
        EXPECT_EQ(run.drawn, c.drawn);
        EXPECT_EQ(run.shotsOfUndrawnFrames, std::vector<int>{});
        EXPECT_EQ(run.failures, 0);
    }
}

TEST(InputScriptTest, TapObjectIfTapsOnlyWhatIsThere)
{
    std::vector<std::string> errors;
    auto s = engine::InputScript::Parse("tap-object-if Gone\ntap-object-if Panel\n", "t", &errors);
    ASSERT_TRUE(s);
    std::vector<std::string> taps;
    engine::ScriptPlayer::Hooks hooks;
    hooks.findObject = [](const std::string& n) { return n == "Panel"; };
    hooks.tapObject = [&](const std::string& n) { taps.push_back(n); return true; };
    engine::ScriptPlayer player(std::move(*s), hooks);
    for (int frame = 0; frame < 5 && !player.finished(); ++frame) {
        player.BeforeFrame();
        player.AfterFrame(0.1);
    }
    EXPECT_EQ(taps, std::vector<std::string>{"Panel"});
    EXPECT_EQ(player.failures(), 0);
}

TEST(InputScriptTest, RoundsWithoutAWaitSpreadOverFramesWithinTheStepBudget)
{
    struct Case {
        std::string text;
        int frames;       // frames run at most
        bool finishes;
        int shots;        // taken in all, when it finishes
    };
    const Case cases[] = {
        {"repeat 1000000000\nrepeat 1000000000\nscreenshot s\nend\nend\nquit\n", 5, false, 0},
        {"repeat 2500\nscreenshot s\nend\nquit\n", 100, true, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        auto s = engine::InputScript::Parse(c.text, "b", &errors);
        ASSERT_TRUE(s);
        int shots = 0, frames = 0;
        engine::ScriptPlayer::Hooks hooks;
        hooks.screenshot = [&](const std::string&) { return ++shots > 0; };
        engine::ScriptPlayer player(std::move(*s), hooks);
        for (; frames < c.frames && !player.finished(); ++frames) {
            const int before = shots;
            player.BeforeFrame();
            EXPECT_LE(shots - before, engine::ScriptPlayer::StepsPerFrame) << "frame " << frames;
            player.AfterFrame(0.1);
        }
        EXPECT_EQ(player.finished(), c.finishes);
        EXPECT_GT(shots, frames) << "every frame goes on with the rounds";
        if (c.finishes) {
            EXPECT_EQ(shots, c.shots);
            EXPECT_TRUE(player.quitRequested());
            EXPECT_GT(frames, 1);
        }
    }
}
