/*
 * Checks two components that turn their object by a fixed angle each frame, comparing whole
 * rotations by the angle between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/animation/Rotatefan.h"
#include "game/animation/randomRotate.h"

using namespace engine;

TEST(RotatefanTest, TurnsByItsSpeedEachFrameWhateverTheFrameRateOrTimeScale)
{
    struct Case {
        int fps;
        float degreesPerSecond;
    };
    for (const Case c : {Case{30, 150}, Case{60, 300}}) {
        Engine engine;
        GameObject* go = GameObject::Create("Fan");
        go->AddComponent<Rotatefan>();  // 5 degrees a frame
        Time::setTimeScale(0);
        // At 30 frames a second this is 3 frames of 5 degrees, 15 in all; at 60 it is 6 frames and
        // 30 degrees.
        engine.StepFrames(c.fps / 10, 1.0 / c.fps);  // a tenth of a second
        // The scale is global, so it is put back before the next case.
        Time::setTimeScale(1);
        const Quaternion expected = Quaternion::Euler(0, 0, c.degreesPerSecond / 10);
        EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), expected), 0.01f) << c.fps;
    }
}

TEST(RotatefanTest, RandomRotateTurnsAboutItsOwnAxesEachFrame)
{
    Engine engine;
    GameObject* go = GameObject::Create("Tumbler");
    // The tilt separates the object's own z axis from the world's; without it both would give the
    // same result.
    go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto* r = go->AddComponent<randomRotate>();
    r->x = 0;
    r->y = 0;
    r->z = 10;
    engine.StepFrames(3, 0.1);
    // About its own z (tipped onto the world's y by the first turn).
    const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 30);
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), expected), 0.01f);
}
