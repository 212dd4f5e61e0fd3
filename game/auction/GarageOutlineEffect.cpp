/*
 * Turns the outline camera's finished mask into coloured rims and puts them on an overlay image.
 * LateUpdate keeps that camera matched to the view camera and enables it only when something would
 * be coloured; the end-of-render callback then reads the mask and redraws the rims. Both share
 * outlines_, which shrinks to one pixel while there is nothing to show.
 */
#include "game/auction/GarageOutlineEffect.h"

#include "engine/render/RenderTexture.h"
#include "game/auction/CameraOutlineController.h"

using engine::Color32;
using engine::Image;

namespace {
// True for opaque pure red, green or blue. Black fails with no channel at 255, yellow with two,
// and a softened 254, 0, 0 fails as well.
bool IsKey(Color32 c)
{
    if (c.a != 255) return false;
    const int high = (c.r == 255) + (c.g == 255) + (c.b == 255);
    const int none = (c.r == 0) + (c.g == 0) + (c.b == 0);
    return high == 1 && none == 2;
}
} // namespace

// The mask and out must be different images, since out is cleared before the mask is read.
void GarageOutlineEffect::DrawOutlines(const Image& mask, int thickness, Image& out)
{
    const int w = mask.width(), h = mask.height();
    if (out.width() != w || out.height() != h) out.Resize(w, h);
    out.Fill(Color32(0, 0, 0, 0));
    for (int y = 0; y < h; ++y) {
        const Color32* row = mask.Row(y);
        for (int x = 0; x < w; ++x) {
            if (!IsKey(row[x])) continue;
            // Each shape pixel paints the clear pixels around it: the rim lies just outside the shape.
            for (int dy = -thickness; dy <= thickness; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                const Color32* around = mask.Row(yy);
                Color32* target = out.Row(yy);
                for (int dx = -thickness; dx <= thickness; ++dx) {
                    const int xx = x + dx;
                    // With thickness 1 a lone key pixel at 5, 5 colours the eight pixels around
                    // it. Key neighbours are skipped, so shapes stay clear inside; where two rims
                    // overlap, the shape pixel scanned later wins.
                    if (xx < 0 || xx >= w || IsKey(around[xx])) continue;
                    target[xx] = row[x];
                }
            }
        }
    }
}

void GarageOutlineEffect::OnEnable()
{
    engine::Ref<GarageOutlineEffect> self(this);
    end_ = engine::RenderPipeline::OnEndCameraRendering([self](engine::Camera& camera) {
        if (self) self->OnEndCameraRendering(camera);
    });
    if (OutlineImage) OutlineImage->SetTexture(outlines_);
}

void GarageOutlineEffect::OnDisable() { end_.Reset(); }

void GarageOutlineEffect::LateUpdate()
{
    engine::Camera* outline = outlineController ? outlineController->OutlineCamera.get() : nullptr;
    if (!outline || !ViewCamera) return;
    outline->fieldOfView = ViewCamera->fieldOfView;
    outline->SetAspect(ViewCamera->aspect());
    // A mask with nothing coloured in it draws no rims: the camera rests until there is.
    const bool needed = outlineController->AnyItemOutlined();
    if (outline->enabled() != needed) outline->SetEnabled(needed);
    // The width test makes the shrink happen once, not on every idle frame.
    if (!needed && !outlines_->empty() && outlines_->width() > 1) {
        outlines_->Resize(1, 1);
        if (OutlineImage) OutlineImage->SetTexture(outlines_);
    }
}

void GarageOutlineEffect::OnEndCameraRendering(engine::Camera& camera)
{
    if (!outlineController || &camera != outlineController->OutlineCamera.get()) return;
    if (outlineController->GenerateVisibility || !camera.targetTexture()) return;  // the measure's renders draw no rims
    DrawOutlines(camera.targetTexture()->image(), Thickness, *outlines_);
    if (OutlineImage) OutlineImage->SetTexture(outlines_);
}
