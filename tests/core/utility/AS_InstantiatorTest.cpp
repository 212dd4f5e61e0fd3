/*
 * Checks the routine that loads an asset and creates an instance of it under a parent. Each test
 * builds an instantiator, lets Run() step the engine until its routine has ended, and then reads
 * `result`. The asset loader and scene manager are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "game/core/AS_Instantiator.h"

using namespace engine;

namespace {

struct Crate : Component {};
struct Host : Component {};

class AS_InstantiatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssetLoader::Reset();
        SceneManager::Get().Register("Garage", [](Scene& s) { s.CreateRoot("Parent"); });
        scene = SceneManager::Get().LoadSceneNow("Garage");
        SceneManager::Get().SetActiveScene(scene);
        parent = scene->roots().front()->transform();
        // The parent stands away from the origin so that local and world placement give different
        // positions.
        parent->SetPosition({10, 0, 0});
        host = parent->gameObject()->AddComponent<Host>();
        AssetLoader::RegisterTemplate("Items/Crate", Template("Crate", [](GameObject& root) {
                                          // A placement of the asset's own, unlike zero, shows
                                          // whether the instantiator kept it or overwrote it.
                                          root.transform()->SetLocalPosition({1, 2, 3});
                                          root.AddComponent<Crate>();
                                      }));
    }
    void TearDown() override
    {
        AssetLoader::Reset();
        SceneManager::Get().Clear();
    }

    // Starts the routine and steps until it has ended.
    void Run(AS_InstantiatorBase& make)
    {
        RoutineHandle h = host->StartRoutine(make.Instantiate_AS());
        // A failed ASSERT leaves only this helper, not the calling test, so callers check `result`
        // themselves.
        ASSERT_TRUE(engine.StepUntil([&] { return h.IsDone(); }, 10));
    }

    Engine engine;
    Scene* scene = nullptr;
    Transform* parent = nullptr;
    Host* host = nullptr;
};

} // namespace

TEST_F(AS_InstantiatorTest, ZeroPositionWithTheUnsetRotationKeepsTheAssetsOwnPlacement)
{
    // Four zeros are not a valid rotation, which lets them mean that no placement was given.
    AS_Instantiator make(AssetReference("Items/Crate"), parent, Vector3(0, 0, 0), Quaternion(0, 0, 0, 0));
    EXPECT_FALSE(make.result);
    Run(make);
    ASSERT_TRUE(make.result);
    EXPECT_EQ(make.result->transform()->parent(), parent);
    EXPECT_EQ(make.result->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(AssetLoader::LiveInstanceCount("Items/Crate"), 1);
}

TEST_F(AS_InstantiatorTest, ZeroPositionWithTheIdentityRotationIsPlacedInTheWorld)
{
    // The identity is a real rotation, so the zero position now counts: the crate lands on the
    // world origin, not on the parent at x = 10.
    AS_Instantiator make(AssetReference("Items/Crate"), parent, Vector3(0, 0, 0), Quaternion::identity());
    Run(make);
    ASSERT_TRUE(make.result);
    EXPECT_EQ(make.result->transform()->parent(), parent);
    EXPECT_EQ(make.result->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(AS_InstantiatorTest, TypedFormGivesTheComponentOfTheCreatedObject)
{
    AS_Instantiator<Crate> make(AssetReference("Items/Crate"), parent, Vector3(4, 0, 0), Quaternion::identity());
    Run(make);
    ASSERT_TRUE(make.result);
    EXPECT_EQ(make.result->transform()->position(), Vector3(4, 0, 0));
}

TEST_F(AS_InstantiatorTest, AMissingAssetOrAVanishedParentLeavesTheResultAbsent)
{
    LogCapture log;
    AS_Instantiator<Crate> missing(AssetReference("Items/Nothing"), parent, Vector3(), Quaternion(0, 0, 0, 0));
    Run(missing);
    EXPECT_FALSE(missing.result);

    GameObject* shelf = GameObject::Create("Shelf", parent);
    AS_Instantiator<> orphan(AssetReference("Items/Crate"), shelf->transform(), Vector3(), Quaternion(0, 0, 0, 0));
    GameObject::Destroy(shelf);
    // The step completes the destruction, so the parent is already gone when the routine starts.
    engine.Step(1.0 / 60);
    Run(orphan);
    EXPECT_FALSE(orphan.result);
    // Counts instances of all assets: neither failure may leave a stray object behind.
    EXPECT_EQ(AssetLoader::LiveInstanceCount(), 0);
    EXPECT_TRUE(log.Contains("is gone"));
}
