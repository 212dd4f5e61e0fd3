#pragma once
// The facility panel's input for a special auction: the city whose opponents
// play it, the auction, and for a daily or weekly one its timer and the stamps.

#include "engine/core/Object.h"
#include "game/ui/PanelDataClass.h"

class CityController;
class TimeBasedAuctionController;
class TimeStampManager;
struct SpecialAuctionSO;

class SpacialAuctionData : public PanelDataClass {
public:
    engine::Ref<CityController> cityController;
    const SpecialAuctionSO* levelSettings = nullptr;
    engine::Ref<TimeBasedAuctionController> _timeBasedController;  // none for an in-city auction
    engine::Ref<TimeStampManager> timeSpanmgr;                     // none for an in-city auction

    SpacialAuctionData(engine::Ref<CityController> _cityController, const SpecialAuctionSO* _levelSettings,
                       engine::Ref<TimeBasedAuctionController> timeBasedController, engine::Ref<TimeStampManager> _timeSpanmgr)
        : cityController(_cityController), levelSettings(_levelSettings), _timeBasedController(timeBasedController),
          timeSpanmgr(_timeSpanmgr)
    {
    }
};
