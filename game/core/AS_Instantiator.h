#pragma once
// Creates one scene object from an asynchronously loaded asset inside a
// routine. The caller keeps the instantiator alive until the routine ends,
// then owns the created object and releases it through the asset loader.
//
//   AS_Instantiator<UI_Panel_Store> make(panelAsset, panelParent, {}, engine::Quaternion(0, 0, 0, 0));
//   co_await make.Instantiate_AS();
//   if (make.result) ...
//
// AS_Instantiator<> (T = GameObject) gives the created object itself; any
// other T gives that component of it.

#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"

class AS_InstantiatorBase {
public:
    engine::AssetReference AS;
    engine::Ref<engine::Transform> parent;
    engine::Vector3 position;
    engine::Quaternion rotation;

    AS_InstantiatorBase(engine::AssetReference _AS, engine::Transform* _parent, engine::Vector3 _position,
                        engine::Quaternion _rotation);
    virtual ~AS_InstantiatorBase() = default;

    // Position (0, 0, 0) with the unset rotation (0, 0, 0, 0) keeps the asset's
    // own placement under the parent; anything else places it in the world.
    engine::Routine Instantiate_AS();

protected:
    // Called once with the created object; never when the asset failed.
    virtual void TakeResult(engine::GameObject* created) = 0;

private:
    bool parentGiven_ = false;
};

template <typename T = engine::GameObject>
class AS_Instantiator : public AS_InstantiatorBase {
public:
    // Absent until the routine has finished, and when the asset failed.
    engine::Ref<T> result;

    AS_Instantiator(engine::AssetReference _AS, engine::Transform* _parent, engine::Vector3 _position,
                    engine::Quaternion _rotation)
        : AS_InstantiatorBase(std::move(_AS), _parent, _position, _rotation)
    {
    }

protected:
    void TakeResult(engine::GameObject* created) override
    {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            result = created;
        else
            result = created->GetComponent<T>();
    }
};
