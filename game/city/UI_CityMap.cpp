#include "game/city/UI_CityMap.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/city/LevelController.h"
#include "game/city/UI_StoragePlace.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

void UI_CityRibbonParent::SetCityRibonColor(CityRibonColor color)
{
    for (const auto& ribbon : Ribbons)
        if (ribbon) ribbon->gameObject()->SetActive(ribbon->RibbonColor == color);
}

void UI_CityRibbonParent::SetCityRibonText(MapCityIndex index)
{
    for (const auto& ribbon : Ribbons) {
        if (!ribbon || !ribbon->CityText_L) continue;
        ribbon->CityText_L->Initialize(std::make_shared<LocalizatianCityNames>(index));
    }
}

bool UI_CityLock::IsFree(const SomethingForSomethigSO* unlockSettings)
{
    return !unlockSettings || (unlockSettings->Take == GameTakeTypes::NONE && unlockSettings->NeedToWatchAd == 0);
}

void UI_CityLock::SetLockValues(const CitiesSO* city)
{
    settings = city ? city->UnlocCitySettings : nullptr;
    if (!PriceText) return;
    if (IsFree(settings.get())) {
        PriceText->SetText("");
        return;
    }
    std::string price = settings->Take == GameTakeTypes::Money ? "$" : "";
    price.append(std::to_string(settings->howMuchTake));
    if (settings->Take == GameTakeTypes::Gems) price.append(" gems");
    PriceText->SetText(price);
}

void UI_CityLock::FillButtonListener(std::shared_ptr<const SomethingForSomethigSO> unlockSettings,
                                     std::shared_ptr<CitySavedData> cityRecord, LevelController* level)
{
    settings = std::move(unlockSettings);
    record = std::move(cityRecord);
    firstLevel = level;
}

void UI_CityLock::UnlocCityPartialy()
{
    gameObject()->SetActive(true);
    if (LockHeader) LockHeader->SetActive(false);
    if (PriceParent) PriceParent->SetActive(!IsFree(settings.get()));
}

engine::Routine UI_CityLock::UnlockCity(engine::Ref<LevelController> NextLevel, const CitiesSO* city,
                                        std::shared_ptr<CitySavedData> cityRecord)
{
    const SomethingForSomethigSO* price = city ? city->UnlocCitySettings.get() : nullptr;
    if (!IsFree(price)) {
        if (cityRecord) cityRecord->CityLocked = true;
        UnlocCityPartialy();
        co_await engine::NextFrame();
        co_return;
    }
    if (cityRecord) cityRecord->CityLocked = false;
    if (NextLevel) {
        NextLevel->SetLevelStage(ButtonState::Unlocked);
        NextLevel->SetLevelStage(ButtonState::Selected);
    }
    gameObject()->SetActive(false);
    co_await engine::NextFrame();
}

void UI_CityMap::Awake()
{
    UI_StoragePlaces.clear();
    for (UI_StoragePlace* place : gameObject()->GetComponentsInChildren<UI_StoragePlace>())
        UI_StoragePlaces.emplace_back(place);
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
    if (!cityLock) return;
    cityLock->gameObject()->SetActive(true);
    if (cityLock->LockHeader) cityLock->LockHeader->SetActive(true);
    if (cityLock->PriceParent) cityLock->PriceParent->SetActive(false);  // not reached yet: nothing to pay
}

void UI_CityMap::UnLockCity()
{
    if (cityLock) cityLock->gameObject()->SetActive(false);
}

void UI_CityMap::UnLockCityPartialy()
{
    if (!cityLock) return;
    cityLock->gameObject()->SetActive(false);
    cityLock->UnlocCityPartialy();
}
