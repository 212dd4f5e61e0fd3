/*
 * Checks that templates and text assets requested from AssetLoader arrive on a later engine frame
 * through an operation object, and that live instances are counted correctly. The fixture loads a
 * scene with one root as the parent and registers a chair template; tests request copies, step the
 * engine and then read the operation's result. An operation has neither result nor failure to read
 * until a step has completed it. Registered templates, instance counts and the data folder are
 * shared state, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/Resources.h"

using namespace engine;

namespace {

struct Model : Component {
    // Counts wake-ups over all instances, which shows when a template is really built. SetUp sets
    // it back to zero.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

// The offset (1, 2, 3) and the single child are there to be recognised: tests read them back to
// tell a complete copy from an empty object.
Template ChairTemplate()
{
    return Template("Chair", [](GameObject& root) {
        root.transform()->SetLocalPosition({1, 2, 3});
        root.AddComponent<Model>();
        GameObject::Create("Leg", root.transform());
    });
}

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssetLoader::Reset();
        Model::awakes = 0;
        // The scene has to be registered before it can be loaded by name, and its builder makes
        // the root that is used as the parent below.
        SceneManager::Get().Register("Garage", [](Scene& s) { s.CreateRoot("Parent"); });
        scene = SceneManager::Get().LoadSceneNow("Garage");
        SceneManager::Get().SetActiveScene(scene);
        parent = scene->roots().front()->transform();
        AssetLoader::RegisterTemplate("Items/Chair", ChairTemplate());
    }
    void TearDown() override { AssetLoader::Reset(); }

    Engine engine;
    Scene* scene = nullptr;
    Transform* parent = nullptr;
};

TEST_F(AssetLoaderTest, InstantiateCompletesOnALaterFrameAndReleaseLowersTheLiveCount)
{
    // The request only queues work. Until the next step there is no object, no Awake and one
    // pending request.
    InstantiateOp op = AssetLoader::InstantiateAsync(AssetReference("Items/Chair"), parent);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->result(), nullptr);
    EXPECT_EQ(Model::awakes, 0);
    EXPECT_EQ(AssetLoader::PendingCount(), 1);

    engine.Step(0.1);
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed());
    GameObject* chair = op->result();
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->parent(), parent->gameObject());
    EXPECT_EQ(chair->transform()->localPosition(), Vector3(1, 2, 3));  // the template's own placement
    EXPECT_EQ(chair->childCount(), 1u);
    EXPECT_EQ(Model::awakes, 1);
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 1);
    EXPECT_EQ(AssetLoader::LiveInstanceCount("Items/Chair"), 1);

    // The count drops at once, but the object itself lives until the end of the frame, which is
    // why a step comes before the result is expected to be null.
    EXPECT_TRUE(AssetLoader::ReleaseInstance(chair));
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 0);
    engine.Step(0.1);
    EXPECT_EQ(op->result(), nullptr);  // destroyed at the end of the frame
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(AssetLoaderTest, PlacedInstantiateSetsTheWorldPlacement)
{
    // Moves the parent off the origin so that world and local placement differ: (0, 5, 0) taken as
    // local would end up at x = 10.
    parent->SetPosition({10, 0, 0});
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    InstantiateOp op = AssetLoader::InstantiateAsync(AssetReference("Items/Chair"), {0, 5, 0}, turn, parent);
    engine.Step(0.1);
    ASSERT_NE(op->result(), nullptr);
    Transform* t = op->result()->transform();
    EXPECT_NEAR(t->position().x, 0, 1e-5);
    EXPECT_NEAR(t->position().y, 5, 1e-5);
    // The angle is in degrees, hence a looser tolerance than for the position.
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), turn), 0, 1e-3);
}

// The parameters are taken by value because the coroutine keeps its own copies while suspended; a
// reference to the caller's temporary asset would dangle. The two output pointers must stay valid
// until the routine has finished.
Routine LoadInto(AssetReference asset, Transform* parent, Ref<GameObject>* out, int64_t* frame)
{
    InstantiateOp op = AssetLoader::InstantiateAsync(asset, parent);
    // Suspends here until the operation is done, so the lines below can use its result directly.
    co_await op;
    *out = Ref<GameObject>(op->result());
    *frame = Time::frameCount();
}

TEST_F(AssetLoaderTest, RoutineAwaitingAnInstantiateResumesWhenItCompletes)
{
    auto* host = parent->gameObject()->AddComponent<Model>();
    Ref<GameObject> result;
    int64_t frame = -1;
    int64_t started = Time::frameCount();
    host->StartRoutine(LoadInto(AssetReference("Items/Chair"), parent, &result, &frame));
    // StartRoutine has run the routine no further than its wait, so nothing has been written yet.
    EXPECT_FALSE(result);
    // More frames than needed; the recorded frame number proves that it resumed on the very next
    // one.
    engine.StepFrames(3, 0.1);
    ASSERT_TRUE(result);
    EXPECT_EQ(frame, started + 1);
}

TEST_F(AssetLoaderTest, FailedRequestsLeaveNoResult)
{
    struct Case {
        const char* name;
        const char* path;
        bool destroyParent;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown path", "Items/Nothing", false, "no such template"},
        {"parent destroyed first", "Items/Chair", true, "parent was destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own holder, so destroying it leaves the shared parent alone.
        GameObject* holder = GameObject::Create("Holder", parent);
        // Created anew per case, so a message from the case before can't satisfy this one.
        LogCapture log;
        InstantiateOp op = AssetLoader::InstantiateAsync(AssetReference(c.path), holder->transform());
        // Destroyed after the request and before the step that would complete it, so the parent
        // disappears while the request is pending.
        if (c.destroyParent) GameObject::Destroy(holder);
        engine.Step(0.1);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_EQ(op->result(), nullptr);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(AssetLoader::LiveInstanceCount(), 0);
    }
}

TEST_F(AssetLoaderTest, TemplateMakersRunOnceAtTheFirstRequest)
{
    int made = 0, failedMakes = 0;
    // The makers capture local counters by reference and may therefore be called only while this
    // test is running.
    AssetLoader::RegisterTemplateMaker("Items/Stool", [&made] {
        ++made;
        return ChairTemplate();
    });
    AssetLoader::RegisterTemplateMaker("Items/Broken", [&failedMakes] {
        ++failedMakes;
        Log::Error("model of Items/Broken is malformed");
        // An empty template is how a maker reports that it failed.
        return Template{};
    });
    EXPECT_TRUE(AssetLoader::IsRegistered("Items/Stool"));
    EXPECT_EQ(made, 0) << "nothing is made before it is asked for";

    // Both requests are made before any step, so the maker must serve two waiting operations with
    // one template.
    InstantiateOp first = AssetLoader::InstantiateAsync(AssetReference("Items/Stool"), parent);
    InstantiateOp second = AssetLoader::InstantiateAsync(AssetReference("Items/Stool"), parent);
    engine.Step(0.1);
    ASSERT_TRUE(first->result() && second->result());
    EXPECT_EQ(second->result()->childCount(), 1u);
    EXPECT_EQ(made, 1);

    // The second round fails in the same way without another call, so the failure itself is
    // remembered.
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        InstantiateOp broken = AssetLoader::InstantiateAsync(AssetReference("Items/Broken"), parent);
        engine.Step(0.1);
        EXPECT_TRUE(broken->failed());
        EXPECT_TRUE(log.Contains("no such template"));
    }
    EXPECT_EQ(failedMakes, 1) << "a failed maker is not asked again";

    // A template registered over a maker wins, and the maker never runs.
    AssetLoader::RegisterTemplateMaker("Items/Chair", [&made] {
        ++made;
        return Template{};
    });
    AssetLoader::RegisterTemplate("Items/Chair", ChairTemplate());
    InstantiateOp chair = AssetLoader::InstantiateAsync(AssetReference("Items/Chair"), parent);
    engine.Step(0.1);
    EXPECT_TRUE(chair->result());
    // The 1 is still the stool's; a call of the chair's maker would have made it 2.
    EXPECT_EQ(made, 1);
    AssetLoader::UnregisterTemplate("Items/Stool");
    EXPECT_FALSE(AssetLoader::IsRegistered("Items/Stool"));
}

TEST_F(AssetLoaderTest, UnloadingTheSceneEndsItsInstances)
{
    SceneManager::Get().Register("Other", [](Scene& s) { s.CreateRoot("Keep"); });
    // Garage stays loaded but is no longer active. The parented copy goes to Garage and the one
    // without a parent goes to Other, so unloading Garage ends just one of them.
    SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Other"));
    auto a = AssetLoader::InstantiateAsync(AssetReference("Items/Chair"), parent);
    auto b = AssetLoader::InstantiateAsync(AssetReference("Items/Chair"));  // root of the active scene
    engine.Step(0.1);
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 2);
    SceneManager::Get().UnloadSceneNow("Garage");
    // No step in between: unloading the scene updates the count immediately.
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 1);
    EXPECT_EQ(a->result(), nullptr);
    ASSERT_NE(b->result(), nullptr);
    // An object the loader didn't create is refused, and the count stays as it was.
    EXPECT_FALSE(AssetLoader::ReleaseInstance(GameObject::Create("NotMine")));
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 1);
}

TEST_F(AssetLoaderTest, TextAssetsLoadFromTheDataFolder)
{
    auto dir = std::filesystem::path(STORAGE_BINARY_DIR) / "asset-loader-test";
    std::filesystem::create_directories(dir / "Texts");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // requested. The reference below leaves out the .txt extension.
    std::ofstream(dir / "Texts" / "Greeting.txt") << "1 Hello";
    Resources::SetDataDir(dir);
    TextLoadOp found = AssetLoader::LoadTextAsync(AssetReference("Texts/Greeting"));
    TextLoadOp missing = AssetLoader::LoadTextAsync(AssetReference("Texts/Missing"));
    EXPECT_FALSE(found->isDone());
    {
        // The capture is limited to the step in which both loads complete, one of them by failing.
        LogCapture quiet;
        engine.Step(0.1);
    }
    ASSERT_NE(found->result(), nullptr);
    EXPECT_EQ(*found->result(), "1 Hello");
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->result(), nullptr);
    // The data folder is shared by all resource loading, so the next test must not inherit this
    // one.
    Resources::SetDataDir({});
}

} // namespace
