#pragma once
// One city's page of the map: its background, its name on a ribbon, its
// lock and the scrolling strip of its levels.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/storage/CitiesSO.h"
#include "game/core/records/CitySavedData.h"
#include "game/city/UI_CityLock.h"

class LevelController;
class LocalizedTextmeshProInRuntime;
class SplineShapeToUI;
class UI_StoragePlace;

class UI_CityRibbon : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> CityText_L;
    CityRibonColor RibbonColor = CityRibonColor::Orange;
};

class UI_CityRibbonParent : public engine::Component {
public:
    std::vector<engine::Ref<UI_CityRibbon>> Ribbons;

    void SetCityRibonColor(CityRibonColor color);
    void SetCityRibonText(MapCityIndex index);
};

class UI_CityMap : public engine::Component {
public:
    engine::Ref<engine::GameObject> Art;  // everything the page draws
    engine::Template SplineShapePath;      // the road's spline
    engine::Ref<SplineShapeToUI> UISplineShape;
    engine::Ref<UI_CityLock> cityLock;
    engine::Ref<UI_CityRibbonParent> RibbonParent;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::UiImage> CityBgImage;
    std::vector<engine::Ref<UI_StoragePlace>> UI_StoragePlaces;  // in scene order

    void Awake() override;

    void SetSOData(const CitiesSO* SOData);
    void LockCity();
    void UnLockCity();
    void UnLockCityPartialy();
};
