/*
 * Looks up a mask's rectangle afresh on each call, through its object's transform.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask::rectTransform() const
{
    // The cast also gives null when the transform is not a RectTransform.
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

RectTransform* Mask::rectTransform() const
{
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

} // namespace engine
