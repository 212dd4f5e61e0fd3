/*
 * Runs four small effect components, each as a routine started on its own component. The routines
 * hold a Ref to that component and test it again after each wait, so they end quietly once it is
 * gone. Two of them watch isPlaying and then switch the object off, one counts game time and
 * destroys it, and the last rewrites a fixed set of particles for as long as it lives.
 */
#include "game/counters/ParticleComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::Ref;
using engine::Routine;

void ParticleEnablePlayDisable::Play()
{
    if (!Particles) return;
    // The effect's object has to be active before Play, as an earlier run may have left it
    // switched off.
    Particles->gameObject()->SetActive(true);
    Particles->Play();
    StartRoutine(PlayAndDisable(Ref<ParticleEnablePlayDisable>(this)));
}

Routine ParticleEnablePlayDisable::PlayAndDisable(Ref<ParticleEnablePlayDisable> self)
{
    while (self && self->Particles && self->Particles->isPlaying()) co_await engine::NextFrame();
    if (self) self->gameObject()->SetActive(false);
}

void ParticlePlayThenDelete::Start() { StartRoutine(PlayAndDelete(Ref<ParticlePlayThenDelete>(this))); }

Routine ParticlePlayThenDelete::PlayAndDelete(Ref<ParticlePlayThenDelete> self)
{
    if (self && self->Particles) self->Particles->Play();
    float counted = 0;
    // The frame's time is added before the wait, and the test includes equality: with Lifetime 1
    // and frames of 0.25 s the loop waits five frames, leaving at 1.25.
    while (self && counted <= self->Lifetime) {
        counted += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (self) engine::GameObject::Destroy(self->gameObject());
}

void ParticlePlayThenDisable::Start() { StartRoutine(PlayAndDelete(Ref<ParticlePlayThenDisable>(this))); }

Routine ParticlePlayThenDisable::PlayAndDelete(Ref<ParticlePlayThenDisable> self)
{
    while (self && self->Particles && self->Particles->isPlaying()) co_await engine::NextFrame();
    if (self) self->gameObject()->SetActive(false);
}

void PlaceParticlesFromMyPositions::Awake() { StartRoutine(Run(Ref<PlaceParticlesFromMyPositions>(this))); }

Routine PlaceParticlesFromMyPositions::Run(Ref<PlaceParticlesFromMyPositions> self)
{
    // Positions are read once, at the end of this frame; a rectangle that moves later does not
    // take its particle along.
    co_await engine::EndOfFrame();
    if (!self) co_return;
    self->particles.clear();
    for (const auto& rect : self->myPositions) {
        engine::Particle p;
        // An empty entry still yields a particle, at the default position, so indexes match
        // myPositions.
        p.position = rect ? rect->position() : engine::Vector3();
        p.startSize = 1;
        p.startColor = engine::Color32{255, 255, 255, 255};
        p.remainingLifetime = p.startLifetime = 1;
        self->particles.push_back(p);
    }
    while (self) {
        // Writing the same records back each frame restores their remaining lifetime of 1, so the
        // particles do not age away.
        if (self->system) self->system->SetParticles(self->particles.data(), static_cast<int>(self->particles.size()));
        co_await engine::NextFrame();
    }
}
