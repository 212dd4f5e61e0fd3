/*
 * Slides a unit's pile along z by a share of the free depth in front of it, measured from the
 * joint bounds of its live items. ResetPosition has to run before the items are placed and
 * measured: AdjustPositionAndEnable sets an absolute z that is right for a pile measured with its
 * parent at z = 0.
 */
#include "game/storage/StorageParentMover.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/storage/StorageObject.h"
#include "game/storage/UnboxedObjectSeparator.h"

void StorageParentMover::ResetPosition()
{
    if (unboxedObjectsSeparator) unboxedObjectsSeparator->ResetMaterialAndRaycast();
    if (!StorageParent) return;
    StorageParent->SetActive(false);
    StorageParent->transform()->SetLocalPosition(engine::Vector3::zero());
}

void StorageParentMover::AdjustPositionAndEnable(const std::vector<engine::Ref<StorageObject>>& storageObjects,
                                                 engine::Bounds GarageBounds)
{
    allStorageObjects = storageObjects;
    myGarageBounds = GarageBounds;
    bool any = false;
    for (const engine::Ref<StorageObject>& item : storageObjects) {
        if (!item) continue;
        const engine::Bounds b = item->GetBounds(false);
        // The first live item replaces the box left from the previous unit; encapsulating into
        // that one would keep the old pile's extent.
        if (!any) {
            AllObjectBounds = b;
            any = true;
        } else {
            AllObjectBounds.Encapsulate(b);
        }
    }
    if (!StorageParent) return;
    if (!any) {
        engine::Log::Info("StorageParentMover: no item placed, the item parent stays at rest");
        StorageParent->SetActive(true);
        return;
    }
    if (unboxedObjectsSeparator) {
        engine::Transform* s = unboxedObjectsSeparator->transform();
        engine::Vector3 p = s->position();
        p.z = AllObjectBounds.min().z;
        s->SetPosition(p);
    }
    engine::Transform* t = StorageParent->transform();
    engine::Vector3 p = t->position();
    // With the garage starting at z = -6, the pile at -2 and MaxMovement 0.5, the parent goes to
    // Lerp(0, -4, 0.5) = -2.
    p.z = engine::Mathf::Lerp(0.0f, GarageBounds.min().z - AllObjectBounds.min().z, MaxMovement);
    t->SetPosition(p);
    StorageParent->SetActive(true);
}
