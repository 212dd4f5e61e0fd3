#pragma once
// The animated parent every placed item stands under (it plays the pop
// animation), and the holder that receives a model from an asynchronous
// instantiation routine.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/animation/AnimationPlayer.h"

class StorageObject;

class StorageObjectParent : public engine::Component {
public:
    engine::Ref<AnimationPlayer> myAnimation;

    // A parent whose pop animation scales it up from scaleFrom to 1 over seconds;
    // with a shadow strength above 0 it also carries the item's contact shadow,
    // which the placement lays under the item.
    static engine::Template MakeTemplate(float scaleFrom, float seconds, float shadowStrength = 0.0f);
};

struct StorageObjectAdressablesWrapper {
    engine::Ref<StorageObject> storageObject;
    void FillStorageObjects(StorageObject* object);
};
