/*
 * Folds the groups met on the way from an object up through its parents into one answer. The
 * interaction and ray cast queries stop at the first group that refuses, while alpha multiplies
 * through to the end of the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <typename Fn>
void ForEachGroup(const GameObject* go, Fn&& fn)
{
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->IsDestroyRequested()) continue;
            if (!fn(*group)) return;
            // The walk ends only after this object's remaining groups have counted too.
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
} // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go)
{
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        if (!g.interactable) ok = false;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go)
{
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts) ok = false;
        return ok;
    });
    return ok;
}

float CanvasGroup::AlphaOf(const GameObject* go)
{
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // A group at 0.5 inside another at 0.5 gives 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

} // namespace engine
