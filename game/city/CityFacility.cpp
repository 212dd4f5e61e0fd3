/*
 * Puts one playable facility on the city screen and turns a tap on it into a garage visit.
 * BuildCityMainContent creates the node and gives the component its button and label; Start then
 * fills the sign and connects the tap to Play, which hands the current city and level to the hub's
 * CityGarageConnector. Saved state is reached through the same hub, so the lookups here allow for
 * a hub that is absent.
 */
#include "game/city/CityFacility.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/auction/AuctionDesignData.h"
#include "game/city/CityGarageConnector.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/StorageDesignData.h"
#include "game/counters/CounterWidgets.h"
#include "game/ui/StreetBackdrop.h"
#include "game/ui/UI_PanelTemplates.h"

namespace {
// Lends a pointer into the save manager's data. The connector's SaveData can put another city
// record in its place, so fetch it anew for each use instead of keeping it.
CitySavedData* SavedCity()
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->saveLoadMgr) return nullptr;
    return hub->saveLoadMgr->LastSavedData.CurrentCityData.get();
}
} // namespace

// The connector's list goes first; the item data answers when there is no connector or it lacks
// the city. Without a save the search is for City_01, and null means neither list has the index.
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
        // The sign counts from one: a levelId value of 2 shows "3", and no save shows "1".
        const int level = saved ? static_cast<int>(saved->LastlevelData.levelId) + 1 : 1;
        Label->SetText(std::to_string(level));  // the level's number until the map's own labels come
    }
    if (!PlayButton) return;
    // Tested at the tap, so a tap that outlives the component does nothing.
    engine::Ref<CityFacility> self(this);
    PlayButton->onClick.AddListener([self] {
        if (self) self->Play();
    });
}

void BuildCityMainContent(engine::RectTransform* content)
{
    const UiTheme& theme = GameTheme();
    StreetBackdropLook street;
    street.doors = false;
    street.groundTop = -420;
    BuildStreetBackdrop(content, street);

    // The storage facility the player drives to: a building with its units' doors and its number on a sign.
    engine::RectTransform* rect = PanelNode("Facility", content, {0, 0}, {520, 360});
    auto* facility = rect->gameObject()->AddComponent<CityFacility>();
    facility->PlayButton = ThemeButton(rect->gameObject()->AddComponent<engine::Button>(), PanelFill(rect, UiLook::Facility, true));
    PanelFill(PanelNode("Roof", rect, {0, 165}, {560, 50}), theme.scenery.roof)->box.cornerRadius = 12;
    for (float x : {-160.0f, 0.0f, 160.0f}) {
        engine::UiImage* door = PanelFill(PanelNode("Door", rect, {x, -75}, {130, 190}), theme.scenery.door);
        door->box.cornerRadius = 4;
        door->box.gradient = engine::BoxPaint::Direction::Vertical;
        door->box.gradientTint = engine::Color(0.75f, 0.75f, 0.75f, 1);
        // Five slats cut the 190-high door into six bands: i = 1 lands at about 63, i = 3 at 0, i
        // = 5 at about -63. 0 and 6 would fall on the door's edges.
        for (int i = 1; i < 6; ++i)
            PanelFill(PanelNode("Slat", door->rectTransform(), {0, 95.0f - 190.0f * static_cast<float>(i) / 6}, {122, 4}),
                      theme.scenery.slat);
    }
    engine::RectTransform* sign = PanelNode("Sign", rect, {0, 88}, {150, 84});
    PanelFill(sign, UiLook::BadgeMoney);
    facility->Label = PanelLabel(PanelNode("Text", sign, {0, 0}, {140, 80}), theme.type.heading, theme.text.onDark);

    // The player's counters along the top, so what a visit paid shows on coming back.
    engine::RectTransform* bar = PanelNode("TopBar", content, {0, 880}, {1080, 110});
    // Centres and widths belong together: the counters span -520 to -150, -140 to 110, 120 to 290
    // and 300 to 520, leaving gaps of 10.
    BuildLevelBar(bar, {-335, 0}, {370, 90});
    BuildMoneyCounter(bar, {-15, 0}, {250, 90});
    BuildDiamondsCounter(bar, {205, 0}, {170, 90});
    BuildEnergyCounter(bar, {410, 0}, {220, 90});
}
