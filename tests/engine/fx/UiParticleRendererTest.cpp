/*
 * Puts hand-made particles into a system and checks the pixels that its canvas renderer produces.
 * The fixture builds a canvas with one child that carries both the particle system and the
 * renderer, and steps the engine once. A test then sets the particles and draws into a fresh black
 * image, with no simulation step in between that could age or move them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fx/UiParticleRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class UiParticleRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::SetSize(100, 100);
        SceneManager::Get().Register("Ui", [](Scene&) {});
        SceneManager::Get().SetActiveScene(SceneManager::Get().LoadSceneNow("Ui"));
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject* fx = GameObject::CreateWith<RectTransform>("Fx", root->transform());
        system = fx->AddComponent<ParticleSystem>();
        system->playOnEnable = false;
        // In world space the positions written by a test are used as they are and not as offsets
        // from the Fx object.
        system->simulationSpace = SimulationSpace::World;
        renderer = fx->AddComponent<UiParticleRenderer>();
        engine.Step(0.1);
    }
    Image Draw()
    {
        Image frame(100, 100, Color32(0, 0, 0, 255));
        UiSystem::Get().UpdateLayout(true);
        UiSystem::Get().Draw(frame);
        return frame;
    }
    Engine engine;
    Canvas* canvas = nullptr;
    ParticleSystem* system = nullptr;
    UiParticleRenderer* renderer = nullptr;
};

TEST_F(UiParticleRendererTest, ParticlesAreDrawnWhereTheyAreOnTheCanvas)
{
    // Screen-space canvas: world units are pixels from the bottom left.
    Particle a;
    a.position = {20, 20, 0};
    a.startSize = 10;
    a.remainingLifetime = a.startLifetime = 1;
    a.startColor = Color32(255, 0, 0, 255);
    Particle b = a;
    b.position = {70, 60, 0};
    b.startSize = 4;
    b.startColor = Color32(0, 0, 255, 255);
    Particle both[] = {a, b};
    // The system is never played: particles that were set by hand are drawn all the same.
    system->SetParticles(both, 2);
    renderer->color = Color(1, 1, 1, 1);

    Image frame = Draw();
    EXPECT_EQ(frame.Get(20, 100 - 20), Color32(255, 0, 0, 255));
    // A size of 10 around 20 covers 15 to 25, so 16 and 24 are inside and 27 is not. The blue one,
    // size 4 around 70, ends at 72, so 74 stays black.
    EXPECT_EQ(frame.Get(16, 100 - 24), Color32(255, 0, 0, 255));  // inside the 10-pixel square
    EXPECT_EQ(frame.Get(27, 100 - 20), Color32(0, 0, 0, 255));     // outside it
    EXPECT_EQ(frame.Get(70, 100 - 60), Color32(0, 0, 255, 255));
    EXPECT_EQ(frame.Get(74, 100 - 60), Color32(0, 0, 0, 255));
    EXPECT_EQ(frame.Get(50, 50), Color32(0, 0, 0, 255));

    // Half-transparent graphic colour blends over what is below.
    renderer->color = Color(1, 1, 1, 0.5f);
    Image faded = Draw();
    // Half of 255 over black is 127.5, and the tolerance accepts either rounding. Row 80 is canvas
    // y 20, the centre of the red particle.
    EXPECT_NEAR(faded.Get(20, 80).r, 128, 1);

    system->Clear();
    Image empty = Draw();
    EXPECT_EQ(empty.Get(20, 80), Color32(0, 0, 0, 255));
}

} // namespace
