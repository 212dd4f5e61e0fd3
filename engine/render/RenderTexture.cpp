/*
 * Manages the memory of an off-screen target and copies pixels out of the active one. The
 * constructor only fixes the size, at least 1 by 1, and Create allocates pixels and depth. Release
 * empties the image but keeps the object, so pointers handed out by texture() stay valid.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

RenderTexture* RenderTexture::active_ = nullptr;

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits), image_(std::make_shared<Image>())
{
}

RenderTexture::~RenderTexture()
{
    // Otherwise ReadPixels would go on reading through a pointer to a destroyed texture.
    if (active_ == this) active_ = nullptr;
}

void RenderTexture::Create()
{
    if (IsCreated()) return;
    image_->Resize(width_, height_, Color32(0, 0, 0, 0));
    depth_.assign(static_cast<size_t>(width_) * height_, 1.0f);
}

void RenderTexture::Release()
{
    image_->Resize(0, 0);
    depth_.clear();
    // clear() alone keeps the capacity, so the memory would not be given back.
    depth_.shrink_to_fit();
}

Image RenderTexture::ReadPixels(const Rect& rect)
{
    const Image& src = active_ ? active_->image() : Screen::frame();
    // Truncation toward zero, as the callers' integer rectangles expect.
    int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0) return Image();
    Image out = src.Crop(x, y, w, h);
    if (out.empty()) return Image();
    return out;  // moved, not copied: a read-back can be the whole target
}

} // namespace engine
