/*
 * Tests how a clip plays on a game object by stepping the engine in quarter-second frames and
 * reading x after them. The fixture supplies the object that moves and a host component whose
 * routines drive the play. Play collects x from the start of a routine to its end. Times and
 * positions are binary fractions, so most samples can be compared exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/AnimateGameObject.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it is there because routines are started on a component.
struct Host : Component {};

// A one-second clip moving x from 0 to 2.
AnimationClipPtr Slide()
{
    auto clip = std::make_shared<AnimationClip>("Slide");
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetLength(1);
    return clip;
}

class AnimateGameObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Step(0.25);
        go = GameObject::Create("Door");
        host = go->AddComponent<Host>();
    }
    float X() const { return go->transform()->localPosition().x; }
    // x after each frame until the routine ends.
    std::vector<float> Play(const RoutineHandle& h)
    {
        // The first entry is x straight after StartRoutine, which already runs the routine up to
        // its first wait. The list is therefore one longer than the number of frames stepped. The
        // loop has no frame limit, so it needs a play that ends by itself.
        std::vector<float> xs{X()};
        while (h.IsRunning()) {
            engine.Step(0.25);
            xs.push_back(X());
        }
        return xs;
    }
    Engine engine;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

} // namespace

TEST_F(AnimateGameObjectTest, StretchesTheClipOverInTimeAndRunsTheEndActionAfterTheFinalSample)
{
    auto anim = AnimateGameobjectExtensions::AnimateWithAnimCLip(go, 0.5f, Slide());
    std::vector<float> atEnd;
    anim->AddEndAction([&] { atEnd.push_back(X()); });
    const std::vector<float> xs = Play(host->StartRoutine(anim->Run()));
    // The one-second clip is squeezed into half a second: x is 0, 1 and 2 at 0, 0.25 and 0.5 s.
    // The final sample repeats 2 at 0.75 s, and the routine ends one frame later.
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 2, 2}));
    EXPECT_EQ(atEnd, std::vector<float>{2});
    EXPECT_FLOAT_EQ(anim->PlaybackProgress->animTimeNormalized, 1.0f);  // seconds of the clip
    EXPECT_EQ(anim->PlaybackProgress->name, "Slide");
}

TEST_F(AnimateGameObjectTest, LoopCountsChooseWhereThePlayEnds)
{
    struct Case {
        LoopType type;
        int count;
        std::vector<float> xs;
    };
    // Each direction of a PingPong counts as one pass, so 2 goes up to 2 and back to 0, while 1
    // stops at the far end. Repeat jumps back to the start when a pass is over, so x reads 0 at
    // 0.5 s instead of 2, and its last sample is 0 as well.
    const Case cases[] = {
        {LoopType::PingPong, 2, {0, 1, 2, 1, 0, 0, 0}},
        {LoopType::Repeat, 2, {0, 1, 0, 1, 0, 0, 0}},
        {LoopType::PingPong, 1, {0, 1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        // The cases share one object, so the place left by the last case is cleared first.
        go->transform()->SetLocalPosition({});
        auto anim = AnimateGameobjectExtensions::AnimateWithAnimCLip(go, 0.5f, Slide());
        anim->Looping(c.type, c.count);
        EXPECT_EQ(Play(host->StartRoutine(anim->Run())), c.xs) << static_cast<int>(c.type) << " " << c.count;
    }
}

TEST_F(AnimateGameObjectTest, AOnceOnlyPlayThatReachedTheEndIsNotReplayedUntilReset)
{
    auto anim = AnimateGameobjectExtensions::AnimateWithAnimCLip(go, 0.5f, Slide());
    Play(host->StartRoutine(anim->Run()));
    int ends = 0;
    // Added after the first play, so ends counts only what the later runs do.
    anim->AddEndAction([&ends] { ++ends; });
    // The clip stays between 0 and 2, so a sample written by the second run would show against 7.
    go->transform()->SetLocalPosition({7, 0, 0});
    RoutineHandle again = host->StartRoutine(anim->Run());
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(X(), 7.0f);
    EXPECT_EQ(ends, 0);

    // The reset itself samples the start, which moves x from 7 to 0 before any run, and the next
    // run then reaches the end action.
    anim->ResetToStart();
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(anim->PlaybackProgress->animTimeNormalized, 0.0f);
    Play(host->StartRoutine(anim->Run()));
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimateGameObjectTest, ZeroDurationSamplesTheEndAtOnceAndGameTimeStopsAClip)
{
    auto instant = AnimateGameobjectExtensions::AnimateWithAnimCLip(go, 0, Slide());
    RoutineHandle h = host->StartRoutine(instant->Run());
    // No frame has passed yet: the end is sampled inside StartRoutine. The routine may still be
    // running here, but must be over one frame later.
    EXPECT_EQ(X(), 2.0f);
    engine.Step(0.25);
    EXPECT_FALSE(h.IsRunning());

    go->transform()->SetLocalPosition({});
    auto held = AnimateGameobjectExtensions::AnimateWithAnimCLip(go, 1, Slide());
    auto real = AnimateGameobjectExtensions::AnimateWithAnimCLip(go, 1, Slide());
    real->withUnscaledDeltaTime(true);
    {
        // Game time stands still while hold lives. The held clip gets nowhere in three frames,
        // whereas the one on unscaled time covers two frames of 0.25 s, half of its second, and
        // reaches x = 1.
        TimeHold hold = Time::Hold();
        engine.Step(0.25);
        RoutineHandle hh = host->StartRoutine(held->Run());
        engine.StepFrames(3, 0.25);
        EXPECT_EQ(X(), 0.0f);
        // Both clips write the same x, so the first is stopped before the second starts.
        host->StopRoutine(hh);
        RoutineHandle hr = host->StartRoutine(real->Run());
        engine.StepFrames(2, 0.25);
        EXPECT_EQ(X(), 1.0f);
        host->StopRoutine(hr);
    }
}
