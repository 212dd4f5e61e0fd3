/*
 * Checks that an animation clip poses a tree of objects at a given time and sends its events to
 * listeners. Curves are bound by a child path and a property name, where an empty path means the
 * object passed in. The fixture builds Door/Frame/Panel in an active scene, and the tests sample
 * clips on the door and read the results from its transforms and components. Registered properties
 * are shared beyond one clip, so a test that adds one has to remove it again.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperty.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Stands in for any coloured component: the clip reaches its colour through the ColorAnimatable
// interface, without knowing this type.
struct Tint : Component, ColorAnimatable {
    Color colour = Color::white();
    Color GetAnimatedColor() const override { return colour; }
    void SetAnimatedColor(Color c) override { colour = c; }
};

// Offers no animation interface, so a clip can drive fill only through a property registered for
// it.
struct Gauge : Component {
    float fill = 0;
};

class AnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Get().Register("Anim", [](Scene&) {});
        // The scene is made active first so that the objects created below have a scene to live
        // in.
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Anim"));
        root = GameObject::Create("Door");
        panel = GameObject::Create("Panel", GameObject::Create("Frame", root->transform())->transform());
        tint = panel->AddComponent<Tint>();
    }
    // The engine is a member, so it is running before SetUp creates objects and until the test
    // ends. The pointers below do not own what they point to.
    Engine engine;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Tint* tint = nullptr;
};

TEST_F(AnimationClipTest, SamplingPosesTheBoundObjectsAtKnownTimes)
{
    AnimationClip clip("Open");
    clip.SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 2, 4));
    clip.SetCurve("Frame/Panel", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 2, 90));
    // The y and z angles are held at 0 so that the expected pose is a turn about x alone.
    clip.SetCurve("Frame/Panel", "localEulerAngles.y", AnimationCurve::Constant(0, 2, 0));
    clip.SetCurve("Frame/Panel", "localEulerAngles.z", AnimationCurve::Constant(0, 2, 0));
    clip.SetCurve("Frame/Panel", "localScale.z", AnimationCurve::Linear(0, 1, 2, 3));
    clip.SetCurve("Frame/Panel", "color.a", AnimationCurve::Linear(0, 1, 2, 0));
    // No object has this path. The curve must be passed over without disturbing the others.
    clip.SetCurve("Missing/Child", "localPosition.x", AnimationCurve::Linear(0, 0, 2, 1));
    root->transform()->SetLocalPosition({7, 0, -1});
    EXPECT_EQ(clip.length(), 2.0f);

    struct Case {
        float time, y, angle, scaleZ, alpha;
    };
    // The last case samples at 3 s, past the clip's length of 2, and expects the end pose to hold.
    for (const Case& c : {Case{0, 0, 0, 1, 1}, Case{1, 2, 45, 2, 0.5f}, Case{2, 4, 90, 3, 0}, Case{3, 4, 90, 3, 0}}) {
        SCOPED_TRACE(c.time);
        clip.SampleAnimation(root, c.time);
        Vector3 p = root->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 7);  // channels without a curve keep their value
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.z, -1);
        // Rotations are compared by the angle between them, because the same rotation can be
        // written as different Euler angles.
        EXPECT_NEAR(Quaternion::Angle(panel->transform()->localRotation(), Quaternion::Euler(c.angle, 0, 0)), 0, 1e-2);
        EXPECT_FLOAT_EQ(panel->transform()->localScale().z, c.scaleZ);
        EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
        EXPECT_FLOAT_EQ(tint->colour.a, c.alpha);
        EXPECT_FLOAT_EQ(tint->colour.r, 1);
    }
}

TEST_F(AnimationClipTest, RegisteredPropertiesAreDrivenAndUnknownOnesWarnOnce)
{
    AnimationProperty::RegisterFloat("gauge.fill", [](GameObject& go, float v) {
        auto* g = go.GetComponent<Gauge>();
        if (g) g->fill = v;
        // Tells the caller whether the object had a Gauge to set.
        return g != nullptr;
    });
    auto* gauge = root->AddComponent<Gauge>();
    AnimationClip clip("Fill");
    clip.SetCurve("", "gauge.fill", AnimationCurve::Linear(0, 0, 1, 1));
    clip.SetCurve("", "glow.amount", AnimationCurve::Linear(0, 0, 1, 1));
    LogCapture log;
    clip.SampleAnimation(root, 0.25f);
    clip.SampleAnimation(root, 0.5f);
    EXPECT_FLOAT_EQ(gauge->fill, 0.5f);
    // Two samples met the unknown property, but only the first may warn, or a playing clip would
    // fill the log.
    EXPECT_EQ(log.Count("unknown property 'glow.amount'"), 1u);
    AnimationProperty::Unregister("gauge.fill");
}

TEST_F(AnimationClipTest, EventsReachTheirCallbackAndTheReceiversInTimeOrder)
{
    struct Listener : Component, AnimationEventReceiver {
        std::vector<std::string> heard;
        void OnAnimationEvent(const AnimationEvent& e) override { heard.push_back(e.functionName); }
    };
    auto* listener = root->AddComponent<Listener>();
    int called = 0;
    AnimationClip clip("Knock");
    AnimationEvent late;
    late.time = 0.8f;
    late.functionName = "Late";
    // Counts only when the object handed over is the sampled root, so the check on called also
    // proves which object was passed.
    late.callback = [&called](GameObject& r, const AnimationEvent&) { called += r.name == "Door"; };
    // The later event is added first, so the order heard below cannot come from the order of
    // adding.
    clip.AddEvent(late);
    AnimationEvent early;
    early.time = 0.2f;
    early.functionName = "Early";
    clip.AddEvent(early);
    // Only the event at 0.2 falls between 0 and 0.5. The next call carries on from 0.5 and brings
    // the one at 0.8, with neither heard twice.
    clip.SendEvents(root, 0.0f, 0.5f, true);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Early"}));
    clip.SendEvents(root, 0.5f, 1.0f, false);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Early", "Late"}));
    EXPECT_EQ(called, 1);
    // The clip has no curves, so its length comes from its last event.
    EXPECT_EQ(clip.length(), 0.8f);
}

} // namespace
