#pragma once
// The garage's outlines: after every ordinary render of the outline camera
// its mask is turned into thin coloured rims around the mask's red, green
// and blue shapes (special, selected and rare items), shown over the 3D
// view. The outline camera follows the view camera's shape so the rims sit
// on the items.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/RawImage.h"

class CameraOutlineController;

class GarageOutlineEffect : public engine::Component {
public:
    engine::Ref<CameraOutlineController> outlineController;
    engine::Ref<engine::Camera> ViewCamera;
    engine::Ref<engine::RawImage> OutlineImage;  // over the 3D view, under every screen
    int Thickness = 1;                           // in mask pixels

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Rims of the mask's key colours (pure red, green, blue): a pixel outside
    // every shape within Thickness of one takes its colour; all else is clear.
    static void DrawOutlines(const engine::Image& mask, int thickness, engine::Image& out);

private:
    void OnEndCameraRendering(engine::Camera& camera);
    std::shared_ptr<engine::Image> outlines_ = std::make_shared<engine::Image>(1, 1);  // clear until the first render
    engine::RenderCallbackHandle end_;
};
