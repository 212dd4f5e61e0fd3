/*
 * Throws a burst of reward icons at a counter and credits the reward in the same call. ThrowReward
 * looks up the target through the permanent scene's managers, places and starts a copy of the
 * template, then adds the amount to the matching manager with a display delay. From there
 * LateUpdate steers the live particles each frame and destroys the burst after its system stops.
 * The particle buffer is static and shared by the bursts, so its contents mean nothing beyond one
 * LateUpdate call.
 */
#include "game/counters/ParticleToTarget.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/fx/UiParticleRenderer.h"
#include "game/counters/DataController.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/LevelUpController.h"
#include "game/counters/LevelUpManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"

std::array<engine::Particle, ParticleToTarget::kMaxParticles> ParticleToTarget::particles;

namespace {
// The count-up of the credited counter starts once the icons have arrived.
constexpr int kDisplayDelaySeconds = 1;

// Whether the counter shows on the screen: active, not faded out, and not
// under a panel (the top-most thing that takes taps at its centre is its own).
bool Seen(engine::GameObject* counter)
{
    if (!counter->activeInHierarchy()) return false;
    // A CanvasGroup fades what is below it, so one ancestor at zero alpha is enough to hide the
    // counter.
    for (engine::Transform* t = counter->transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<engine::CanvasGroup>(); group && group->GetAlpha() <= 0) return false;
    engine::Vector2 centre;
    // Without a centre on the screen there is nothing to fly to.
    if (!engine::EventSystem::CentreOnScreen(counter, &centre)) return false;
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::Get().RaycastAll(centre);
    // Nothing hit at the centre means nothing covers the counter, so it counts as seen.
    if (hits.empty() || !hits.front().gameObject) return true;
    engine::Transform* top = hits.front().gameObject->transform();
    // Both directions count: the hit may be a part of the counter, or a parent the counter sits
    // in. A hit on an unrelated branch means something lies over it.
    return top->IsChildOf(counter->transform()) || counter->transform()->IsChildOf(top);
}

// The first counter a player can see, else the first there is.
engine::GameObject* FirstLive(const std::vector<engine::Ref<DataController>>& list)
{
    engine::GameObject* any = nullptr;
    for (const auto& c : list) {
        if (!c || !c->gameObject()) continue;
        if (Seen(c->gameObject())) return c->gameObject();
        // Remembers the first existing display as a fallback, so a reward won while a panel covers
        // the counters still has a target.
        if (!any) any = c->gameObject();
    }
    return any;
}
} // namespace

void ParticleToTarget::Initialize(ParticleSpriteType spriteType, engine::GameObject* target)
{
    Target = target;
    const auto index = static_cast<size_t>(spriteType);
    // An index beyond the list or an empty sprite keeps the texture the template came with.
    if (index < ParticleSprite.size() && ParticleSprite[index]) {
        if (auto* renderer = GetComponent<engine::UiParticleRenderer>()) renderer->texture = ParticleSprite[index]->texture;
    }
    if (system) system->Play();
}

void ParticleToTarget::LateUpdate()
{
    engine::ParticleSystem* ps = system.get();
    if (ps && ps->isPlaying()) {
        // Remembers that the system has played, so a burst that has not begun yet is not taken for
        // a finished one and destroyed below.
        started = true;
        engine::GameObject* target = Target.get();
        // If the display vanishes in flight, the icons go on unsteered and the burst is still
        // removed once the system stops.
        if (!target) return;
        count = ps->GetParticles(particles.data(), kMaxParticles);
        const engine::Vector3 goal = target->transform()->position();
        for (int i = 0; i < count; ++i) {
            engine::Particle& p = particles[static_cast<size_t>(i)];
            // Clamped so that a curve leaving 0 to 1 can neither push an icon away from the goal
            // nor carry it past.
            const float t = std::clamp(AnimCurve.Evaluate(p.ageFraction()), 0.0f, 1.0f);
            // The share applies to the distance still left: at 100 units away and t = 0.25 the
            // icon moves 25, and with the same t the next frame moves it 18.75.
            p.position = p.position + (goal - p.position) * t;
        }
        // Tests the system's full number of particles, since count cannot tell whether more than
        // kMaxParticles are alive.
        if (ps->particles().size() <= particles.size()) {
            ps->SetParticles(particles.data(), count);
            return;
        }
        // Particles past the buffer keep flying on their own.
        std::vector<engine::Particle> all(ps->particles());
        // Only the steered head is replaced; the tail goes back as it was, because writing just
        // the first count particles would drop the rest.
        std::copy(particles.begin(), particles.begin() + count, all.begin());
        ps->SetParticles(all.data(), static_cast<int>(all.size()));
        return;
    }
    if (started) engine::GameObject::Destroy(gameObject());
}

engine::GameObject* ParticleToTarget::TargetFor(ParticleSpriteType kind)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return nullptr;
    switch (kind) {
    case ParticleSpriteType::Diamond: return hub->diamondsManager ? FirstLive(hub->diamondsManager->ControllerList) : nullptr;
    case ParticleSpriteType::Coin: return hub->moneyManager ? FirstLive(hub->moneyManager->ControllerList) : nullptr;
    case ParticleSpriteType::Energy: return hub->energyManager ? FirstLive(hub->energyManager->ControllerList) : nullptr;
    case ParticleSpriteType::LevelUp:
        // The level has a single display, so it is used without the visibility test made for the
        // listed counters.
        return hub->levelUpManager && hub->levelUpManager->Controller ? hub->levelUpManager->Controller->gameObject()
                                                                      : nullptr;
    }
    return nullptr;
}

void ParticleToTarget::ThrowReward(ParticleSpriteType kind, engine::Vector3 from, int amount)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return;
    // A null target skips only the burst; the credit below does not depend on it.
    engine::GameObject* target = TargetFor(kind);
    if (target && hub->ParticleToTargetPrefab) {
        engine::GameObject* burst = engine::GameObject::Instantiate(hub->ParticleToTargetPrefab);
        // The emitter starts where the reward was won (a template may hold it
        // under a canvas of its own).
        if (auto* particles = burst ? burst->GetComponentInChildren<ParticleToTarget>() : nullptr) {
            // Placed before Initialize, which starts the system: icons live in world space and
            // would otherwise leave from the template's own position.
            particles->transform()->SetPosition(from);
            particles->Initialize(kind, target);
        }
    }
    // Credited now, so a scene change or a quit during the flight loses nothing.
    switch (kind) {
    case ParticleSpriteType::Diamond:
        if (hub->diamondsManager) hub->diamondsManager->AddValue(amount, true, false, kDisplayDelaySeconds);
        break;
    case ParticleSpriteType::Coin:
        if (hub->moneyManager) hub->moneyManager->AddValue(amount, true, false, kDisplayDelaySeconds);
        break;
    case ParticleSpriteType::Energy:
        if (hub->energyManager) hub->energyManager->AddValue(amount, true, false, kDisplayDelaySeconds);
        break;
    case ParticleSpriteType::LevelUp:
        if (hub->levelUpManager) hub->levelUpManager->AddStoreAndShowValue(amount, false, kDisplayDelaySeconds);
        break;
    }
}
