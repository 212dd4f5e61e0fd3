/*
 * Checks that a thrown reward is stored at once while its particles fly to the matching counter,
 * and that the smaller particle components keep to game time and to their given positions.
 * ThrowReward takes its burst from the prefab set on the hub and its target from a live display,
 * so both must be in place before the throw. The tests then step the engine and read the
 * particles, the display text and the player data.
 */
#include <gtest/gtest.h>

#include "game/counters/ParticleComponents.h"
#include "game/counters/ParticleToTarget.h"
#include "tests/counters/CounterHub.h"

using engine::Vector3;

namespace {
// A one-shot burst of `count` still particles living 1 s, pulled by `curve`.
engine::Template Burst(int count, engine::AnimationCurve curve)
{
    // The count and curve are captured by value because the template can run this function after
    // Burst has returned.
    return engine::Template("Burst", [count, curve](engine::GameObject& root) {
        auto* system = root.AddComponent<engine::ParticleSystem>();
        system->looping = false;
        system->playOnEnable = false;
        system->duration = 0.1f;
        // With no steady rate, the burst at time 0 is the only source of particles, so their
        // number is exactly the count.
        system->rateOverTime = 0;
        system->bursts = {{0, count}};
        system->maxParticles = count;
        system->startLifetime = 1.0f;
        // Particles without speed of their own move only by the pull, so the position checks
        // measure that alone.
        system->startSpeed = 0.0f;
        system->simulationSpace = engine::SimulationSpace::World;
        auto* burst = root.AddComponent<ParticleToTarget>();
        burst->system = system;
        burst->AnimCurve = curve;
    });
}

std::vector<ParticleToTarget*> Bursts() { return CounterHub::Live<ParticleToTarget>(); }
} // namespace

TEST(ParticleToTarget, RewardIsCreditedAtOnceAndItsBurstFliesToTheCounterAndEnds)
{
    CounterHub h;
    h.hub->ParticleToTargetPrefab = Burst(20, engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto* display = MakeDisplay<MoneyController>();
    display->transform()->SetPosition(Vector3(100, 50, 0));

    ParticleToTarget::ThrowReward(ParticleSpriteType::Coin, Vector3(0, 0, 0), 100);
    EXPECT_EQ(h.player().MoneyCount, 2100);
    ASSERT_EQ(Bursts().size(), 1u);
    // The burst destroys itself at the end of its flight, so it is held by a Ref that can be
    // tested afterwards.
    engine::Ref<ParticleToTarget> burst(Bursts()[0]);
    h.Run(0.5);
    EXPECT_EQ(display->shownText(), "2000");  // the count-up waits for the icons
    ASSERT_TRUE(burst);
    ASSERT_GT(burst->system->particleCount(), 0);
    const Vector3 halfway = burst->system->particles()[0].position;
    EXPECT_GT(halfway.x, 50.0f);  // pulled most of the way already
    h.Run(2.0);
    EXPECT_FALSE(burst);
    EXPECT_EQ(display->shownText(), "2100");
}

TEST(ParticleToTarget, NoLiveTargetMeansNoBurstButTheReward)
{
    CounterHub h;
    h.hub->ParticleToTargetPrefab = Burst(20, engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto* display = MakeDisplay<MoneyController>();
    engine::GameObject::Destroy(display->gameObject());
    // The step lets the destruction take effect before the throw looks for a target.
    h.engine.Step(0.05);
    ParticleToTarget::ThrowReward(ParticleSpriteType::Coin, Vector3(), 100);
    // No level bar was made in this test, so this reward has no target either, but its 10 points
    // must still be stored.
    ParticleToTarget::ThrowReward(ParticleSpriteType::LevelUp, Vector3(), 10);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(h.player().MoneyCount, 2100);
    EXPECT_EQ(h.player().LevelPoints, 10);
}

TEST(ParticleToTarget, AtMostAThousandParticlesAreMoved)
{
    CounterHub h;
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(10, 0, 0));
    // The curve stays at 1 from start to end, a full pull, so one step puts each moved particle
    // exactly on the target. That allows the exact comparison with 10 below, where 1000 of the
    // 1500 have arrived and 500 have not.
    auto* go = engine::GameObject::Instantiate(Burst(1500, engine::AnimationCurve::Constant(0, 1, 1)));
    go->GetComponent<ParticleToTarget>()->Initialize(ParticleSpriteType::Coin, target);
    h.engine.Step(0.05);
    int onTarget = 0;
    for (const auto& p : go->GetComponent<engine::ParticleSystem>()->particles()) onTarget += (p.position.x == 10.0f);
    EXPECT_EQ(go->GetComponent<engine::ParticleSystem>()->particleCount(), 1500);
    EXPECT_EQ(onTarget, 1000);
}

TEST(ParticleComponents, PlayThenDeleteCountsGameTimeAndPlacedParticlesStay)
{
    CounterHub h;
    engine::GameObject* go = engine::GameObject::Create("Sparkle");
    auto* system = go->AddComponent<engine::ParticleSystem>();
    auto* del = go->AddComponent<ParticlePlayThenDelete>();
    del->Particles = system;
    del->Lifetime = 2;
    engine::Ref<engine::GameObject> watched(go);
    {
        // While the hold lives, game time stands still: five seconds of running do not use up the
        // Lifetime of 2. The hold ends with this block, and only then does the count begin.
        engine::TimeHold hold = engine::Time::Hold();
        h.Run(5.0);
        EXPECT_TRUE(watched);
    }
    // 1.9 s is just short of the Lifetime, and the next 0.3 s brings the total to 2.2 s, past it.
    h.Run(1.9);
    EXPECT_TRUE(watched);
    h.Run(0.3);
    EXPECT_FALSE(watched);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* placed = holder->AddComponent<engine::ParticleSystem>();
    placed->playOnEnable = false;
    auto* place = holder->AddComponent<PlaceParticlesFromMyPositions>();
    place->system = placed;
    for (float x : {1.0f, 2.0f, 3.0f}) {
        auto* rect = engine::GameObject::CreateWith<engine::RectTransform>("Spot")->GetComponent<engine::RectTransform>();
        rect->SetPosition(Vector3(x, 0, 0));
        place->myPositions.emplace_back(rect);
    }
    h.engine.Step(0.05);
    h.Run(1.0);
    ASSERT_EQ(placed->particleCount(), 3);
    // Particles follow the order of myPositions, so index 2 is at the third spot, x = 3. They must
    // still be there, and opaque, after a second of running.
    EXPECT_EQ(placed->particles()[2].position, Vector3(3, 0, 0));
    EXPECT_EQ(placed->particles()[0].startColor.a, 255);
}
