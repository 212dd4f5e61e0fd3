/*
 * Swaps materials around each render of one chosen camera, so that its picture is a flat colour
 * mask while other cameras see the usual materials. The pipeline calls the begin hook before a
 * camera draws and the end hook after it. Begin overwrites and end restores, so both must see the
 * same current garage and the same GenerateVisibility value, or items would keep their mask
 * colours. AnyItemOutlined applies the same colour rules without touching a material, so a caller
 * can tell beforehand whether a render is worthwhile.
 */
#include "game/auction/CameraOutlineController.h"

#include "engine/core/GameObject.h"
#include "game/auction/GamePlayManager.h"
#include "game/storage/GarageController.h"
#include "game/storage/StorageItemClickable.h"
#include "game/storage/StorageItemStageController.h"
#include "game/storage/StorageObject.h"

using engine::Camera;
using engine::Material;
using engine::Renderer;

std::shared_ptr<Material> CameraOutlineController::MaskMaterial(const std::string& name, engine::Color colour)
{
    auto material = std::make_shared<Material>(name, colour);
    material->lit = false;  // the mask colours come out exact, whatever the light
    // Blending would mix the colour with what lies behind it, and the outline pass accepts only
    // exact key values.
    material->blend = Material::Blend::Opaque;
    return material;
}

void CameraOutlineController::OnEnable()
{
    engine::Ref<CameraOutlineController> self(this);
    begin_ = engine::RenderPipeline::OnBeginCameraRendering([self](Camera& camera) {
        if (self) self->OnBeginCameraRendering(camera);
    });
    end_ = engine::RenderPipeline::OnEndCameraRendering([self](Camera& camera) {
        if (self) self->OnEndCameraRendering(camera);
    });
}

void CameraOutlineController::OnDisable()
{
    begin_.Reset();
    end_.Reset();
}

bool CameraOutlineController::AnyItemOutlined() const
{
    GarageController* current = gamePlayManager ? gamePlayManager->CurrentGarageController() : nullptr;
    if (!current) return false;
    const int selected = StorageItemClickable::LayerOf(SelectedLayer);
    const bool xray = stageController && stageController->itemClickableStage == ItemClickableStage::Xray;
    for (const engine::Ref<StorageObject>& item : current->StorageObjects) {
        // A hidden item cannot show in the mask, so it does not count even when selected.
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        if (item->gameObject()->layer() == selected) return true;
        const ObjectType type = item->ObjectSetting ? item->ObjectSetting->objectType : ObjectType::Common;
        // Special and rare items count without being selected, but not under the X-ray, where
        // OnBeginCameraRendering colours by selection alone.
        if (!xray && (type == ObjectType::Special || type == ObjectType::Rare)) return true;
    }
    return false;
}

void CameraOutlineController::OnBeginCameraRendering(Camera& camera)
{
    if (&camera != OutlineCamera.get() || !gamePlayManager) return;
    for (GarageController* garage : gamePlayManager->AllGarageControllers()) {
        garage->GenerateMaskMaterialList(BlackMaterial);
        garage->AssignTemporaryMaskingMaterial();
    }
    if (GenerateVisibility) return;  // the measure compares the items' own pixels

    GarageController* current = gamePlayManager->CurrentGarageController();
    if (!current) return;
    const int selected = StorageItemClickable::LayerOf(SelectedLayer);
    const int masking = StorageItemClickable::LayerOf(MaskingLayer);
    const bool xray = stageController && stageController->itemClickableStage == ItemClickableStage::Xray;
    for (const engine::Ref<StorageObject>& item : current->StorageObjects) {
        if (!item) continue;
        const bool isSelected = item->gameObject()->layer() == selected;
        const ObjectType type = item->ObjectSetting ? item->ObjectSetting->objectType : ObjectType::Common;
        // Type outranks selection here: a selected special item stays red, and green goes only to
        // a selected item that is neither special nor rare. The X-ray branch comes first, so there
        // the type is not consulted.
        std::shared_ptr<Material> slot;
        if (xray) slot = isSelected ? GreenMaterial : nullptr;
        else if (type == ObjectType::Special) slot = RedMaterial;
        else if (type == ObjectType::Rare) slot = BlueMaterial;
        else slot = isSelected ? GreenMaterial : BlackMaterial;
        for (const engine::Ref<Renderer>& r : item->myRendererList) {
            if (!r) continue;
            // One entry per existing slot: a renderer with three materials gets three copies of
            // the mask colour, so no part keeps its own look.
            Renderer::MaterialArray materials(r->sharedMaterials().size(), slot);
            if (xray && !isSelected) {
                r->gameObject()->SetLayer(masking);
                materials.assign(materials.size(), nullptr);
            }
            r->SetSharedMaterials(std::move(materials));
        }
    }
}

void CameraOutlineController::OnEndCameraRendering(Camera& camera)
{
    if (&camera != OutlineCamera.get() || !gamePlayManager) return;
    for (GarageController* garage : gamePlayManager->AllGarageControllers()) garage->AssignOriginalMaterials();
    if (GenerateVisibility) return;
    GarageController* current = gamePlayManager->CurrentGarageController();
    if (!current) return;
    for (const engine::Ref<StorageObject>& item : current->StorageObjects) {
        if (!item) continue;
        // The two lists run in parallel, renderer k with material set k; stopping at the shorter
        // one keeps the index valid in both.
        for (size_t k = 0; k < item->myRendererList.size() && k < item->MaterialsList.size(); ++k)
            if (item->myRendererList[k]) item->myRendererList[k]->SetSharedMaterials(item->MaterialsList[k]);
    }
}
