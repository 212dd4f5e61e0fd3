#pragma once
// A facility on the city map: tapping it takes the player to its garage
// auction. Until the map's own level data comes, every facility plays the
// sample level of the auction data.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/storage/CitiesSO.h"
#include "game/storage/StorageLevelSO.h"

class CityFacility : public engine::Component {
public:
    engine::Ref<engine::Button> PlayButton;
    engine::Ref<engine::Text> Label;

    // The city the player has reached and its current level, from the saved record.
    static const CitiesSO* CurrentCity();
    static const StorageLevelSO* CurrentLevel();

    void Play();
    void Start() override;
};

namespace engine {
class RectTransform;
}
// The least map, under the scene's content node: the current level's facility in the middle of the screen.
void BuildCityMainContent(engine::RectTransform* content);
