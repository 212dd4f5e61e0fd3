#pragma once
// Loads one piece of a modular panel and hands over its component T. A
// piece that did not load, or lacks T, is reported and left out, so a broken
// block never stops the rest of the panel.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "game/core/AS_Instantiator.h"
#include "game/ui/modular/UI_PanelBlock.h"

template <typename T>
engine::Routine InstantiateModularPiece(engine::AssetReference asset, engine::Ref<engine::Transform> parent,
                                        std::string what, std::shared_ptr<engine::Ref<T>> out)
{
    if (!parent) {
        engine::Log::Error("Modular panel: no parent for the " + what + " '" + asset.path + "', it is left out");
        co_return;
    }
    if (!asset.valid()) {
        engine::Log::Error("Modular panel: the " + what + " has no asset reference, it is left out");
        co_return;
    }
    AS_Instantiator<> make(asset, parent.get(), engine::Vector3(), engine::Quaternion(0, 0, 0, 0));
    engine::Routine making = make.Instantiate_AS();
    co_await making;
    engine::GameObject* created = make.result.get();
    if (!created) {
        engine::Log::Error("Modular panel: the " + what + " '" + asset.path + "' did not load, it is left out");
        co_return;
    }
    T* piece = created->GetComponent<T>();
    if (!piece) {
        engine::Log::Error("Modular panel: '" + asset.path + "' is not a " + what + ", it is left out");
        // A block of another kind gives its instance back itself when destroyed.
        if (created->GetComponent<UI_PanelBlock>())
            engine::GameObject::Destroy(created);
        else
            engine::AssetLoader::ReleaseInstance(created);
        co_return;
    }
    *out = engine::Ref<T>(piece);
}
