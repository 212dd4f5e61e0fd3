/*
 * Turns a garage's index into its controller and passes the visit's requests on to it. Every path
 * goes through At, so an index outside the row becomes a null controller, which the methods answer
 * with a fallback or by finishing without work. Garages are chained: the last one makes its
 * neighbour, which then joins the end of the row.
 */
#include "game/auction/SceneVisitGarages.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/auction/GamePlayManager.h"
#include "game/storage/StorageManagerGarage.h"

using engine::Routine;

GarageController* SceneVisitGarages::At(int garage) const
{
    if (garage < 0 || garage >= GarageCount()) return nullptr;
    return AllGarageControllers[static_cast<size_t>(garage)].get();
}

// Gives back the index to fill next. With two garages in the row, the one at index 1 makes the
// third and 2 comes back; if that fails, 1 comes back and the row stays as it was.
int SceneVisitGarages::GenerateNextGarage()
{
    GarageController* last = At(GarageCount() - 1);
    GarageController* next =
        last && GarageParent ? last->GenerateNextGarage(GarageParent->transform(), GaragePrefab) : nullptr;
    if (!next) {
        engine::Log::Error("No further garage could be made: the unit goes into the last garage");
        return GarageCount() - 1;
    }
    AllGarageControllers.emplace_back(next);
    return GarageCount() - 1;
}

engine::Vector3 SceneVisitGarages::CameraGroupCenter(int garage) const
{
    GarageController* g = At(garage);
    if (!g) return engine::Vector3::zero();
    return g->CameraGroupCenter ? g->CameraGroupCenter->transform()->position() : g->transform()->position();
}

Routine SceneVisitGarages::GenerateStorage(int garage, int index)
{
    StorageManagerGarage* storage = StorageManagerGarage::instance;
    GamePlayManager* visit = GamePlayManager::instance;
    engine::Ref<GarageController> g = At(garage);
    if (!storage || !visit || !g) {
        engine::Log::Error("The unit cannot be generated: the garage or the generation manager is missing");
        co_return;
    }
    co_await storage->GenerateStorage(visit->CurrentCity, visit->CurrentLevelStorageObjects, g, index);
}

Routine SceneVisitGarages::OpenGarage(int garage)
{
    engine::Ref<GarageController> g = At(garage);
    if (g) co_await g->OpenGarage();
}

Routine SceneVisitGarages::CloseGarage(int garage)
{
    engine::Ref<GarageController> g = At(garage);
    if (g) co_await g->CloseGarage();
}
