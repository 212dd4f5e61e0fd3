/*
 * Drives scene loading, switching and unloading through the SceneManager singleton, stepping an
 * Engine so that queued work can happen. Components placed by the registered scene builders push
 * lines into one shared event list, which the tests search to prove that something ran and in what
 * order. The fixture registers two scenes but loads neither, so a test starts by loading what it
 * needs by name. The asynchronous switch runs as a routine on an object that outlives the scene
 * being unloaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

// Sees, at Start, how many objects its scene holds: all of them, because Start
// comes after the whole scene was built.
struct CountAtStart : Component {
    size_t seen = 0;
    void Awake() override { g_events.push_back("awake " + gameObject()->name); }
    void Start() override
    {
        seen = gameObject()->scene()->roots().size();
        g_events.push_back("start " + gameObject()->name);
    }
    void OnDestroy() override { g_events.push_back("destroy " + gameObject()->name); }
};

// Adds no behaviour: it gives a game object a component on which StartRoutine can be called.
struct LoaderHost : Component {};

// The parameters are values because the routine keeps running after the caller's temporaries are
// gone; references would dangle after the first suspension. The shared counter stays at its
// starting value unless the routine gets to its last line.
Routine LoadAndSwitch(std::string target, std::string from, std::shared_ptr<int64_t> doneFrame)
{
    AsyncOp op = SceneManager::Get().LoadSceneAsync(target);
    co_await op;
    // Switching comes before the unload, so the scene being removed is no longer the active one.
    SceneManager::Get().SetActiveScene(target);
    AsyncOp unload = SceneManager::Get().UnloadSceneAsync(from);
    co_await unload;
    *doneFrame = Time::frameCount();
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is global and outlives the fixture, so lines left by an earlier test could
        // satisfy a search in this one.
        g_events.clear();
        auto& sm = SceneManager::Get();
        sm.Register("Menu", [](Scene& s) {
            s.CreateRoot("First")->AddComponent<CountAtStart>();
            s.CreateRoot("Second");
            s.CreateRoot("Third");
        });
        sm.Register("City", [](Scene& s) { s.CreateRoot("CityRoot")->AddComponent<CountAtStart>(); });
    }
    Engine engine;
};

} // namespace

TEST_F(SceneTest, StartRunsAfterTheWholeSceneWasBuilt)
{
    Scene* s = SceneManager::Get().LoadSceneNow("Menu");
    ASSERT_NE(s, nullptr);
    auto* c = s->roots()[0]->GetComponent<CountAtStart>();
    engine.Step(0.1);
    // The component sits on the first object built. Had Start run as soon as it was added, it
    // would have counted fewer than three roots.
    EXPECT_EQ(c->seen, 3u);
    EXPECT_EQ(SceneManager::Get().GetActiveScene(), s);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndUnloadDestroysTheScene)
{
    SceneManager::Get().LoadSceneNow("Menu");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<LoaderHost>();
    // The keeper was created while Menu was active, so it must leave that scene before the routine
    // unloads it, or the routine's host would go too.
    SceneManager::Get().DontDestroyOnLoad(keeper);
    auto doneFrame = std::make_shared<int64_t>(-1);
    keeper->GetComponent<LoaderHost>()->StartRoutine(LoadAndSwitch("City", "Menu", doneFrame));
    EXPECT_FALSE(SceneManager::Get().IsLoaded("City"));

    engine.StepFrames(4, 0.1);
    // It began at -1, so this proves both that the routine finished and that it did so after frame
    // 1.
    EXPECT_GT(*doneFrame, 1);
    EXPECT_TRUE(SceneManager::Get().IsLoaded("City"));
    EXPECT_FALSE(SceneManager::Get().IsLoaded("Menu"));
    EXPECT_EQ(SceneManager::Get().GetActiveScene()->name(), "City");
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "destroy First"), g_events.end());
    // The persistent object survived.
    EXPECT_EQ(keeper->scene(), SceneManager::Get().PersistentScene());
    EXPECT_TRUE(keeper->life()->alive);
}

TEST_F(SceneTest, UnknownSceneIsRefusedBeforeAnythingChanges)
{
    SceneManager::Get().LoadSceneNow("Menu");
    LogCapture log;
    EXPECT_EQ(SceneManager::Get().LoadSceneAsync("Nowhere"), nullptr);
    engine.Step(0.1);
    EXPECT_TRUE(SceneManager::Get().IsLoaded("Menu"));
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(SceneManager::Get().UnloadSceneAsync("DontDestroyOnLoad"), nullptr);
}

TEST_F(SceneTest, ObjectCreatedWithoutParentJoinsTheActiveScene)
{
    Scene* city = SceneManager::Get().LoadSceneNow("City");
    GameObject* loose = GameObject::Create("Loose");
    EXPECT_EQ(loose->scene(), city);
    // Loose was never part of the City builder, yet it goes with the scene it joined, leaving a
    // count of zero.
    SceneManager::Get().UnloadSceneNow("City");
    EXPECT_EQ(engine.LiveObjectCount(), 0u);
}

// Listeners hear each load, now or queued, after the scene's objects are awake;
// a removed listener hears nothing more.
TEST_F(SceneTest, LoadedListenersHearEachLoadAfterTheSceneIsAwake)
{
    auto& sm = SceneManager::Get();
    std::vector<std::string> heard;
    // Two lists are written: one counts the loads, the other places them among the awake lines.
    const int id = sm.AddSceneLoadedListener([&heard](Scene& s) { heard.push_back("loaded " + s.name()); g_events.push_back(heard.back()); });
    sm.LoadSceneNow("Menu");
    sm.LoadSceneAsync("City");
    engine.Step(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded Menu", "loaded City"}));
    const auto awake = std::find(g_events.begin(), g_events.end(), "awake First");
    // Both iterators point into the same vector, so the smaller one is the earlier event.
    EXPECT_LT(awake, std::find(g_events.begin(), g_events.end(), "loaded Menu"));
    sm.RemoveSceneLoadedListener(id);
    sm.UnloadSceneNow("Menu");
    sm.LoadSceneNow("Menu");
    EXPECT_EQ(heard.size(), 2u);
}
