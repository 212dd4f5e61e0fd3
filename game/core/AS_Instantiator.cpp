/*
 * Loads and places the asset in one coroutine, then hands the created object to TakeResult, which
 * the template turns into its typed result. Nothing is handed over when the parent is gone or
 * creation fails.
 */
#include "game/core/AS_Instantiator.h"

#include <utility>

#include "engine/core/Log.h"

AS_InstantiatorBase::AS_InstantiatorBase(engine::AssetReference _AS, engine::Transform* _parent,
                                         engine::Vector3 _position, engine::Quaternion _rotation)
    : AS(std::move(_AS)), parent(_parent), position(_position), rotation(_rotation), parentGiven_(_parent != nullptr)
{
}

engine::Routine AS_InstantiatorBase::Instantiate_AS()
{
    // A parent that went away must not turn into a loose object in the active scene.
    if (parentGiven_ && !parent) {
        engine::Log::Warning("AS_Instantiator: the parent of " + AS.path + " is gone; nothing created");
        co_return;
    }
    // An all-zero quaternion is no valid rotation, so it can serve as the "unset" mark. The
    // identity (0, 0, 0, 1) at the origin therefore still counts as a given placement.
    const bool keepOwnPlacement = position.x == 0.0f && position.y == 0.0f && position.z == 0.0f &&
                                  rotation == engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    engine::InstantiateOp op = keepOwnPlacement
                                   ? engine::AssetLoader::InstantiateAsync(AS, parent.get())
                                   : engine::AssetLoader::InstantiateAsync(AS, position, rotation, parent.get());
    co_await op;
    if (engine::GameObject* created = op->result()) TakeResult(created);
}
