/*
 * Checks which channels a fade writes and which it leaves to others. An image alpha fade, an image
 * colour animation and a canvas group fade run in turn on one object, so the image enters the
 * second with the colour the first left. Quarter-second frames keep the expected values exact.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateImageExtensions.h"

using namespace engine;

namespace {
struct Host : Component {};
} // namespace

TEST(AnimateImageExtensionsTest, AlphaFadeKeepsTheLiveColourOfTheImage)
{
    Engine engine;
    engine.Step(0.25);
    GameObject* go = GameObject::CreateWith<RectTransform>("Icon");
    Host* host = go->AddComponent<Host>();
    UiImage* image = go->AddComponent<UiImage>();
    image->SetColor({1, 0, 0, 1});
    RoutineHandle h = host->StartRoutine(AnimateImageExtensions::AnimateAlpha(image, 1, 0)->Run());
    engine.Step(0.25);
    image->SetColor({0, 1, 0, 0.9f});  // a tint change in the middle of the fade
    engine.Step(0.25);
    // Two frames are half of the one-second fade from 1 to 0, so alpha is 0.5. The new green
    // stays, but the 0.9 set with it is overwritten.
    EXPECT_EQ(image->GetColor(), (Color{0, 1, 0, 0.5f}));
    while (h.IsRunning()) engine.Step(0.25);
    EXPECT_EQ(image->GetColor(), (Color{0, 1, 0, 0}));

    // A colour animation, by contrast, owns every channel.
    RoutineHandle c = host->StartRoutine(AnimateImageExtensions::AnimateColor(image, 0.5f, Color::blue())->Run());
    // Set after the start, so blue at the end shows that the animation replaced red, green and
    // blue too.
    image->SetColor(Color::red());
    while (c.IsRunning()) engine.Step(0.25);
    EXPECT_EQ(image->GetColor(), Color::blue());

    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0.25f);
    RoutineHandle g = host->StartRoutine(AnimateCanvasGroupExtensions::AnimateAlpha(group, 0.5f, 1)->Run());
    // The fade sets out from the group's present alpha, so starting it causes no jump.
    EXPECT_EQ(group->GetAlpha(), 0.25f);
    while (g.IsRunning()) engine.Step(0.25);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}
