#pragma once
// Small components that start, stop and place particle effects in the scenes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

// Plays its effect on request and switches its own object off when it is over.
class ParticleEnablePlayDisable : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Particles;

    void Play();
    static engine::Routine PlayAndDisable(engine::Ref<ParticleEnablePlayDisable> self);
};

// Plays its effect from the first frame and destroys its object after Lifetime seconds of game time.
class ParticlePlayThenDelete : public engine::Component {
public:
    float Lifetime = 1;
    engine::Ref<engine::ParticleSystem> Particles;

    void Start() override;
    static engine::Routine PlayAndDelete(engine::Ref<ParticlePlayThenDelete> self);
};

// Switches its object off once its effect (started by someone else) has stopped.
class ParticlePlayThenDisable : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Particles;

    void Start() override;
    static engine::Routine PlayAndDelete(engine::Ref<ParticlePlayThenDisable> self);
};

// Holds one white particle of size 1 on each of its rectangles, from the end of its first frame on.
class PlaceParticlesFromMyPositions : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> system;
    std::vector<engine::Ref<engine::RectTransform>> myPositions;
    std::vector<engine::Particle> particles;

    void Awake() override;
    static engine::Routine Run(engine::Ref<PlaceParticlesFromMyPositions> self);
};
