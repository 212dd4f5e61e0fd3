#pragma once
// Shows any image (a camera's render target, a snapshot) in its rectangle.
// The image is shared, so its owner may keep drawing into it.

#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<const Image> texture;
    // Normalised, origin at the image's top left.
    Rect uvRect{0, 0, 1, 1};

    void SetTexture(std::shared_ptr<const Image> image) { texture = std::move(image); }
    void Draw(UiDrawContext& ctx) override;
};

} // namespace engine
