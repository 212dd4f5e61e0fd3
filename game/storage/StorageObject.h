#pragma once
// The component on the root of every item model placed in a garage: which
// item it shows and, for a box, what is packed inside; it measures the model
// (its world box and its size in grid cells), builds the solid collider and
// the click trigger around it, fits it into a box, and releases the loaded
// model when it goes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/Vector3Int.h"

class StorageObjectParent;

class StorageObject : public engine::Component {
public:
    engine::Vector3 DefaultRotation;  // used by the picture authoring tool
    engine::Vector3 FotoRotation;     // used by the picture authoring tool
    std::vector<engine::Ref<engine::Renderer>> myRendererList;
    const StorageObjectSO* ObjectSetting = nullptr;
    float RendererVisibility = 0;  // written by the visibility measure
    std::vector<engine::Renderer::MaterialArray> MaterialsList;
    engine::Ref<::StorageObjectParent> StorageObjectParent;
    std::vector<const StorageObjectSO*> InsideStorageObject;  // a box's contents
    engine::Ref<engine::BoxCollider> RBDBoxColider;
    engine::Ref<engine::BoxCollider> ClickingBoxTrigger;
    float VoxelSize = 0;
    engine::Vector3 boundsCenter;
    bool ShowBounds = false, ShowHeight = false, ShowFitInBounds = false, ShowVoxels = false;
    engine::Bounds BoundsToFit;
    std::vector<engine::Bounds> boundsList;
    // Set when the asset loader made this model, so that its going releases it there.
    bool LoadedByAssetLoader = false;

    void Awake() override;
    void OnDestroy() override;
    // Gives a loaded model back to the asset loader, which destroys it.
    void Release();

    void Initialize(float VoxelSize);
    // The union of the renderers' world boxes; with the flag, measured unrotated.
    engine::Bounds GetBounds(bool CreateColiders);
    // At least one renderer and a box with some size on every axis: a model
    // without it can be neither fitted nor placed.
    bool CanBeMeasured();
    void CreateColliders(engine::Bounds Bounds);
    Vector3Int GetObjectVoxelSize(float GridVoxelSize);
    void CreateBoundsFromVoxels(engine::Bounds myBounds, Vector3Int ObjectVoxelGrid, float voxelSize);
    // False, and nothing changed, when the model has no size to scale.
    bool FitInBounds(engine::Bounds BoundsToFit, bool touchGround, float Smalloffset, bool AllowNonUniform);
    void SetObjectParent(::StorageObjectParent* myParent);
    float GetYvalue();
    void RefreshTrigger();
    engine::Routine PlayAnim(bool withUnscaledTime);
    void FitSizeToVoxelGridUniformly() { FitInBounds(BoundsToFit, true, 0, false); }
    void FitSizeToVoxelGridNonUniformly() { FitInBounds(BoundsToFit, true, 0, true); }
};
