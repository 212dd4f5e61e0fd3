#include "game/storage/StorageObjectParent.h"

#include "game/storage/StorageObject.h"

engine::Template StorageObjectParent::MakeTemplate(float scaleFrom, float seconds)
{
    return engine::Template("StorageObjectParent", [scaleFrom, seconds](engine::GameObject& root) {
        auto* parent = root.AddComponent<StorageObjectParent>();
        auto* pop = root.AddComponent<AnimationPlayer>();
        pop->ThisGo = &root;
        pop->WhatAnim = WhatToAnimate::Scale;
        pop->OverrideFrom = true;
        pop->FromValue = engine::Vector3::one() * scaleFrom;
        pop->ToValue = engine::Vector3::one();
        pop->InTime = seconds;
        pop->ease = ::Ease::Out;
        parent->myAnimation = pop;
    });
}

void StorageObjectAdressablesWrapper::FillStorageObjects(StorageObject* object) { storageObject = object; }
