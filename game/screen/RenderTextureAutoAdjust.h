#pragma once
// Render textures shown in the UI: a sizer that keeps a camera's texture at a
// fixed height and the aspect of the normal camera, and a one-shot snapshot
// of the main camera into a UI image.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

class RenderTextureAutoAdjust : public engine::Component {
public:
    int maxTextureHeight = 512;
    engine::Ref<engine::Camera> NormalCamera;
    engine::Ref<engine::Camera> RenderTextureCamera;
    std::shared_ptr<engine::Material> RenderTextureMaterial;
    engine::Ref<engine::RawImage> RenderTextureRawImage;
    std::shared_ptr<engine::RenderTexture> myRenderTexture;
    float TextureWidth = 0;
    float TextureHeight = 0;

    // Nothing while the camera renders to the screen.
    void ChangeRenderTextureSize();
    // The width a texture of that height gets for the aspect, truncated.
    static int WidthFor(float aspect, int height);

    void LateUpdate() override;

private:
    engine::Vector2 lastSize_{-1, -1};
};

class RenderTextureTransition : public engine::Component {
public:
    engine::Ref<engine::Camera> RenderTextureCamera;
    engine::Ref<engine::RawImage> RenderTextureRawImage;
    std::shared_ptr<engine::RenderTexture> myRenderTexture;

    void CreateRenderTexture();
    void DeactivateTexture();
    void ReleaseTexture();

    void Start() override;
    // The snapshot goes with its owner.
    void OnDestroy() override;
};
