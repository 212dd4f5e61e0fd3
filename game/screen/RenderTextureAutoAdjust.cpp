/*
 * Holds two separate components that draw a camera into a texture for a raw image. The first keeps
 * the texture at a fixed height and follows the camera's aspect whenever its own rectangle changes
 * size. The second takes a single picture of the main camera at screen size when it starts.
 */
#include "game/screen/RenderTextureAutoAdjust.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

int RenderTextureAutoAdjust::WidthFor(float aspect, int height)
{
    // The fraction is cut off, not rounded: an aspect of 0.75 at height 1001 gives 750.75 and so
    // 750.
    return static_cast<int>(aspect * static_cast<float>(height));
}

void RenderTextureAutoAdjust::ChangeRenderTextureSize()
{
    // Only a camera that already draws into a texture is served; one that draws to the screen is
    // left alone.
    if (!RenderTextureCamera || !RenderTextureCamera->targetTexture()) return;
    RenderTextureCamera->targetTexture()->Release();
    const float aspect = NormalCamera ? NormalCamera->aspect() : 1.0f;
    const int width = WidthFor(aspect, maxTextureHeight);
    myRenderTexture = std::make_shared<engine::RenderTexture>(width > 0 ? width : 1, maxTextureHeight, 24);
    TextureWidth = static_cast<float>(width);
    TextureHeight = static_cast<float>(maxTextureHeight);
    if (RenderTextureMaterial) RenderTextureMaterial->SetTexture("InputTexture", myRenderTexture->texture());
    if (RenderTextureRawImage) RenderTextureRawImage->SetTexture(myRenderTexture->texture());
    RenderTextureCamera->SetTargetTexture(myRenderTexture);
}

// The first layout counts as a change of size.
void RenderTextureAutoAdjust::LateUpdate()
{
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!own) return;
    const engine::Vector2 size = own->size();
    if (size == lastSize_) return;
    lastSize_ = size;
    ChangeRenderTextureSize();
}

void RenderTextureTransition::Start() { CreateRenderTexture(); }

void RenderTextureTransition::CreateRenderTexture()
{
    engine::Camera* camera = engine::Camera::main();
    RenderTextureCamera = camera;
    if (!camera) return;
    const int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
    if (w <= 0 || h <= 0) return;
    if (myRenderTexture) myRenderTexture->Release();
    myRenderTexture = std::make_shared<engine::RenderTexture>(w, h, 24);
    // The camera is borrowed for one Render call. Its earlier target is kept here and put back at
    // the end, so it goes on drawing where it did before.
    std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture();
    camera->SetTargetTexture(myRenderTexture);
    myRenderTexture->Create();
    camera->Render();
    if (RenderTextureRawImage) RenderTextureRawImage->SetTexture(myRenderTexture->texture());
    camera->SetTargetTexture(previous);
}

void RenderTextureTransition::DeactivateTexture()
{
    if (RenderTextureCamera) RenderTextureCamera->SetTargetTexture(nullptr);
}

void RenderTextureTransition::ReleaseTexture()
{
    if (myRenderTexture) myRenderTexture->Release();
}

void RenderTextureTransition::OnDestroy()
{
    // The camera is detached only if it still draws into this texture; a target set by someone
    // else stays. This comes before the release, so the camera is not left with a released
    // texture.
    if (RenderTextureCamera && RenderTextureCamera->targetTexture() == myRenderTexture)
        RenderTextureCamera->SetTargetTexture(nullptr);
    ReleaseTexture();
    myRenderTexture.reset();
}
