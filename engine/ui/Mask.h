#pragma once
// Clipping of a subtree to a rectangle. RectMask clips its children to its
// rectangle; Mask does the same using the rectangle of the graphic on its
// object, which it may hide. Both clip to the rectangle's screen bounds, so
// a rotated mask clips to the box around it.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class RectMask : public Component {
public:
    RectTransform* rectTransform() const;
};

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    RectTransform* rectTransform() const;
};

} // namespace engine
