/*
 * Draws an image over its rectangle, tinted with the graphic's colour, or fills the rectangle with
 * that colour when there is no image.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Draw(UiDrawContext& ctx)
{
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    ScreenQuad q = QuadOf(ctx.LocalToPixel(rt), rt->rect());
    if (!texture || texture->empty()) {
        ctx.raster->FillQuad(q, Color32::From(c));
        return;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The source rectangle is in texels: uvRect.x 0.5 on a 200 wide image starts at 100.
    ctx.raster->DrawTexture(q, *texture, {uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h}, c);
}

} // namespace engine
