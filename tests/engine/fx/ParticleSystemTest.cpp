/*
 * Steps particle systems by fixed tenths of a second and compares particle counts, states and
 * positions with values worked out by hand. The fixture's factory makes a silent system whose
 * particles do not move by themselves, and a test adds just the bursts, rate or manual emission it
 * studies. Some tests also read the particles into a buffer, change them and write them back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

constexpr double kDt = 0.1;

// The reward burst's way of ending: destroy the object once the system has played.
struct DestroyWhenDone : Component {
    Ref<ParticleSystem> system;
    // A system that has not begun also reports that it is not playing. Without this flag the
    // object could be destroyed before its first burst.
    bool started = false;
    void Update() override
    {
        if (system->isPlaying())
            started = true;
        else if (started)
            GameObject::Destroy(gameObject());
    }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneManager::Get().Register("Fx", [](Scene&) {});
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Fx"));
    }
    // Automatic play, the emission rate and the start speed are switched off, so the counts come
    // only from what a test adds. The fixed seed makes random ranges repeatable. The caller still
    // has to call Play.
    ParticleSystem* Make(bool loop)
    {
        auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        ps->playOnEnable = false;
        ps->looping = loop;
        ps->duration = 1;
        ps->rateOverTime = 0;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 0;
        ps->randomSeed = 7;
        return ps;
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, BurstEndsAndItsObjectCanBeDestroyed)
{
    ParticleSystem* ps = Make(false);
    // Each entry is a time and a count. 0.55 lies between two steps, so rounding in the summed
    // time cannot move the burst to another frame.
    ps->bursts = {{0.0f, 5}, {0.55f, 3}};
    auto* owner = ps->gameObject()->AddComponent<DestroyWhenDone>();
    owner->system = ps;
    // This reference turns empty when the object is destroyed, which the wait below relies on. The
    // raw ps pointer must not be used after that.
    Ref<GameObject> object(ps->gameObject());
    ps->Play();
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 5);
    engine.StepFrames(5, kDt);  // 0.6 s: the first five are gone, the second burst is out
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->isPlaying());
    engine.StepFrames(4, kDt);  // 1.0 s: the duration is over, emission stops
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until its last particle is gone
    // Three particles born at 0.55 s live 0.5 s and end at 1.05 s, which the frame at 1.1 s is the
    // first to see.
    ASSERT_TRUE(engine.StepUntil([&] { return !object; }, 20, kDt));
    EXPECT_NEAR(Time::time(), 1.1, 1e-5);  // the second burst died at 1.1 s and the object went with that frame
}

TEST_F(ParticleSystemTest, LoopingSystemRepeatsItsBurstsUntilStopped)
{
    ParticleSystem* ps = Make(true);
    ps->bursts = {{0.0f, 2}};
    ps->rateOverTime = 10;
    ps->startLifetime = 5.0f;
    ps->Play();
    engine.StepFrames(25, kDt);  // 2.5 s: bursts at 0, 1 and 2 s plus 25 from the rate
    // Three bursts of 2 give 6, and 10 per second over 2.5 s gives 25. The lifetime of 5 s is
    // longer than the run, so none has died.
    EXPECT_EQ(ps->particleCount(), 31);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 31);  // stopped emitting, the live ones stay
    // With true the live particles are removed too, so the system counts as stopped at once.
    ps->Stop(true);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectWorldOnesStay)
{
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        ParticleSystem* ps = Make(true);
        ps->simulationSpace = space;
        ps->transform()->SetPosition({1, 0, 0});
        ps->startLifetime = 10.0f;
        ps->Play();
        ps->Emit(1);
        // In both spaces a particle starts where its object is; the two differ only after the
        // object moves.
        EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), Vector3(1, 0, 0));
        ps->transform()->SetPosition({4, 2, 0});
        Vector3 expected = space == SimulationSpace::Local ? Vector3(4, 2, 0) : Vector3(1, 0, 0);
        EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), expected);
    }
}

TEST_F(ParticleSystemTest, ParticlesReadChangedAndWrittenBackKeepTheirFields)
{
    ParticleSystem* ps = Make(true);
    ps->simulationSpace = SimulationSpace::World;
    ps->startLifetime = ParticleRange(2.0f, 3.0f);
    ps->startSize = ParticleRange(0.5f, 1.5f);
    ps->startColor = Color(1, 0, 0, 1);
    ps->Play();
    ps->Emit(4);
    engine.Step(kDt);
    std::vector<Particle> buffer(10);
    // The buffer has room for ten, but the return value is the number written, and only those
    // entries may be read.
    int n = ps->GetParticles(buffer.data(), static_cast<int>(buffer.size()));
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        Particle& p = buffer[static_cast<size_t>(i)];
        EXPECT_GE(p.startLifetime, 2.0f);
        EXPECT_LE(p.startLifetime, 3.0f);
        // One step of 0.1 s has passed since the particles were emitted.
        EXPECT_NEAR(p.remainingLifetime, p.startLifetime - 0.1f, 1e-5);
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
        EXPECT_EQ(p.startColor, Color32(255, 0, 0, 255));
        p.position = Vector3(float(i), 9, 0);  // pulled onto a target
    }
    // Writing replaces the whole set, so four particles become two.
    ps->SetParticles(buffer.data(), 2);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->particles()[1].position, Vector3(1, 9, 0));
    EXPECT_EQ(ps->particles()[1].startColor, Color32(255, 0, 0, 255));

    ps->maxParticles = 3;
    EXPECT_EQ(ps->GetParticles(buffer.data(), 1), 1);  // a smaller buffer takes what fits
    // Ten are offered and the limit keeps three. The same limit makes the Emit below add nothing
    // to a full system.
    ps->SetParticles(buffer.data(), 10);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 3);
}

} // namespace
