#pragma once
// A particle emitter: bursts at set times and a steady rate, each particle
// with a lifetime, speed, size and colour drawn from the start settings, and
// simulated in the system's local space (it moves with its object) or in the
// world. A looping system plays until stopped; a non-looping one stops
// emitting after its duration and stops playing once its last particle is
// gone, which is when owners such as reward bursts destroy their object.
// Game code may read the live particles, change them and write them back.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float startSize = 1;
    Color32 startColor{255, 255, 255, 255};
    // 0 at birth, 1 at death.
    float ageFraction() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the system
    int count = 1;
};

// A value picked uniformly between min and max for each particle.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class SimulationSpace { Local, World };

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnEnable = true;
    bool useUnscaledTime = false;
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    Color startColor = Color::white();
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    Vector3 gravity;  // added to every velocity per second
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Particles start on a sphere of this radius around the emitter and fly outward.
    float shapeRadius = 0;
    uint32_t randomSeed = 0;  // 0: a new seed for every Play

    void Play();
    // Stops emitting; with clear the live particles go at once too.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Runs the simulation by hand (what Update does with the frame's time).
    void Advance(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies up to size live particles; returns how many.
    int GetParticles(Particle* out, int size) const;
    // Replaces the live particles with the first count of these.
    void SetParticles(const Particle* in, int count);
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void Update() override;

private:
    float Pick(const ParticleRange& r);
    void EmitOne();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float time_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false, emitting_ = false;
    bool autoPlayed_ = false;
};

} // namespace engine
