/*
 * Checks how a screen position or a chosen object turns into a hit, and which object then gets the
 * event. Scenes are boxes under root, probed by ray casts, by taps aimed at an object or pixel, by
 * events sent straight to an object, or by events pushed as input. The last tests add forwarders,
 * which lie on top and pass taps to one object beneath. Positions are in screen pixels, but box
 * sizes are in canvas units of half a pixel, and (270, 480) is the centre.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Mask.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class EventSystemTest : public UiFixture {
protected:
    // The listener keeps the raw pointer, so the counter must outlive every click on the button.
    // Among siblings, a button made later lies on top, which the tests use to set up what covers
    // what.
    Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size, int* counter)
    {
        UiImage* img = Box(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([counter] { ++*counter; });
        return b;
    }
};

// Records every event it gets, to check forwarding.
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    // Must be set before the first event arrives, as the handlers write through it directly.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + ".down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + ".up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name + ".click"); }
};

TEST_F(EventSystemTest, RaycastReturnsEveryHitTopMostFirst)
{
    UiImage* back = Box("Back", root, {}, {600, 600});
    UiImage* middle = Box("Middle", back->rectTransform(), {}, {300, 300});
    UiImage* label = Box("Label", root, {}, {100, 100});
    label->raycastTarget = false;  // drawn but not hit
    // Its centre is 400 units, or 200 pixels, to the right, so it spans x 445 to 495 and the ray
    // at 270 misses it.
    Box("Elsewhere", root, {400, 0}, {100, 100});

    auto hits = events().RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), middle->gameObject());
    EXPECT_EQ(hits[1].gameObject.get(), back->gameObject());
    // Middle is a child of Back and is drawn after it, so it has the higher draw index and comes
    // first in the hits.
    EXPECT_GT(hits[0].drawIndex, hits[1].drawIndex);

    // A canvas of higher sorting order draws, and is hit, on top.
    GameObject* overlay = GameObject::CreateWith<RectTransform>("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    // The fixture's canvas now outranks the overlay's 5, so Popup comes last although it was
    // created last.
    canvas->sortingOrder = 10;
    UiImage* top = Box("Popup", static_cast<RectTransform*>(overlay->transform()), {}, {50, 50});
    hits = events().RaycastAll({270, 480});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), middle->gameObject());
    EXPECT_EQ(hits[2].gameObject.get(), top->gameObject());
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhoGetsTheTap)
{
    int under = 0, inside = 0;
    Button* below = MakeButton("Below", root, {}, {400, 400}, &under);
    (void)below;
    // The panel has no graphic of its own, so only the button inside it can catch a tap before
    // Below does.
    RectTransform* panel = Rect("Panel", root, {}, {400, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* inner = Rect("Inner", panel);
    Button* button = MakeButton("Button", inner, {}, {200, 200}, &inside);

    struct Case {
        bool interactable, blocks;
        int inside, under;
    };
    // Non-interactable: the group's button catches the tap and does nothing, so
    // the button beneath gets nothing either. Not blocking: taps fall through.
    const Case cases[] = {{true, true, 1, 0}, {false, true, 0, 0}, {true, false, 0, 1}, {false, false, 0, 1}};
    for (const auto& c : cases) {
        inside = under = 0;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocks;
        // TapObject aims at the button's place on screen. With blocking off, the tap therefore
        // lands on Below even though the inner button was named.
        events().TapObject(button->gameObject());
        EXPECT_EQ(inside, c.inside) << c.interactable << c.blocks;
        EXPECT_EQ(under, c.under) << c.interactable << c.blocks;
    }
    // A nested group that ignores its parents takes interaction back.
    group->interactable = false;
    // The last case left blocking off. Turning it on again leaves interactable as the one parent
    // setting the nested group has to override.
    group->blocksRaycasts = true;
    auto* own = inner->gameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    inside = 0;
    events().TapObject(button->gameObject());
    EXPECT_EQ(inside, 1);
}

TEST_F(EventSystemTest, TapObjectHitsWhateverCoversIt)
{
    int clicks = 0, blockerClicks = 0;
    Button* b = MakeButton("Target", root, {}, {200, 200}, &clicks);
    // At 1080 by 1920 units this covers the whole screen, and as the later sibling it lies above
    // Target.
    Button* cover = MakeButton("Cover", root, {}, {1080, 1920}, &blockerClicks);
    EXPECT_EQ(events().TapObject(b->gameObject()), cover->gameObject());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(blockerClicks, 1);
    // An inactive object drops out of hit testing at once; no frame has to run before the next
    // tap.
    cover->gameObject()->SetActive(false);
    EXPECT_EQ(events().TapObject(b->gameObject()), b->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MasksClipHitsAndTransparentPixelsLetTapsThrough)
{
    RectTransform* clip = Rect("Clip", root, {}, {200, 200});
    clip->gameObject()->AddComponent<RectMask>();
    UiImage* wide = Box("Wide", clip, {}, {1000, 200});
    EXPECT_FALSE(events().RaycastAll({270, 480}).empty());
    // Wide spans x 20 to 520, so pixel 470 is on the image itself. Only the mask, which spans 220
    // to 320, can turn this hit away.
    EXPECT_TRUE(events().RaycastAll({270 + 200, 480}).empty());  // outside the mask

    // Left half opaque, right half clear.
    auto img = std::make_shared<Image>(4, 1, Color32(255, 255, 255, 255));
    img->Set(2, 0, Color32(255, 255, 255, 0));
    img->Set(3, 0, Color32(255, 255, 255, 0));
    wide->SetSprite(Sprite::FromImage(img));
    // The image now spans x 220 to 320, so each of its four columns is 25 pixels wide. The probe
    // at 245 falls between two opaque columns and the one at 295 between two clear ones, so
    // rounding at a column edge cannot change the result.
    wide->rectTransform()->SetSizeDelta({200, 200});
    wide->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_FALSE(events().RaycastAll({270 - 25, 480}).empty());
    EXPECT_TRUE(events().RaycastAll({270 + 25, 480}).empty());
}

TEST_F(EventSystemTest, EventsCanBeSentToAChosenObject)
{
    std::vector<std::string> log;
    UiImage* hole = Box("Hole", root, {}, {200, 200});
    GameObject* target = Box("Target", root, {300, 0}, {100, 100})->gameObject();
    auto* rec = target->AddComponent<Recorder>();
    rec->log = &log;
    (void)hole;
    PointerEventData data;
    EXPECT_TRUE(EventSystem::Send(target, PointerEventKind::Down, data));
    EXPECT_TRUE(EventSystem::Send(target, PointerEventKind::Click, data));
    // Send reports whether the object handled the event; Hole has an image but no click handler.
    EXPECT_FALSE(EventSystem::Send(hole->gameObject(), PointerEventKind::Click, data));
    GameObject* child = Box("Child", static_cast<RectTransform*>(target->transform()), {}, {10, 10})->gameObject();
    // Child has no handler, so the event climbs to its parent, and the result is the object that
    // took it.
    EXPECT_EQ(EventSystem::SendUpwards(child, PointerEventKind::Up, data), target);
    EXPECT_EQ(log, (std::vector<std::string>{"Target.down", "Target.click", "Target.up"}));
}

TEST_F(EventSystemTest, BackendEventsHittingUiAreMarkedUsed)
{
    // Pushed as a backend would; the frame hands them to the UI first.
    int clicks = 0;
    MakeButton("Button", root, {}, {200, 200}, &clicks);
    Input::Push({PointerPhase::Down, {270, 480}});
    Input::Push({PointerPhase::Up, {270, 480}});
    // The button spans x 220 to 320 and y 430 to 530, so this second pair misses it.
    Input::Push({PointerPhase::Down, {10, 10}});
    Input::Push({PointerPhase::Up, {10, 10}});
    engine.Step(1.0 / 60);
    // The events can still be read after the step, in the order pushed, so world code can skip
    // those the UI has used.
    const auto& ev = Input::Events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_TRUE(ev[0].usedByUi);
    EXPECT_TRUE(ev[1].usedByUi);
    EXPECT_FALSE(ev[2].usedByUi);  // for the world ray cast
    EXPECT_FALSE(ev[3].usedByUi);
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

// Passes its taps on to one object beneath, the way a tutorial's hole does.
class Forwarder : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public PointerClickHandler,
                  public PointerForwarder {
public:
    // While this is empty, taps stop at the forwarder and nothing beneath it counts as in reach.
    Ref<GameObject> target;
    // Press and release are taken here and not passed on, so the target receives a click without a
    // down or an up.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& e) override
    {
        // Sent straight to the target with no new ray cast, so an object lying between the two
        // gets nothing.
        if (target) EventSystem::Send(target.get(), PointerEventKind::Click, e);
    }
    // Names where a tap would end up, so that CanTap can give its answer without any click being
    // sent.
    GameObject* forwardTarget() const override { return target.get(); }
};

class CutoutTest : public EventSystemTest {};

TEST_F(CutoutTest, ACutoutDimsAllButItsHoleAndOnlyTheHolesForwarderLetsATapThrough)
{
    int under = 0, beside = 0, dimTaps = 0;
    Button* button = MakeButton("Under", root, {0, 0}, {200, 200}, &under);
    Button* other = MakeButton("Other", root, {0, 0}, {60, 60}, &beside);  // also in the hole, on top
    RectTransform* overlay = Rect("Overlay", root, {}, {1080, 1920});
    auto* dim = overlay->gameObject()->AddComponent<CutoutImage>();
    // Full opacity makes the dimmed pixels exactly black, so they can be compared for equality.
    dim->color = Color(0, 0, 0, 1);
    overlay->gameObject()->AddComponent<Button>()->onClick.AddListener([&dimTaps] { ++dimTaps; });
    // The clear colour keeps the hole out of the picture, yet it can still be hit. As a child of
    // the overlay it lies above it and gets the tap first.
    UiImage* hole = Box("Hole", overlay, {0, 0}, {240, 240}, Color::clear());
    dim->hole = hole->rectTransform();

    // Frame pixels: the screen is half the canvas, so the hole spans 120 pixels round the centre.
    Image frame = Render();
    // Pixel 310 is inside the hole (210 to 330) and on Under (220 to 320), but clear of Other (255
    // to 285). The next probe, at 350, is past the hole's edge.
    EXPECT_EQ(frame.Get(270 + 40, 480), Color32(255, 255, 255, 255)) << "the button shows through the hole";
    EXPECT_EQ(frame.Get(270 + 80, 480), Color32(0, 0, 0, 255)) << "dim beside the hole";
    EXPECT_EQ(frame.Get(20, 20), Color32(0, 0, 0, 255));

    EXPECT_FALSE(events().CanTap(button->gameObject())) << "seen, but not in reach without a forwarder";
    auto* forwarder = hole->gameObject()->AddComponent<Forwarder>();
    forwarder->target = button->gameObject();
    EXPECT_TRUE(events().CanTap(button->gameObject()));
    EXPECT_FALSE(events().CanTap(other->gameObject())) << "only the forwarder's target gets through";
    events().TapObject(button->gameObject());
    EXPECT_EQ(under, 1);
    // Other lies above Under at the tapped point, so this shows that the click went to the target
    // and not to the topmost button in the hole.
    EXPECT_EQ(beside, 0);
    events().TapScreen(20, 20);
    EXPECT_EQ(dimTaps, 1) << "outside the hole the overlay takes the tap";

    // Far smaller than a pixel, so no pixel is left uncovered.
    hole->rectTransform()->SetSizeDelta({0.01f, 0.01f});
    frame = Render();
    EXPECT_EQ(frame.Get(270 + 40, 480), Color32(0, 0, 0, 255)) << "a closed hole leaves everything dimmed";
}

TEST_F(CutoutTest, ATapCheckFollowsAForwarderOnTopToItsTarget)
{
    int clicks = 0, other = 0;
    Button* target = MakeButton("Target", root, {0, 0}, {200, 200}, &clicks);
    Button* beside = MakeButton("Beside", root, {0, 0}, {200, 200}, &other);
    // The order from the bottom is now Beside, Target, Cover, so Beside has both of the others
    // above it.
    beside->transform()->SetSiblingIndex(0);  // beneath the target
    UiImage* cover = Box("Cover", root, {0, 0}, {300, 300});
    auto* forwarder = cover->gameObject()->AddComponent<Forwarder>();
    EXPECT_FALSE(events().CanTap(target->gameObject())) << "forwarding nothing, the cover hides it";
    forwarder->target = target->gameObject();
    EXPECT_TRUE(events().CanTap(target->gameObject()));
    EXPECT_FALSE(events().CanTap(beside->gameObject())) << "only the forwarder's target is in reach";
    events().TapObject(target->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
    // The forwarder still points here, but CanTap also asks whether the control would act.
    // TapObject differs: it returns a disabled button that catches the tap.
    target->SetInteractable(false);
    EXPECT_FALSE(events().CanTap(target->gameObject())) << "a control that refuses input stays out of reach";
}

} // namespace
