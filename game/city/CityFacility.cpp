#include "game/city/CityFacility.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/auction/AuctionDesignData.h"
#include "game/city/CityGarageConnector.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/scenes/SceneScaffold.h"
#include "game/storage/StorageDesignData.h"
#include "game/ui/CounterWidgets.h"

namespace {
CitySavedData* SavedCity()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return nullptr;
    return hub->saveLoadMgr->LastSavedData.CurrentCityData.get();
}
} // namespace

const CitiesSO* CityFacility::CurrentCity()
{
    const MapCityIndex index = SavedCity() ? SavedCity()->CityIndex : MapCityIndex::City_01;
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->CityGarageConnector)
        for (const CitiesSO* city : hub->CityGarageConnector->AllCities)
            if (city && city->CityIndex == index) return city;
    for (const CitiesSO* city : GameItemData().Cities())
        if (city && city->CityIndex == index) return city;
    return nullptr;
}

const StorageLevelSO* CityFacility::CurrentLevel() { return GameAuctionData().SampleLevel; }

void CityFacility::Play()
{
    PernamentScene* hub = PernamentScene::instance;
    CitySavedData* saved = SavedCity();
    const StorageLevelSO* level = CurrentLevel();
    if (!hub || !hub->CityGarageConnector || !saved || !level) {
        engine::Log::Error("CityFacility: no connector, saved city or level data; the facility stays closed");
        return;
    }
    hub->CityGarageConnector->OpenGarage(CurrentCity(), level, saved->LastlevelData);
}

void CityFacility::Start()
{
    if (Label) {
        const CitySavedData* saved = SavedCity();
        const int level = saved ? static_cast<int>(saved->LastlevelData.levelId) + 1 : 1;
        Label->SetText(std::to_string(level));  // the level's number until the map's own labels come
    }
    if (!PlayButton) return;
    engine::Ref<CityFacility> self(this);
    PlayButton->onClick.AddListener([self] {
        if (self) self->Play();
    });
}

void BuildCityMainContent(engine::Scene& /*scene*/, const SceneScaffold& s)
{
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Facility", s.content)->transform());
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({520, 360});
    rect->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0.55f, 0.42f, 0.25f, 1.0f);
    auto* facility = rect->gameObject()->AddComponent<CityFacility>();
    facility->PlayButton = rect->gameObject()->AddComponent<engine::Button>();
    auto* label = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("Text", rect)->transform());
    label->SetSizeDelta({500, 200});
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(64);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    facility->Label = text;

    // The player's counters along the top, so what a visit paid shows on coming back.
    auto* bar = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("TopBar", s.content)->transform());
    bar->SetAnchoredPosition({0, 880});
    bar->SetSizeDelta({1080, 110});
    BuildLevelBar(bar, {-335, 0}, {370, 90});
    BuildMoneyCounter(bar, {-15, 0}, {250, 90});
    BuildDiamondsCounter(bar, {205, 0}, {170, 90});
    BuildEnergyCounter(bar, {410, 0}, {220, 90});
}
