#pragma once
// Alpha and interaction for a whole subtree: alpha multiplies every graphic
// under it, a non-interactable group makes every control under it refuse
// input (while still catching the taps that land on it), and a group that does
// not block ray casts lets taps through to what lies beneath.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one do not count.
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool v) { interactable = v; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

    // Walks the groups from go upwards (enabled groups on active objects).
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
    static float AlphaOf(const GameObject* go);
};

} // namespace engine
