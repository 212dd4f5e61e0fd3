#pragma once
// The outline camera's material switch. Around each of its renders the
// garages and their back planes turn black; outside the visibility measure
// the items of the unit on show turn into a colour-coded mask (special red,
// rare blue, the selected item green, the rest black; under the X-ray only
// the selected item, in green), which the garage's outline effect draws
// from. During the measure the items keep their own materials, since the
// measure compares their own pixels.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

class GamePlayManager;
class StorageItemStageController;

class CameraOutlineController : public engine::Component {
public:
    engine::Ref<engine::Camera> OutlineCamera;
    std::string SelectedLayer = "Props_Selected";
    std::string MaskingLayer = "Props_Masked";
    std::shared_ptr<engine::Material> BlackMaterial, RedMaterial, GreenMaterial, BlueMaterial;
    engine::Ref<GamePlayManager> gamePlayManager;
    engine::Ref<StorageItemStageController> stageController;
    bool GenerateVisibility = false;  // true only around each render of the measure

    void OnEnable() override;
    void OnDisable() override;

    // Whether the mask of an ordinary frame would colour anything: a special,
    // rare or selected item in the unit on show.
    bool AnyItemOutlined() const;

    void OnBeginCameraRendering(engine::Camera& camera);
    void OnEndCameraRendering(engine::Camera& camera);

    // An unlit mask material of one exact colour.
    static std::shared_ptr<engine::Material> MaskMaterial(const std::string& name, engine::Color colour);

private:
    engine::RenderCallbackHandle begin_, end_;
};
