#pragma once
// A camera renders the renderers on the layers of its culling mask into its
// target texture, or into the screen's frame when it has none. Screen
// coordinates are pixels of that target with the origin at the bottom left;
// viewport coordinates run 0..1 the same way. The camera looks along its
// object's forward (+z) axis.
//
// Base cameras clear as their clear flags say and are rendered every frame by
// the FrameRenderer in depth order; overlay cameras never clear colour and are
// drawn right after the base camera whose stack lists them.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/Layers.h"

namespace engine {

class RenderTexture;
class Image;

class Camera : public Component {
public:
    enum class ClearFlags {
        SolidColor,  // colour and depth
        Depth,       // depth only
        Nothing,     // draw over what is there ("don't clear")
    };
    enum class RenderType { Base, Overlay };

    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    int cullingMask = Layers::AllMask;
    float depth = 0.0f;  // lower renders first
    RenderType renderType = RenderType::Base;
    // Overlay cameras drawn right after this base camera, in order.
    std::vector<Ref<Camera>> cameraStack;
    // Overlay cameras clear depth before drawing unless this is off.
    bool overlayClearsDepth = true;
    // Meshes with a coarse cut draw it while they are small on this camera's
    // target (see Mesh::coarse): for masks and measures, not for the picture.
    bool coarseMeshes = false;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

    // Size of the target in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height; an aspect set here wins until ResetAspect.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Pixels from the bottom left; z = distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // z = distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }
    Ray ViewportPointToRay(Vector2 viewport) const;

    // Renders now, synchronously: begin callbacks, clear, opaque surfaces front
    // to back, transparent ones back to front, end callbacks.
    void Render();

    // The enabled camera on an active object tagged "MainCamera", else null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // The depth buffer used by cameras that render to the screen.
    static std::vector<float>& screenDepth();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    std::shared_ptr<RenderTexture> targetTexture_;
    float aspect_ = 0;
};

} // namespace engine
