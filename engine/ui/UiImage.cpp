/*
 * Turns an image's rectangle into rasterizer calls. Draw fits the rectangle to the sprite's
 * aspect, then takes one path: a styled box when there is no sprite, nine patches for a sliced
 * sprite with borders, or one quad cut down by the fill amount. Local y runs up while texture rows
 * and pixels run down, so vertical steps flip between the two. The tap test fits the rectangle the
 * same way as drawing does.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiImage::SetSprite(std::shared_ptr<const Sprite> s)
{
    sprite = std::move(s);
    // The preferred size comes from the sprite, so a new one can move the layout. Assigning the
    // public field directly skips this mark.
    UiSystem::MarkLayoutDirty();
}

void UiImage::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(0, sprite->size().x);
    rt->SetSizeWithCurrentAnchors(1, sprite->size().y);
}

// Shrinks one side to the sprite's aspect and shares out the spare room by the pivot. A 200x100
// sprite in a 100x100 rectangle with pivot y 0.5 gets height 50 and moves up by 25.
Rect UiImage::AspectRect(Rect r) const
{
    if (!preserveAspect || !sprite || sprite->size().y <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite->size().x / sprite->size().y;
    float rectAspect = r.width / r.height;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UiImage::Draw(UiDrawContext& ctx)
{
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    const Matrix4x4 m = ctx.LocalToPixel(rt);
    Rect r = AspectRect(rt->rect());
    Rect tex = sprite ? sprite->rect : Rect{};
    Rasterizer2D& ras = *ctx.raster;

    auto draw = [&](const Rect& local, const Rect& texRect, const RadialFill* radial) {
        ScreenQuad q = QuadOf(m, local);
        if (sprite && sprite->texture)
            ras.DrawTexture(q, *sprite->texture, texRect, c, radial);
        else
            ras.FillQuad(q, Color32::From(c), radial);
    };

    // For horizontal and vertical fills r stays the full box and only shown shrinks, so corners
    // and gradient keep their shape as the amount changes. Radial fills skip the box and end as a
    // plain quad.
    if (!sprite && box.styled()) {
        Rect shown = r;
        if (type == ImageType::Filled && fillMethod != FillMethod::Radial360) {
            const float amount = Mathf::Clamp01(fillAmount);
            if (amount <= 0) return;
            if (fillMethod == FillMethod::Horizontal) {
                shown.width *= amount;
                if (fillOrigin == 1) shown.x = r.xMax() - shown.width;
            } else {
                shown.height *= amount;
                if (fillOrigin == 1) shown.y = r.yMax() - shown.height;
            }
        }
        // When DrawBox refuses, control falls through to the plain fills below, which work out the
        // filled part again from r.
        if ((type != ImageType::Filled || fillMethod != FillMethod::Radial360) && DrawBox(ctx, m, r, shown, c)) return;
    }
    if (type == ImageType::Sliced && sprite && sprite->hasBorder()) {
        DrawSliced(ctx, m, r, c);
        return;
    }
    if (type != ImageType::Filled) {
        draw(r, tex, nullptr);
        return;
    }
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        Rect lr = r, tr = tex;
        lr.width *= amount;
        tr.width *= amount;
        // Both rectangles move to the right end. At amount 0.25 a 100 wide rectangle draws from 75
        // to 100 and shows the last quarter of the texture.
        if (fillOrigin == 1) {
            lr.x = r.xMax() - lr.width;
            tr.x = tex.xMax() - tr.width;
        }
        draw(lr, tr, nullptr);
        break;
    }
    case FillMethod::Vertical: {
        Rect lr = r, tr = tex;
        lr.height *= amount;
        tr.height *= amount;
        if (fillOrigin == 1)
            lr.y = r.yMax() - lr.height;  // from the top: texture rows from its top
        else
            tr.y = tex.yMax() - tr.height;  // from the bottom: the texture's bottom rows
        draw(lr, tr, nullptr);
        break;
    }
    case FillMethod::Radial360: {
        RadialFill radial{amount, fillOrigin, fillClockwise};
        draw(r, tex, &radial);
        break;
    }
    }
}

void UiImage::DrawSliced(UiDrawContext& ctx, const Matrix4x4& m, Rect r, Color c)
{
    const Sprite& s = *sprite;
    // Borders in local units (one sprite pixel per unit); shrunk when the
    // rectangle is smaller than both borders together.
    float l = s.border.x, b = s.border.y, rr = s.border.z, t = s.border.w;
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so each is drawn 20 wide and the two
    // meet instead of crossing.
    if (l + rr > r.width && l + rr > 0) {
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - t, r.yMin() + b, r.yMin()};  // top to bottom
    const Rect& tex = s.rect;
    // The texture cuts keep the full border sizes even when the drawn borders shrank, so corners
    // are squeezed, not cropped.
    const float us[4] = {tex.xMin(), tex.xMin() + s.border.x, tex.xMax() - s.border.z, tex.xMax()};
    const float vs[4] = {tex.yMin(), tex.yMin() + s.border.w, tex.yMax() - s.border.y, tex.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect local{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            Rect texRect{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            // A missing border, or borders that use up the whole rectangle, leave patches with no
            // area.
            if (local.width <= 0 || local.height <= 0 || texRect.width <= 0 || texRect.height <= 0) continue;
            ctx.raster->DrawTexture(QuadOf(m, local), *s.texture, texRect, c);
        }
}

bool UiImage::DrawBox(UiDrawContext& ctx, const Matrix4x4& m, const Rect& r, const Rect& shown, Color c)
{
    const ScreenQuad q = QuadOf(m, r);
    // The rounded shape is upright in pixels, so a quad whose axes lean even slightly is refused.
    if (q.axisU.y != 0 || q.axisV.x != 0 || r.width <= 0 || r.height <= 0) return false;
    const float sx = std::fabs(q.axisU.x) / r.width, sy = std::fabs(q.axisV.y) / r.height;
    // Where the axes scale differently, the smaller scale serves the radius, blur and border width
    // alike: at sx 2 and sy 3 a radius of 8 becomes 16 pixels.
    const float scale = std::min(sx, sy);
    // An axis may point towards lower pixels, since y flips and scales can be negative; min and
    // max put the edges back in order.
    const float x0 = std::min(q.origin.x, q.origin.x + q.axisU.x), x1 = std::max(q.origin.x, q.origin.x + q.axisU.x);
    const float y0 = std::min(q.origin.y, q.origin.y + q.axisV.y), y1 = std::max(q.origin.y, q.origin.y + q.axisV.y);
    const RoundedBox shape{x0, y0, x1, y1, box.cornerRadius * scale};
    Rasterizer2D& ras = *ctx.raster;
    const PixelRect kept = ras.clip();
    // A partial fill narrows the clip and still draws the whole shape, so the shadow and border
    // are cut too. Rounding keeps pixels whose centres lie inside: edges 10.2 and 20.6 give 10 and
    // 21.
    if (!(shown == r)) {
        const ScreenQuad sq = QuadOf(m, shown);
        const float a = std::min(sq.origin.x, sq.origin.x + sq.axisU.x), b = std::max(sq.origin.x, sq.origin.x + sq.axisU.x);
        const float t = std::min(sq.origin.y, sq.origin.y + sq.axisV.y), u = std::max(sq.origin.y, sq.origin.y + sq.axisV.y);
        ras.SetClip(kept.Intersect({static_cast<int>(std::ceil(a - 0.5f)), static_cast<int>(std::ceil(t - 0.5f)),
                                    static_cast<int>(std::ceil(b - 0.5f)), static_cast<int>(std::ceil(u - 0.5f))}));
    }
    // The border and shadow fade and darken with the fill.
    auto faded = [&](Color k) {
        // Only the alpha comes from c. The colour channels take the state tint alone, so the
        // image's own colour does not stain its border or shadow.
        Color out{k.r * stateTint.r, k.g * stateTint.g, k.b * stateTint.b, k.a * c.a};
        return Color32::From(out);
    };
    Color end = c * box.gradientTint;
    end.a = c.a * box.gradientTint.a;
    if (box.shadowColor.a > 0) {
        // The offset is y up and pixels are y down: an offset y of -4 at sy 2 moves the shadow 8
        // pixels down.
        const float dx = box.shadowOffset.x * sx, dy = -box.shadowOffset.y * sy;
        const bool opaque = c.a >= 1 && end.a >= 1 && shown == r;  // the fill hides what is under it
        ras.FillShadow({x0 + dx, y0 + dy, x1 + dx, y1 + dy, shape.radius}, std::max(1.0f, box.shadowBlur * scale),
                       faded(box.shadowColor), opaque ? &shape : nullptr);
    }
    ras.FillRoundedRect(shape, {Color32::From(c), Color32::From(end), box.gradient});
    if (box.borderWidth > 0 && box.borderColor.a > 0)
        ras.StrokeRoundedRect(shape, std::max(1.0f, box.borderWidth * scale), faded(box.borderColor));
    // Gives the caller back the clip that a partial fill narrowed.
    ras.SetClip(kept);
    return true;
}

bool UiImage::IsRaycastLocationValid(Vector2 lp) const
{
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture) return true;
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    Rect r = AspectRect(rt->rect());
    if (r.width <= 0 || r.height <= 0) return false;
    // v is measured from the top edge, to match the texture's rows.
    float u = (lp.x - r.x) / r.width, v = (r.yMax() - lp.y) / r.height;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    // The min keeps the far edge inside the sprite: u = 1 on a 64 wide sprite reads column 63, not
    // 64.
    int x = static_cast<int>(sprite->rect.x + std::min(u * sprite->rect.width, sprite->rect.width - 1));
    int y = static_cast<int>(sprite->rect.y + std::min(v * sprite->rect.height, sprite->rect.height - 1));
    return static_cast<float>(sprite->texture->Get(x, y).a) / 255.0f >= alphaHitTestMinimumThreshold;
}

} // namespace engine
