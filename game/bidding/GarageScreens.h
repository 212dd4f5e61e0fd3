#pragma once
// The garage scene's screens around the auction: the opponents'
// introduction, the pre-bidding look with its skip button, the bidding
// screen with its seats, bubbles and button bar, and the item stages with
// their slider, floating texts and money particles. Laid out for a
// 1080 x 1920 portrait screen inside the safe area.

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/auction/GarageVisitStages.h"
#include "game/garage/UI_Bidding.h"
#include "game/bidding/UI_OpponentsPanel.h"
#include "game/bidding/UI_Prebidding.h"
#include "game/storage/GaragePhrasesGroup.h"
#include "game/storage/StorageItemStageController.h"

class GamePlayManager;

class UI_BidOfferShower;

struct GarageScreens {
    engine::GameObject* root = nullptr;  // the safe-area rectangle
    UI_Bidding* bidding = nullptr;
    engine::GameObject* seatsRoot = nullptr;
    std::vector<UI_Person*> seats;
    UI_OpponentsPanel* opponents = nullptr;
    UI_Prebidding* prebidding = nullptr;
    StorageItemStageController* stages = nullptr;
    GaragePhrasesGroup* phrases = nullptr;
    UI_BidOfferShower* offer = nullptr;
    // The X-ray's picture area, the template of one picture and its skip button.
    engine::RectTransform* xrayPictures = nullptr;
    engine::Template xrayPicture;
    engine::Button* xraySkip = nullptr;
    engine::RectTransform* biddingBar = nullptr;  // the bar's menu: slides away while the X-ray presents
};

// Everything under content; camera is the one that shows the garage.
GarageScreens BuildGarageScreens(engine::RectTransform* content, engine::Canvas* canvas, engine::Camera* camera);

// The visit's screens: the introduction, the free power-up offer, the
// pre-bidding look, the item stage reset and the power-ups' reset before
// each unit; the rest as the visit's defaults.
class GarageBiddingScreens : public GarageVisitScreens {
public:
    engine::Ref<UI_OpponentsPanel> opponents;
    engine::Ref<UI_Prebidding> prebidding;
    engine::Ref<StorageItemStageController> stages;

    engine::Routine OpponentsIntroduction(std::vector<const CharacterSO*> characters) override;
    // The free power-up offer, until the player closes it.
    engine::Routine FreePowerUpOffer() override;
    void MakePowerUpsAvailable() override;
    engine::Routine Prebidding() override;
    // The X-ray's pictures of the unit shrink away and go.
    engine::Routine XrayEnd() override;
    void ResetItemStage() override;
};

// The floating hint over the garage screen; it carries ShowMeTheMoney and floats away.
engine::Template GarageHintTemplate(float lifeTime);

// Hands the screens to the visit, its auction and its bidders.
void WireGarageScreens(const GarageScreens& screens, GamePlayManager& visit);
