#pragma once
// The pawn shop; also the inventory counter.

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/AllTimeStampTypes.h"
#include "game/core/DataManagerAbstract.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/core/services/PawnShopService.h"

class PawnShopManager : public DataManagerAbstract, public PawnShopService {
public:
    DataManagersTypes ManagerType() const override { return DataManagersTypes::Inventory; }
    void ConnectController(DataController* dataController, bool Disconect) override;
    void ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore) override;

    std::vector<DataController*> ConnectedControllers;

    // Countdown labels of the six sell slots and the six pawn slots, and the
    // sell-offer panel's extra one; each is shown at once when it connects.
    std::array<engine::Ref<UI_Panel_RemainingTimeShower>, 6> SellSlotShowers;
    std::array<engine::Ref<UI_Panel_RemainingTimeShower>, 6> BuySlotShowers;
    engine::Ref<UI_Panel_RemainingTimeShower> VirtualTimeShower;
    void ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType) override;
    void ConnectVirtualTimeShower(UI_Panel_RemainingTimeShower* timeShower) override;
    void DisconnectVirtualTimeShower() override;
    void RefreshTimeShowers();

    // Asked after every level-up sequence.
    void TryEnablePawning() override {}
};
