#include "game/ui/PassTruClicks.h"

void PassTruClicks::Forward(engine::PointerEventKind kind, engine::PointerEventData& e)
{
    if (!Enabled || !newTarget) return;
    // Every hit, not only the top-most: the target lies under this overlay.
    for (const engine::RaycastResult& hit : engine::EventSystem::Get().RaycastAll(e.position))
        if (hit.gameObject && hit.gameObject.get() == newTarget.get())
            engine::EventSystem::Send(newTarget.get(), kind, e);
}
