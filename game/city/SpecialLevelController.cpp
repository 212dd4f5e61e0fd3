/*
 * Runs the map button of a special auction. The button starts hidden; InitializeSpecialLevels
 * stores the auction, sets its picture, shows or hides the button by the saved progress, and wires
 * the click. A click marks the facility type as a special auction and opens the facility panel
 * with the auction, its city and the optional timer and stamps.
 */
#include "game/city/SpecialLevelController.h"

#include "engine/ui/Sprite.h"
#include "game/city/CityController.h"
#include "game/city/LevelManager.h"
#include "game/city/SpacialAuctionData.h"
#include "game/city/TimeBasedAuctionController.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/storage/SpecialAuctionSO.h"
#include "game/ui/UI_PanelSpawner.h"

void SpecialLevelController::Awake() { DisableAuction(); }

void SpecialLevelController::InitializeSpecialLevels(CityController* CurrentCity, const SpecialAuctionSO* _SpecialAuction,
                                                     TimeBasedAuctionController* timeBasedController, TimeStampManager* timeMgr)
{
    SpecialAuction = _SpecialAuction;
    // Without a sprite name, or when loading gives nothing, the image keeps the picture it has.
    if (AuctioImage && SpecialAuction && !SpecialAuction->ColectionSprite.empty())
        if (std::shared_ptr<const engine::Sprite> picture = engine::SpriteCache::Load(SpecialAuction->ColectionSprite))
            AuctioImage->sprite = picture;
    EnableAuction();
    SetButton(CurrentCity, timeBasedController, timeMgr);
}

bool SpecialLevelController::Offered(const CitySavedData* saved)
{
    if (!saved) return false;
    // The level id counts only in City_01; in a later city even the first level is enough.
    return saved->CityIndex != MapCityIndex::City_01 ||
           static_cast<int>(saved->LastlevelData.levelId) >= static_cast<int>(StorageLevelSO::LevelId::Level_03);
}

void SpecialLevelController::EnableAuction()
{
    PernamentScene* hub = PernamentScene::instance;
    // A missing hub, save manager or city record ends as null, which Offered answers with false,
    // so the button stays hidden.
    const CitySavedData* saved = hub && hub->saveLoadMgr ? hub->saveLoadMgr->LastSavedData.CurrentCityData.get() : nullptr;
    if (AuctionParent) AuctionParent->SetActive(Offered(saved));
}

void SpecialLevelController::DisableAuction()
{
    if (AuctionParent) AuctionParent->SetActive(false);
}

void SpecialLevelController::SetButton(CityController* city, TimeBasedAuctionController* timeBasedController,
                                       TimeStampManager* timeMgr)
{
    if (!myButton) return;
    // Clearing first lets the button be set up again without one click opening several panels.
    myButton->onClick.RemoveAllListeners();
    // Added ahead of the panel's listener, so that the facility type is set before the panel is
    // requested.
    myButton->onClick.AddListener([] {
        if (LevelManager::instance) LevelManager::instance->currentFacilityType = FacilityType::SpecialAuction;
    });
    // References instead of raw pointers, so the click can check whether this controller still
    // exists. The auction is read from it at click time, not fixed here.
    engine::Ref<SpecialLevelController> self(this);
    engine::Ref<CityController> cityRef(city);
    engine::Ref<TimeBasedAuctionController> timer(timeBasedController);
    engine::Ref<TimeStampManager> stamps(timeMgr);
    myButton->onClick.AddListener([self, cityRef, timer, stamps] {
        PernamentScene* hub = PernamentScene::instance;
        if (!self || !hub || !hub->panelSpawner) return;
        auto input = std::make_shared<SpacialAuctionData>(cityRef, self->SpecialAuction, timer, stamps);
        UI_PanelSpawner* spawner = hub->panelSpawner.get();
        self->StartRoutine(spawner->CreatePanel(GenericPanelType::FacilityPanel, input));
    });
    myButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
}
