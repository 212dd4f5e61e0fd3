/*
 * Carries references to the map's live controllers, not copies of their state, to the panel as a
 * PanelDataClass.
 */
#pragma once
// The facility panel's input: the map's cities, and the city and level tapped.

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PanelDataClass.h"

// Declarations are enough for holding references; code that uses the controllers includes their
// headers.
class CityController;
class LevelController;

class AuctionData : public PanelDataClass {
public:
    std::vector<engine::Ref<CityController>> AllmapCities;
    engine::Ref<CityController> cityController;
    engine::Ref<LevelController> levelController;

    // Taken by value and moved, so a temporary list is not copied.
    AuctionData(std::vector<engine::Ref<CityController>> _AllmapCities, engine::Ref<CityController> _cityController,
                engine::Ref<LevelController> _levelController)
        : AllmapCities(std::move(_AllmapCities)), cityController(_cityController), levelController(_levelController)
    {
    }
};
