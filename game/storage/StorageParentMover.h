#pragma once
// The parent that holds a garage's items: kept inactive at rest while a unit
// is placed, then moved towards the door by a share of the room in front of
// the pile and shown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class StorageObject;
class UnboxedObjectSeparator;

class StorageParentMover : public engine::Component {
public:
    engine::Ref<engine::GameObject> StorageParent;
    // The separator plane in front of the pile.
    engine::Ref<UnboxedObjectSeparator> unboxedObjectsSeparator;
    float MaxMovement = 1;  // share 0..1 of the room in front of the pile
    engine::Bounds AllObjectBounds;
    engine::Bounds myGarageBounds;
    int counter = 0;  // not used
    std::vector<engine::Ref<StorageObject>> allStorageObjects;

    // The parent back at rest and hidden, the separator transparent again.
    void ResetPosition();
    // Without a live item the pile has no bounds: the parent stays at rest and is shown.
    void AdjustPositionAndEnable(const std::vector<engine::Ref<StorageObject>>& storageObjects,
                                 engine::Bounds GarageBounds);
};
