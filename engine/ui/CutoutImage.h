#pragma once
// A plain colour over its rectangle with a rectangular hole cut out of it,
// where another rectangle (the hole) lies: a dimmed screen that leaves one
// control in plain sight. The image still takes every tap on its rectangle,
// the hole's included, so nothing beneath is reached by accident; a graphic on
// the hole with a PointerForwarder passes the taps there on to the one control
// meant to get them. A hole closed to nothing leaves the whole rectangle covered.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class CutoutImage : public Graphic {
public:
    Ref<RectTransform> hole;
    // A frame drawn just outside the hole so the eye finds it.
    float borderWidth = 0;
    Color borderColor = Color::clear();

    void Draw(UiDrawContext& ctx) override;

    // The hole in this rectangle's local space, cut to it; false while there is none
    // (no hole, or one closed to nothing or lying outside).
    bool HoleRect(Rect* local) const;
};

} // namespace engine
