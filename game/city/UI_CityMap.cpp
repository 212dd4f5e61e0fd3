/*
 * Fills a city's page from its data and hands lock changes to the lock panel. Awake collects the
 * level places and starts the road over them, while SetSOData sets the picture, the ribbon and the
 * lock, passing over parts the page lacks. The three lock methods switch the panel's object and
 * leave the city record alone.
 */
#include "game/city/UI_CityMap.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/city/LevelController.h"
#include "game/city/SplineShapeToUI.h"
#include "game/city/UI_StoragePlace.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

void UI_CityRibbonParent::SetCityRibonColor(CityRibonColor color)
{
    // Ribbons of other colours are switched off; if none has the wanted colour, no ribbon shows.
    for (const auto& ribbon : Ribbons)
        if (ribbon) ribbon->gameObject()->SetActive(ribbon->RibbonColor == color);
}

void UI_CityRibbonParent::SetCityRibonText(MapCityIndex index)
{
    // Hidden ribbons get the text too, so it does not matter whether the colour or the text is set
    // first.
    for (const auto& ribbon : Ribbons) {
        if (!ribbon || !ribbon->CityText_L) continue;
        ribbon->CityText_L->Initialize(std::make_shared<LocalizatianCityNames>(index));
    }
}

void UI_CityMap::Awake()
{
    UI_StoragePlaces.clear();
    for (UI_StoragePlace* place : gameObject()->GetComponentsInChildren<UI_StoragePlace>())
        UI_StoragePlaces.emplace_back(place);
    // The list must be complete by now, because the routine takes its own copy and later changes
    // to this one do not reach the road.
    if (UISplineShape)
        StartRoutine(SplineShapeToUI::CreateSplineShape(UISplineShape, SplineShapePath, UI_StoragePlaces));
}

void UI_CityMap::SetSOData(const CitiesSO* SOData)
{
    if (!SOData) return;
    if (CityBgImage && !SOData->CityBGImage.empty()) {
        std::shared_ptr<const engine::Sprite> picture = engine::SpriteCache::Load(SOData->CityBGImage);
        if (picture)
            CityBgImage->sprite = picture;
        else
            engine::Log::Warning("City map: no picture " + SOData->CityBGImage + "; the page keeps its plain ground");
    }
    if (RibbonParent) {
        RibbonParent->SetCityRibonColor(SOData->RibbonColor);
        RibbonParent->SetCityRibonText(SOData->CityIndex);
    }
    if (cityLock) cityLock->SetLockValues(SOData);
}

void UI_CityMap::LockCity()
{
    if (cityLock) cityLock->gameObject()->SetActive(true);
}

void UI_CityMap::UnLockCity()
{
    if (cityLock) cityLock->gameObject()->SetActive(false);
}

void UI_CityMap::UnLockCityPartialy()
{
    if (!cityLock) return;
    // Off for a moment: UnlocCityPartialy removes header and padlock and then switches the panel
    // on again.
    cityLock->gameObject()->SetActive(false);
    cityLock->UnlocCityPartialy();
}
