/*
 * Builds the template for a placed item's parent, with a scale animation set up but not played
 * here, and a contact shadow when asked for. The parent keeps the animation in myAnimation, where
 * other code can reach it.
 */
#include "game/storage/StorageObjectParent.h"

#include "engine/render/ContactShadow.h"
#include "game/storage/StorageObject.h"

engine::Template StorageObjectParent::MakeTemplate(float scaleFrom, float seconds, float shadowStrength)
{
    // The settings are captured by value, since the builder can run after this call has returned.
    return engine::Template("StorageObjectParent", [scaleFrom, seconds, shadowStrength](engine::GameObject& root) {
        auto* parent = root.AddComponent<StorageObjectParent>();
        auto* pop = root.AddComponent<AnimationPlayer>();
        pop->ThisGo = &root;
        pop->WhatAnim = WhatToAnimate::Scale;
        pop->OverrideFrom = true;
        // A scaleFrom of 0.5 grows all three axes alike, from half to full size.
        pop->FromValue = engine::Vector3::one() * scaleFrom;
        pop->ToValue = engine::Vector3::one();
        pop->InTime = seconds;
        pop->ease = ::Ease::Out;
        parent->myAnimation = pop;
        if (shadowStrength > 0) engine::ContactShadow::Create(root.transform(), shadowStrength);
    });
}

void StorageObjectAdressablesWrapper::FillStorageObjects(StorageObject* object) { storageObject = object; }
