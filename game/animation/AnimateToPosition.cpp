/*
 * Steps ToAnimate toward a goal fixed at the call, one step per frame, in a routine that holds
 * only a Ref to the component.
 */
#include "game/animation/AnimateToPosition.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Reads the mover's settings every frame; ends if the mover or its object goes.
engine::Routine MoveTo(engine::Ref<AnimateToPosition> self, engine::Vector3 GoToPosition)
{
    for (;;) {
        if (!self || !self->ToAnimate) co_return;
        engine::Transform* t = self->ToAnimate->transform();
        const engine::Vector3 at = t->position();
        // z is left out of the distance, so any z still to go is covered by the final snap.
        const float planar = engine::Vector2::Distance({at.x, at.y}, {GoToPosition.x, GoToPosition.y});
        if (planar < 0.01f) break;
        // speed is in units per second: 5 over a 0.02 second frame moves at most 0.1.
        t->SetPosition(engine::Vector3::MoveTowards(at, GoToPosition, self->speed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    self->ToAnimate->transform()->SetPosition(GoToPosition);
    co_await engine::NextFrame();
}

} // namespace

engine::Routine AnimateToPosition::AnimatePositionTo(engine::Vector3 GoToPosition)
{
    return MoveTo(engine::Ref<AnimateToPosition>(this), GoToPosition);
}
