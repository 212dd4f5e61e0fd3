#pragma once
// A burst of reward icons that fly to a counter display: every frame the live
// particles are pulled toward the target by a share of the way left, the
// share growing with their age; the burst goes when its system has finished.

#include <array>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "game/counters/ParticleSpriteType.h"

class ParticleToTarget : public engine::Component {
public:
    static constexpr int kMaxParticles = 1000;

    std::vector<std::shared_ptr<const engine::Sprite>> ParticleSprite;  // by ParticleSpriteType
    ParticleSpriteType SpriteTypeForTest = ParticleSpriteType::Diamond;
    engine::AnimationCurve AnimCurve;
    engine::Ref<engine::ParticleSystem> system;  // simulates in world space
    engine::Ref<engine::GameObject> Target;
    // Shared by every burst: each reads and writes it within its own frame step.
    static std::array<engine::Particle, kMaxParticles> particles;
    int count = 0;
    bool started = false;

    void Initialize(ParticleSpriteType spriteType, engine::GameObject* target);
    void LateUpdate() override;

    // Credits a reward at once and lets its burst fly from `from` to the
    // counter's first display, whose count-up waits for the icons. Without a
    // live display (or template) there is no burst.
    static void ThrowReward(ParticleSpriteType kind, engine::Vector3 from, int amount);
    // The display a burst of this kind flies to; null when none is connected.
    static engine::GameObject* TargetFor(ParticleSpriteType kind);
};
