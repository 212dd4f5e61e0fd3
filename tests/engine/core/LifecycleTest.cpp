/*
 * Checks the order in which the engine calls component handlers, by letting spy components write
 * each call into one shared list and comparing that list with the expected one. Objects are
 * created through static calls while the fixture's engine is alive; adding a component to an
 * active object runs its first handlers at once, and Step runs the per-frame ones. Tests that care
 * only about later calls clear the list after their setup. Destroying an object takes effect at
 * the end of a frame, so those tests hold a Ref, which turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// One list for all spies, so the order between objects shows as well as the order within one.
std::vector<std::string> g_calls;

// Writes tag and handler name for each call, such as "a.Start". A derived struct that overrides
// FixedUpdate adds its own entries.
class Spy : public Component {
public:
    std::string tag;
    bool destroySelfInAwake = false;
    explicit Spy(std::string t) : tag(std::move(t)) {}
    void Awake() override
    {
        g_calls.push_back(tag + ".Awake");
        // Asks for the destruction while the object is still being set up, the earliest moment a
        // component can.
        if (destroySelfInAwake) GameObject::Destroy(gameObject());
    }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// The engine is a member, so each test gets a new one, built before SetUp and destroyed after the
// test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

// The function builds the tree anew for each copy. The child's position is local, so its world
// position depends on the parent given to Instantiate.
Template TwoLevelTemplate()
{
    return Template{"Root", [](GameObject& root) {
                        root.AddComponent<Spy>("root");
                        GameObject* child = GameObject::Create("Child", root.transform());
                        child->AddComponent<Spy>("child");
                        child->transform()->SetLocalPosition({1, 2, 3});
                    }};
}

} // namespace

TEST_F(LifecycleTest, InstantiateRunsEveryAwakeThenEveryEnableBeforeReturning)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The handlers wait until the whole tree is built, so an Awake in the root can already find
    // the child.
    GameObject* copy = GameObject::Instantiate(TwoLevelTemplate(), parent->transform());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
    // Local placement is kept under the parent.
    GameObject* child = copy->Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2, 3));
    // The unrotated parent at x = 10 adds to the local 1, giving 11.
    EXPECT_EQ(child->transform()->position(), Vector3(11, 2, 3));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateThenUpdatesAndLateUpdates)
{
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Spy>("a");
    // Awake and OnEnable already ran inside AddComponent; they are dropped so that only the frame
    // calls remain.
    g_calls.clear();
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

// Physics steps of 0.02 s of game time run before Update, as many as the
// frame's game time owes; a component that did not ask for them gets none.
TEST_F(LifecycleTest, FixedStepsRunBeforeUpdateAsManyAsGameTimeOwes)
{
    // Opts in from its constructor, before any step can run.
    struct Stepper : Spy {
        Stepper() : Spy("s") { UseFixedSteps(); }
        void FixedUpdate() override { g_calls.push_back("s.FixedUpdate"); }
        void OnPhysicsStep() override { g_calls.push_back("s.Physics"); }
    };
    struct NotStepped : Spy {
        NotStepped() : Spy("n") {}
        void FixedUpdate() override { g_calls.push_back("n.FixedUpdate"); }
    };
    GameObject::Create("a")->AddComponent<Stepper>();
    GameObject::Create("b")->AddComponent<NotStepped>();
    // 0.01 s is less than one step of 0.02 s, so no physics runs and the time is carried into the
    // next frame.
    engine.Step(0.01);  // Start; half a step owed
    g_calls.clear();
    engine.Step(0.05);  // 0.06 owed: three steps
    // Each fixed step runs FixedUpdate and then the physics step, and all three finish before any
    // Update. Both Updates come before the first LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.FixedUpdate", "s.Physics", "s.FixedUpdate", "s.Physics",
                                                 "s.FixedUpdate", "s.Physics", "s.Update", "n.Update", "s.LateUpdate",
                                                 "n.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedInItsAwakeGetsNoFurtherHandlers)
{
    Template tpl{"Dup", [](GameObject& root) {
                     auto* s = root.AddComponent<Spy>("dup");
                     s->destroySelfInAwake = true;
                 }};
    // A Ref, since a plain pointer could not be tested after the object is freed.
    Ref<GameObject> copy = GameObject::Instantiate(tpl);
    engine.Step(0.1);
    // OnEnable never ran, so no OnDisable follows, and OnDestroy is not called either.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"dup.Awake"}));
    EXPECT_FALSE(copy);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren)
{
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Spy>("p");
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* childSpy = child->AddComponent<Spy>("c");
    Ref<GameObject> parentRef(parent);
    Ref<Spy> childRef(childSpy);
    engine.Step(0.1);
    g_calls.clear();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    engine.Step(0.1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Looks for presence only; the order between parent and child is left open.
    auto has = [](const std::string& s) { return std::find(g_calls.begin(), g_calls.end(), s) != g_calls.end(); };
    EXPECT_TRUE(has("p.OnDisable"));
    EXPECT_TRUE(has("c.OnDisable"));
    EXPECT_TRUE(has("p.OnDestroy"));
    EXPECT_TRUE(has("c.OnDestroy"));
    // These two were the only objects, so zero shows that the child was freed along with its
    // parent.
    EXPECT_EQ(engine.LiveObjectCount(), 0u);
}

TEST_F(LifecycleTest, ActivationFlowsThroughTheHierarchy)
{
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Spy>("c");
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(false);  // already inactive in the hierarchy: nothing more
    parent->SetActive(true);  // child still inactive itself
    child->SetActive(true);
    // Four SetActive calls give two handler calls, since handlers follow the state in the
    // hierarchy and not the object's own flag.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsItsAwakeWhenFirstActivated)
{
    Template tpl{"T", [](GameObject& root) {
                     // Switched off before the component is added, so that adding it runs no
                     // Awake.
                     root.SetActive(false);
                     root.AddComponent<Spy>("t");
                 }};
    GameObject* go = GameObject::Instantiate(tpl);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsAwake)
{
    GameObject* go = GameObject::Create("A");
    auto* s = go->AddComponent<Spy>("a");
    // Disabled before the first step, so Start is held back too: the first Step adds nothing, and
    // Start comes in the second.
    s->SetEnabled(false);
    engine.Step(0.1);
    s->SetEnabled(true);
    engine.Step(0.1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                                 "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsComponentsAcrossLoadedScenesSkippingInactiveUnlessAsked)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Spy>("a");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Spy>("b");
    b->SetActive(false);
    // An object switched off itself is left out by default; passing true counts it as well.
    EXPECT_EQ(FindObjectsOfType<Spy>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Spy>(true).size(), 2u);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlacement)
{
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({5, 0, 0});
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    a->transform()->SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({1, 2, 3});

    // The new parent is moved, turned and doubled in size, so the child's local values must change
    // to keep its world ones: its local scale becomes 0.5 to stay 1 in the world. The checks allow
    // for float rounding.
    b->transform()->SetParent(a->transform());
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);

    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables)
{
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<Spy>("g");
    g_calls.clear();
    go->transform()->SetParent(hidden->transform());
    // The change of parent alone sends OnDisable, with no Step in between.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"g.OnDisable"}));
}

TEST_F(LifecycleTest, FailingHandlerIsLoggedAndOthersStillRun)
{
    struct Thrower : Component {
        void Awake() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject* go = GameObject::Create("X");
    // The exception is caught inside the engine and does not leave AddComponent, so the next line
    // still runs.
    go->AddComponent<Thrower>();
    go->AddComponent<Spy>("after");
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(g_calls.front(), "after.Awake");
}

// Owns its engine instead of using the fixture, so the test decides when the shutdown happens.
TEST(EngineShutdown, ObjectsDestroyedInTheLastFrameAreFreedOnce)
{
    auto engine = std::make_unique<Engine>();
    GameObject* go = GameObject::Create("Last");
    go->AddComponent<Spy>("last");
    GameObject::Destroy(go);
    // The object is queued for destruction and also still owned by the engine, so freeing it on
    // both paths would crash here. Getting past this line is the whole check.
    engine.reset();  // no further Step: the shutdown itself processes the destroy
    SUCCEED();
}
