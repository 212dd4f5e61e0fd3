#pragma once
// The map button of one special auction (in a city, daily or weekly): shown
// once the player has come far enough, it opens the facility panel on the
// auction.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/records/CitySavedData.h"

class CityController;
class TimeBasedAuctionController;
class TimeStampManager;
struct SpecialAuctionSO;

class SpecialLevelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> AuctionParent;  // the button and its pictures
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::UiImage> AuctioImage;
    const SpecialAuctionSO* SpecialAuction = nullptr;

    void Awake() override;

    // For an in-city auction the timer and the stamps are none.
    void InitializeSpecialLevels(CityController* CurrentCity, const SpecialAuctionSO* _SpecialAuction,
                                 TimeBasedAuctionController* timeBasedController, TimeStampManager* timeMgr);
    void EnableAuction();
    void DisableAuction();
    void SetButton(CityController* city, TimeBasedAuctionController* timeBasedController, TimeStampManager* timeMgr);

    // Special auctions are offered past City_01, and in City_01 from its third level on.
    static bool Offered(const CitySavedData* saved);
};
