/*
 * Builds two templates in code: the level-up panel and a one-shot burst of reward icons. For the
 * panel, a fill function lays out the nodes under the frame's body and stores the pieces in the
 * panel's public fields, where the panel class expects them. For the burst, a root canvas carries
 * a child emitter, and the particle system, its renderer and the flight component on that child
 * are linked to one another.
 */
#include "game/counters/CounterPanelTemplates.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/UiParticleRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/counters/ParticleToTarget.h"
#include "game/counters/UI_Panel_LevelUp.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {
const Color kInk{0.15f, 0.13f, 0.12f, 1.0f};

engine::Text* KeyLabel(RectTransform* rect, UIPanels key, float size, Color color)
{
    return PanelKeyLabel(rect, LocalizationGroup::UIPanels, static_cast<int>(key), size, color);
}

void FillLevelUp(UI_Panel_LevelUp& panel, PanelFrame& frame, const SomethingForSomethigSO& reward)
{
    RectTransform* body = frame.body;
    KeyLabel(PanelNode("Title", body, {0, 250}, {760, 140}), UIPanels::Level_Up, 96, kInk);
    panel.LevelUpText = PanelLabel(PanelNode("LevelUpText", body, {0, 60}, {400, 200}), 160, Color(0.85f, 0.55f, 0.10f, 1));

    RectTransform* row = PanelNode("Reward", body, {0, -120}, {600, 120});
    // The layout group sets the icon and the count side by side, which is why both are made at {0,
    // 0}.
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    panel.FitterLayoutGroup = layout;
    RectTransform* icon = PanelNode("WhatToAquire", row, {0, 0}, {100, 100});
    // The price button's service gives it the picture of what is got.
    panel.WhatToAquire = PanelFill(icon, Color(1, 1, 1, 1));
    panel.WhatToAquire->preserveAspect = true;
    RectTransform* count = PanelNode("WhatToAquireCount", row, {0, 0}, {260, 110});
    // Puts the Text on the node; it has to come first, as GetComponent below looks that Text up
    // for thisText.
    PanelLabel(count, 72, kInk);
    panel.WhatToAquireCount = count->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    panel.WhatToAquireCount->thisText = count->gameObject()->GetComponent<engine::Text>();

    panel.AquirableButton = BuildAquirableButton("DoubleRewardButton", body, {0, -300}, {600, 150});
    panel.AquirableButton->ButtonSettings = reward;
}
} // namespace

engine::Template MakeLevelUpPanelTemplate(SomethingForSomethigSO reward)
{
    PanelFrameLook look;
    look.bodySize = {860, 900};
    // The reward is captured by value because the template can run this long after the call has
    // returned.
    return MakePanelTemplate<UI_Panel_LevelUp>("UI_Panel_LevelUp", look, [reward](UI_Panel_LevelUp& p, PanelFrame& f) {
        FillLevelUp(p, f, reward);
    });
}

void RegisterLevelUpPanel(SomethingForSomethigSO reward)
{
    RegisterPanelTemplate(GenericPanelType::LevelUp, MakeLevelUpPanelTemplate(reward));
}

engine::Template MakeRewardBurstTemplate(std::vector<std::shared_ptr<const engine::Sprite>> sprites)
{
    // The first function fills the root; the last one makes its transform, a RectTransform instead
    // of the plain kind, since the root holds a canvas.
    return engine::Template(
        "ParticleToTarget",
        [sprites](GameObject& root) {
            // Its own canvas over every screen: the icons fly across panels and HUD alike.
            auto* canvas = root.AddComponent<engine::Canvas>();
            canvas->sortingOrder = 100;
            GameObject* emitter = GameObject::CreateWith<RectTransform>("Burst", root.transform());
            auto* system = emitter->AddComponent<engine::ParticleSystem>();
            system->looping = false;
            // Nothing is emitted until the system is started explicitly. Unscaled time then keeps
            // the icons flying even while the game's time scale is zero.
            system->playOnEnable = false;
            system->useUnscaledTime = true;
            system->duration = 0.2f;
            // With no steady rate, the burst at time 0 is the only source of icons. Its 24 icons
            // exactly fill maxParticles, so a bigger burst needs both numbers raised.
            system->rateOverTime = 0;
            system->bursts = {{0, 24}};
            system->maxParticles = 24;
            // Longer than the 0.2 second duration, which limits emission only: icons born at time
            // 0 live on for 1.2 seconds.
            system->startLifetime = engine::ParticleRange(1.2f);
            system->startSpeed = engine::ParticleRange(500.0f, 900.0f);
            system->startSize = engine::ParticleRange(34.0f);
            // Without pictures the icons are golden dots; a picture flies in its own colours.
            system->startColor = sprites.empty() ? Color(1.0f, 0.82f, 0.20f, 1) : Color::white();
            system->shapeRadius = 40;
            // In world space, icons already in flight don't shift when the emitter itself is
            // moved.
            system->simulationSpace = engine::SimulationSpace::World;
            auto* renderer = emitter->AddComponent<engine::UiParticleRenderer>();
            renderer->system = system;
            auto* burst = emitter->AddComponent<ParticleToTarget>();
            burst->system = system;
            burst->ParticleSprite = sprites;
            // Free at first, then drawn home ever faster.
            burst->AnimCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        },
        [] { return std::make_unique<RectTransform>(); });
}
