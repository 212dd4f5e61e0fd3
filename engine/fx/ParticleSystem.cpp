/*
 * Simulates particles on the CPU in time steps. Update passes the frame's time to Advance, which
 * ages and moves the live particles, then emits new ones from bursts and the steady rate through
 * Emit and EmitOne. playing_ and emitting_ are separate because a non-looping system plays on
 * after its last emission until its particles are gone.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serial/PlatformRandom.h"

namespace engine {

void ParticleSystem::OnEnable()
{
    // Starts by itself only once; disabling and enabling the object again doesn't replay it.
    if (playOnEnable && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void ParticleSystem::Update()
{
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play()
{
    // No effect while emitting. Otherwise the clock and the random sequence restart, even if
    // particles of the last run are still live; those stay.
    if (playing_ && emitting_) return;
    // Unseeded systems draw from the shared sequence, so a seeded run repeats its particles too.
    random_.seed(randomSeed ? randomSeed : PlatformRandom::Default().NextUInt32());
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear)
{
    // Particles left alive still move and age, as Advance handles them whether or not the system
    // plays.
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::Pick(const ParticleRange& r)
{
    // A fixed value uses up no random number, so widening it to a range shifts the later picks of
    // a seeded run.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(random_);
}

void ParticleSystem::EmitOne()
{
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A uniform direction on the unit sphere.
    float z = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
    float a = std::uniform_real_distribution<float>(0.0f, 2.0f * Mathf::PI)(random_);
    // With z uniform in -1 to 1, the circle at that height has radius sqrt(1 - z*z), 0.8 for z =
    // 0.6, which spreads directions evenly over the sphere. The max guards the root against
    // rounding below zero.
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 dir{s * std::cos(a), s * std::sin(a), z};
    Particle p;
    p.position = dir * shapeRadius;
    p.velocity = dir * Pick(startSpeed);
    // World particles take the object's place and rotation at birth only and don't follow it
    // afterwards.
    if (simulationSpace == SimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(p.position);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startLifetime = p.remainingLifetime = std::max(0.0f, Pick(startLifetime));
    p.startSize = Pick(startSize);
    p.startColor = Color32::From(startColor);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Advance(float seconds)
{
    if (seconds < 0) seconds = 0;
    // Age and move what is there.
    for (auto& p : particles_) {
        p.remainingLifetime -= seconds;
        // Velocity changes before position: from rest, gravity -10 over 0.1 s gives velocity -1
        // and a move of -0.1 in the same step.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 1e-5f; }),
                     particles_.end());
    if (!emitting_) {
        if (playing_ && particles_.empty()) playing_ = false;
        return;
    }
    // Emit over [time, time + seconds), cycle by cycle: half-open spans that
    // follow each other, so a burst fires exactly once per cycle.
    constexpr float kEps = 1e-5f;  // frame times add up to a cycle's end only roughly
    float from = time_;
    float to = time_ + seconds;
    const float cycle = duration > 0 ? duration : 0.0f;
    for (;;) {
        // A step may cross the cycle's end. With duration 5, time 4.9 and a step of 0.3, the spans
        // are 4.9 to 5, then 0 to 0.2. Without a positive duration there are no cycles and time
        // just runs on.
        const bool cycleEnds = cycle > 0 && to >= cycle - kEps;
        const float end = cycleEnds ? cycle : to;
        for (const auto& b : bursts)
            if (b.time >= from && b.time < end && (cycle <= 0 || b.time < cycle)) Emit(b.count);
        // Fractions of a particle carry over to later steps: at rate 10, steps of 0.25 s give 2.5,
        // emitting 2, then 3.0, emitting 3.
        emitCarry_ += rateOverTime * std::max(0.0f, end - from);
        int n = static_cast<int>(emitCarry_ + kEps);
        // kEps can round n up past the carry, so the remainder is kept from going negative.
        emitCarry_ = std::max(0.0f, emitCarry_ - static_cast<float>(n));
        Emit(n);
        if (!cycleEnds) {
            time_ = to;
            break;
        }
        if (!looping) {
            time_ = cycle;
            emitting_ = false;
            break;
        }
        from = 0;
        to = std::max(0.0f, to - cycle);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::GetParticles(Particle* out, int size) const
{
    int n = std::min(size, particleCount());
    // out needs room for the smaller of size and the live count; a negative size copies nothing.
    std::copy_n(particles_.begin(), std::max(0, n), out);
    return std::max(0, n);
}

void ParticleSystem::SetParticles(const Particle* in, int count)
{
    // Particles beyond maxParticles are dropped, and a negative count clears the list.
    count = std::clamp(count, 0, maxParticles);
    particles_.assign(in, in + count);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const
{
    // Local particles go through the transform as it is now, so they move with their object.
    if (simulationSpace == SimulationSpace::World || !transform()) return p.position;
    return transform()->TransformPoint(p.position);
}

} // namespace engine
