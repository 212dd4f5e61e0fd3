#pragma once
// A UI image: a sprite (or a plain colour when it has none) filling its
// rectangle, tinted by its colour. Filled images show only a share of the
// sprite (horizontal, vertical or radial), sliced ones keep their borders
// unscaled. Taps on pixels below the alpha hit threshold go through.
// An image without a sprite may be drawn as a styled box instead (BoxStyle):
// rounded corners, a gradient, a border and a soft drop shadow.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

// Sizes in the rectangle's local units. The gradient runs from the image's
// colour to that colour times gradientTint; the border and shadow colours are
// faded with the image (canvas groups, state tint, its own alpha).
struct BoxStyle {
    float cornerRadius = 0;
    BoxPaint::Direction gradient = BoxPaint::Direction::None;
    Color gradientTint = Color::white();
    float borderWidth = 0;
    Color borderColor = Color::clear();
    Vector2 shadowOffset;  // x right, y up
    float shadowBlur = 0;
    Color shadowColor = Color::clear();
    bool styled() const
    {
        return cornerRadius > 0 || gradient != BoxPaint::Direction::None || (borderWidth > 0 && borderColor.a > 0) ||
               shadowColor.a > 0;
    }
};

class UiImage : public Graphic, public LayoutInput {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle patch
    bool preserveAspect = false;
    // Taps land only where the sprite's alpha is at least this (0 accepts all).
    float alphaHitTestMinimumThreshold = 0;
    BoxStyle box;  // used only while there is no sprite

    void SetSprite(std::shared_ptr<const Sprite> s);
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    // Resizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Draw(UiDrawContext& ctx) override;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;

    float preferredWidth() const override { return sprite ? sprite->size().x : 0; }
    float preferredHeight() const override { return sprite ? sprite->size().y : 0; }

private:
    Rect AspectRect(Rect r) const;
    void DrawSliced(UiDrawContext& ctx, const Matrix4x4& m, Rect r, Color c);
    // False when the box is turned on its screen, which plain fills then draw.
    bool DrawBox(UiDrawContext& ctx, const Matrix4x4& m, const Rect& r, const Rect& shown, Color c);
};

} // namespace engine
