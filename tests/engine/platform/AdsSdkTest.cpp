#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/AdsSdk.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Seconds per frame. The fixture's delays are multiples of it, so 0.5 s of initialising is exactly
// 5 frames.
constexpr double kDt = 0.1;

// Records every report as "Kind placement/result @frame".
struct Recorder : AdsListener {
    // Runs parallel to frames: entry i was reported on frame frames[i]. Add fills both, and
    // whoever clears one must clear the other.
    std::vector<std::string> events;
    std::vector<int64_t> frames;
    void Add(std::string e)
    {
        events.push_back(std::move(e));
        frames.push_back(Time::frameCount());
    }
    void OnAdsReady(const std::string& p) override { Add("Ready " + p); }
    // The message is dropped, so expectations don't depend on its wording.
    void OnAdsDidError(const std::string&) override { Add("Error"); }
    void OnAdsDidStart(const std::string& p) override { Add("Start " + p); }
    void OnAdsDidFinish(const std::string& p, ShowResult r) override
    {
        // Indexed by the numeric value of the result, so this order has to follow the enum: 0
        // Failed, 1 Skipped, 2 Finished.
        const char* names[] = {"Failed", "Skipped", "Finished"};
        Add("Finish " + p + " " + names[static_cast<int>(r)]);
    }
};

class AdsSdkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The SDK's state is static and would carry over from an earlier test, or from an earlier
        // round of a test that calls SetUp itself.
        AdsSdk::Reset();
        AdsSettings s;
        s.initializeSeconds = 0.5;
        s.readySeconds = 1.0;
        s.showSeconds = 3.0;
        s.skipSeconds = 1.0;
        AdsSdk::SetSettings(s);
        // The SDK is given the recorder's address. The Reset in TearDown runs before the fixture's
        // members are destroyed.
        AdsSdk::AddListener(&recorder);
        AdsSdk::DeclarePlacement("Rewarded");
    }
    void TearDown() override { AdsSdk::Reset(); }

    // Steps until the placement is ready (at most 5 s).
    void InitializeAndWaitReady()
    {
        AdsSdk::Initialize("1234", true);
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(engine.StepUntil([] { return AdsSdk::IsReady("Rewarded"); }, 50, kDt));
        engine.Step(kDt);  // the ready report
        // Afterwards the recorder holds nothing but what the test's own calls cause.
        recorder.events.clear();
        recorder.frames.clear();
    }

    Engine engine;
    Recorder recorder;
};

TEST_F(AdsSdkTest, PlacementsBecomeReadyAShortTimeAfterInitialising)
{
    EXPECT_FALSE(AdsSdk::IsReady("Rewarded"));
    AdsSdk::Initialize("1234", true);
    EXPECT_FALSE(AdsSdk::isInitialized());
    EXPECT_EQ(AdsSdk::gameId(), "1234");
    EXPECT_TRUE(AdsSdk::testMode());
    // 5 frames of 0.1 s reach initializeSeconds; the placement's own readySeconds only start to
    // count from there.
    engine.StepFrames(5, kDt);
    EXPECT_TRUE(AdsSdk::isInitialized());
    EXPECT_FALSE(AdsSdk::IsReady("Rewarded"));
    engine.StepFrames(10, kDt);  // 1.5 s in all
    EXPECT_TRUE(AdsSdk::IsReady("Rewarded"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Ready Rewarded"}));
}

TEST_F(AdsSdkTest, ShowReportsInOrderForEachScriptedAnswer)
{
    struct Case {
        // The scripted answer decides both the reports and the delay: Finished runs the full
        // showSeconds, Skipped ends at skipSeconds, and Failed is reported on the next frame, 0.1
        // s later.
        AdsAnswer answer;
        std::vector<std::string> events;
        double secondsToFinish;  // real time from Show to the finish report
    };
    const Case cases[] = {
        {AdsAnswer::Finished, {"Start Rewarded", "Finish Rewarded Finished"}, 3.0},
        {AdsAnswer::Skipped, {"Start Rewarded", "Finish Rewarded Skipped"}, 1.0},
        {AdsAnswer::Failed, {"Error", "Finish Rewarded Failed"}, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each case starts from a fresh SDK, so a placement's script or wait from the previous
        // case can't leak in. The recorder is emptied by the helper below.
        SetUp();
        InitializeAndWaitReady();
        AdsSdk::SetAnswer("Rewarded", c.answer);
        const double shownAt = Time::unscaledTimeAsDouble();
        const int64_t shownFrame = Time::frameCount();
        AdsSdk::Show("Rewarded");
        EXPECT_TRUE(recorder.events.empty());  // nothing is reported inside Show
        EXPECT_FALSE(AdsSdk::IsReady("Rewarded"));
        engine.StepUntil([&] { return recorder.events.size() >= 2; }, 100, kDt);
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_GT(recorder.frames.front(), shownFrame);
        // The tolerance absorbs the rounding of adding 0.1 up to thirty times.
        EXPECT_NEAR(Time::unscaledTimeAsDouble() - shownAt, c.secondsToFinish, 1e-6);
        EXPECT_FALSE(AdsSdk::isShowing());
        // The placement is ready again a little later.
        EXPECT_TRUE(engine.StepUntil([] { return AdsSdk::IsReady("Rewarded"); }, 20, kDt));
        engine.Step(kDt);
        EXPECT_EQ(recorder.events.back(), "Ready Rewarded");
        TearDown();
    }
}

TEST_F(AdsSdkTest, NeverReadyPlacementFailsItsShow)
{
    AdsSdk::SetAnswer("Interstitial", AdsAnswer::NeverReady);
    InitializeAndWaitReady();
    // Another 3 s, three times readySeconds, so a placement that was merely slow would have become
    // ready by now.
    engine.StepFrames(30, kDt);
    EXPECT_FALSE(AdsSdk::IsReady("Interstitial"));
    AdsSdk::Show("Interstitial");
    engine.Step(kDt);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Error", "Finish Interstitial Failed"}));
    EXPECT_FALSE(AdsSdk::isShowing());
}

TEST_F(AdsSdkTest, QueuedAnswerCountsForTheNextShowOnly)
{
    InitializeAndWaitReady();
    AdsSdk::QueueAnswer("Rewarded", AdsAnswer::Skipped);
    AdsSdk::Show("Rewarded");
    // Show marks the placement not ready, so the second show has to wait for the end of the first
    // and then for readiness.
    engine.StepUntil([] { return !AdsSdk::isShowing(); }, 100, kDt);
    engine.StepUntil([] { return AdsSdk::IsReady("Rewarded"); }, 100, kDt);
    AdsSdk::Show("Rewarded");
    engine.StepUntil([] { return !AdsSdk::isShowing(); }, 100, kDt);
    std::vector<std::string> finishes;
    // Start and ready reports are left out; only the two results matter. The second is Finished
    // because the queued answer was used up.
    for (auto& e : recorder.events)
        if (e.rfind("Finish", 0) == 0) finishes.push_back(e);
    EXPECT_EQ(finishes, (std::vector<std::string>{"Finish Rewarded Skipped", "Finish Rewarded Finished"}));
}

TEST_F(AdsSdkTest, PlaceholderCoversTheScreenWithACountdownInRealTime)
{
    InitializeAndWaitReady();
    TimeHold hold = Time::Hold();  // the game is paused; the ad still runs out
    Image frame(60, 100, Color32(200, 200, 200, 255));
    Screen::RunOverlayPasses(frame);
    EXPECT_EQ(frame.Get(1, 1), Color32(200, 200, 200, 255));

    AdsSdk::Show("Rewarded");
    EXPECT_TRUE(AdsSdk::isShowing());
    EXPECT_EQ(AdsSdk::countdown(), 3);
    // 1.1 s leave 1.9 s, which the countdown rounds up to 2. Ten frames would land on the boundary
    // at 2.0, where rounding could go either way.
    engine.StepFrames(11, kDt);
    EXPECT_EQ(AdsSdk::countdown(), 2);
    Screen::RunOverlayPasses(frame);
    EXPECT_LT(frame.Get(1, 1).r, 40);  // darkened
    int bright = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.Get(x, y).r > 150) ++bright;
    EXPECT_GT(bright, 0);  // the "AD" and the digits

    engine.StepUntil([] { return !AdsSdk::isShowing(); }, 100, kDt);
    // The passes draw into the image they are given, so the darkened frame can't show that the
    // overlay is gone.
    Image after(60, 100, Color32(200, 200, 200, 255));
    Screen::RunOverlayPasses(after);
    EXPECT_EQ(after.Get(1, 1), Color32(200, 200, 200, 255));
}

TEST_F(AdsSdkTest, BannerShowsAndHides)
{
    InitializeAndWaitReady();
    AdsSdk::ShowBanner("Banner");
    EXPECT_TRUE(AdsSdk::isBannerVisible());
    Image frame(60, 120, Color32(200, 200, 200, 255));
    Screen::RunOverlayPasses(frame);
    EXPECT_EQ(frame.Get(1, 1), Color32(200, 200, 200, 255));  // the top stays visible
    // Row 119 is the last of 120, as y counts downwards from the top.
    EXPECT_LT(frame.Get(1, 119).r, 100);                       // a strip at the bottom
    AdsSdk::HideBanner();
    EXPECT_FALSE(AdsSdk::isBannerVisible());
}

TEST_F(AdsSdkTest, FailingInitialisationReportsAnErrorAndNothingBecomesReady)
{
    // Starts from the current settings to keep the short delays of SetUp.
    AdsSettings s = AdsSdk::settings();
    s.initializeFails = true;
    AdsSdk::SetSettings(s);
    AdsSdk::Initialize("1234", false);
    // 4 s, well past the 1.5 s that initialising and getting ready take when they succeed.
    engine.StepFrames(40, kDt);
    EXPECT_FALSE(AdsSdk::isInitialized());
    EXPECT_FALSE(AdsSdk::IsReady("Rewarded"));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Error"}));
}

TEST_F(AdsSdkTest, RemovedListenerHearsNothingMore)
{
    Recorder other;
    AdsSdk::AddListener(&other);
    AdsSdk::RemoveListener(&recorder);
    AdsSdk::Initialize("1234", true);
    engine.StepFrames(20, kDt);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(other.events, (std::vector<std::string>{"Ready Rewarded"}));
    // This recorder is a local and dies before TearDown resets the SDK, so its pointer has to be
    // taken out here.
    AdsSdk::RemoveListener(&other);
}

} // namespace
