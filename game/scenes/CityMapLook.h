#pragma once
// How the city map is drawn: the sizes of its strip and facilities, the
// colours of its ground, road, buildings and locks, and its scenery.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/storage/CitiesSO.h"

struct CityMapLook {
    float stripY = -40;          // the strip's centre above the page's centre
    float stripHeight = 1280;
    float stripMargin = 270;     // from the strip's ends to the first and last facility
    float facilitySpacing = 330;
    std::array<float, 4> stopY{-250, 170, -120, 330};  // the road winds through these heights
    engine::Vector2 facilitySize{250, 230};
    float roadWidth = 96;
    float ribbonY = -230;        // below the top edge

    engine::Color ground{0.42f, 0.62f, 0.33f, 1};
    engine::Color road{0.24f, 0.25f, 0.28f, 1};
    engine::Color kerb{0.86f, 0.84f, 0.78f, 1};
    engine::Color roadLine{0.97f, 0.88f, 0.42f, 1};
    engine::Color wall{0.80f, 0.55f, 0.31f, 1};
    engine::Color door{0.64f, 0.71f, 0.78f, 1};
    engine::Color roof{0.36f, 0.24f, 0.15f, 1};
    engine::Color lockedWall{0.58f, 0.58f, 0.60f, 1};
    engine::Color lockedDoor{0.48f, 0.50f, 0.54f, 1};
    engine::Color lockedRoof{0.30f, 0.31f, 0.34f, 1};
    engine::Color selected{1.0f, 0.82f, 0.23f, 1};  // the current facility's plate and pin
    engine::Color pinEdge{0.80f, 0.22f, 0.16f, 1};
    engine::Color star{1.0f, 0.84f, 0.20f, 1};
    engine::Color lockBody{0.93f, 0.70f, 0.18f, 1};
    engine::Color lockMetal{0.45f, 0.47f, 0.52f, 1};
    engine::Color lockShade{0.05f, 0.06f, 0.10f, 0.62f};

    engine::Color RibbonColour(CityRibonColor colour) const;
    engine::Color RibbonShade(CityRibonColor colour) const;
    // Each city's ground is tinted its own way, so the pages read apart.
    engine::Color GroundOf(int pageIndex) const;
};

const CityMapLook& GameCityMapLook();

// A five-pointed star, white on clear, for tinting.
std::shared_ptr<const engine::Sprite> StarSprite();
// The road's picture, repeated along it: kerbs at both edges, asphalt, a
// dashed middle line (v runs across the road, u along it).
std::shared_ptr<const engine::Image> RoadTexture(const CityMapLook& look);
// The template of a page's road spline: the shape and the connector that lays it on the buttons.
engine::Template RoadSplineTemplate();
// Houses, trees and ponds beside the road, the same for the same city.
void BuildScenery(engine::RectTransform* strip, const std::vector<engine::Vector2>& stops, const CityMapLook& look,
                  int pageIndex);
