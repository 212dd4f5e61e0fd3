#pragma once
// An image a camera renders into, with its own depth buffer. One render
// texture may be "active": ReadPixels copies from it (or from the screen's
// frame when none is active).

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    // Allocates the pixels (cleared to transparent black); rendering creates
    // the texture when needed.
    void Create();
    // Frees the pixels; a later render creates them again.
    void Release();
    bool IsCreated() const { return !image_->empty(); }

    Image& image() { return *image_; }
    const Image& image() const { return *image_; }
    // Shared with materials and UI images that show this texture.
    std::shared_ptr<const Image> texture() const { return image_; }
    std::vector<float>& depth() { return depth_; }

    static RenderTexture* active() { return active_; }
    static void SetActive(RenderTexture* texture) { active_ = texture; }

    // A new RGBA8 copy of a rectangle of the active target (the screen's frame
    // when no texture is active). x from the left, y from the top edge, row 0
    // the top row; fractions are dropped and the rectangle is clamped to the
    // target, so the copy may be smaller than asked (empty when outside).
    static Image ReadPixels(const Rect& rect);

private:
    int width_, height_, depthBits_;
    std::shared_ptr<Image> image_;
    std::vector<float> depth_;
    static RenderTexture* active_;
};

} // namespace engine
