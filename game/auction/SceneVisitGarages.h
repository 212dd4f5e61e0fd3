#pragma once
// The garage scene's row of garages for a visit: the scene's first garage,
// further ones made from the template next to the last, each filled by the
// scene's generation manager with the visit's city and item pools.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/auction/GarageVisitStages.h"
#include "game/storage/GarageController.h"

class SceneVisitGarages : public GarageVisitGarages {
public:
    engine::Ref<engine::GameObject> GarageParent;
    engine::Template GaragePrefab;
    std::vector<engine::Ref<GarageController>> AllGarageControllers;  // the first garage first

    explicit SceneVisitGarages(engine::Ref<GarageController> firstGarage) { AllGarageControllers.push_back(firstGarage); }

    int GarageCount() const override { return static_cast<int>(AllGarageControllers.size()); }
    int GenerateNextGarage() override;
    engine::Vector3 CameraGroupCenter(int garage) const override;
    engine::Routine GenerateStorage(int garage, int index) override;
    engine::Routine OpenGarage(int garage) override;
    engine::Routine CloseGarage(int garage) override;
    GarageController* Controller(int garage) const override { return At(garage); }

private:
    GarageController* At(int garage) const;
};
