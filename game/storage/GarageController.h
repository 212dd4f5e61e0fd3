#pragma once
// One garage of the auction scene: where the next garage of the row goes, the
// roll-up door clips, the inner space that is cut into voxels (the cells are
// this garage's own), the items placed in it, and the material swap of the
// outline pass.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/animation/AnimationAnimatorPlayer.h"
#include "game/animation/AnimationPlayer.h"
#include "game/storage/StorageParentMover.h"
#include "game/storage/VoxelCube.h"

class StorageObject;

class GarageController : public engine::Component {
public:
    using MaterialLists = std::vector<engine::Renderer::MaterialArray>;
    using RendererList = std::vector<engine::Ref<engine::Renderer>>;

    // The door plays the open clip at this pitch, and the close clip too.
    static constexpr float DoorSoundPitch = 0.55f;

    engine::Ref<engine::GameObject> CameraGroupCenter;
    engine::Ref<::StorageParentMover> StorageParentMover;
    engine::Ref<engine::BoxCollider> GarageOutsideBBox;  // its width sets the spacing of the row
    engine::Ref<engine::BoxCollider> GarageSpaceBBox;    // the space cut into voxels
    engine::Ref<engine::GameObject> VoxelParent;
    engine::Ref<engine::GameObject> CameraPoint;  // not read
    engine::Ref<engine::GameObject> GarageWallsDoorsParent;
    engine::Ref<AnimationPlayer> AnimOpenGarage_NOT, AnimCloseGarage_NOT;  // not read
    engine::Ref<AnimationAnimatorPlayer> AnimatorPlayer;
    // The items placed here; emptied one by one while the player collects.
    std::vector<engine::Ref<StorageObject>> StorageObjects;
    MaterialLists GarageMaterials, GarageMaskMaterial;
    RendererList GarageRendererList;
    MaterialLists BackPlaneMaterial, BackPlaneMaskMaterial;
    RendererList BackPlaneRendererList;
    // This garage's voxel grid; built once, reset before every unit.
    VoxelGrid Voxels;

    void Start() override;

    // A copy of the template under parent, next in the row.
    GarageController* GenerateNextGarage(engine::Transform* parent, const engine::Template& garageTemplate);
    engine::Routine OpenGarage();
    engine::Routine CloseGarage();
    // Closes, then hides the items. No game code calls it.
    engine::Routine CloseGarageRoutine();
    void OpenGarageTest();
    void CloseGarageTest();

    void GenerateMaskMaterialList(std::shared_ptr<engine::Material> NewMaterial);
    void AssignTemporaryMaskingMaterial();
    void AssignOriginalMaterials();
    // The world box of the space that is filled.
    engine::Bounds SpaceBounds() const;
};
