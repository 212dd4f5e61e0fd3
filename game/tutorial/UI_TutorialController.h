#pragma once
// The tutorial's dim overlay: a canvas group whose alpha and interactivity the
// steps animate, a button over the whole overlay (a tap anywhere on the dim
// area) and the moving hole, a cut-out whose tap forwarder lets a tap reach
// the one control it frames.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PassTruClicks.h"

class UI_TutorialController : public engine::Component {
public:
    float FadeInCanvasTime = 0.5f;   // real seconds
    float FadeOutCanvasTime = 0.5f;
    float OpenHoleTime = 0.5f;
    float MoveToTargetTime = 0.5f;
    engine::Ref<engine::Button> WholeScreneButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> MovingHole;
    engine::Ref<PassTruClicks> HolePasstruClicks;
    engine::Ref<engine::Graphic> HoleGraphic;  // clear; takes taps only while the hole forwards them

    // The hole passes taps to target from now on (null: to nobody, and takes none).
    void ForwardHoleTapsTo(engine::GameObject* target);

    // Interactive and fully transparent.
    void ResetCanvasAlpha();
    // The hole at the overlay's centre (keeping its depth) with that size.
    void ResetHole(engine::Vector2 newSize);
    void SetInteractable(bool on);

    // Fade in: not interactive, then the alpha to the value. Fade out: the alpha to the
    // value, then interactive.
    engine::Routine FadeInOutCanvas(bool FadeIn, float fadeInOutValue);
    // The hole's size to (x, y) of Size.
    engine::Routine OpenCloseHole(engine::Vector3 Size, float intTime);
    // The hole's world position to `position` over MoveToTargetTime.
    engine::Routine MoveToTarget(engine::Vector3 position);
    // Both at once onto the target, read once at the start. A size of zero frames the
    // target: its own size on the overlay plus a margin.
    engine::Routine MoveToTargetAndOpenHole(engine::Ref<engine::RectTransform> target, engine::Vector3 Size);

    // The centre of a rectangle in world space, where the hole goes for it.
    static engine::Vector3 CentreOf(const engine::RectTransform* target);
    // The rectangle's size in the overlay's own units.
    engine::Vector2 SizeOnOverlay(const engine::RectTransform* target) const;
};
