#include "game/pawnshop/PawnShopManager.h"

#include "game/counters/DataControllerList.h"
#include "game/core/PernamentScene.h"
#include "game/core/TimeStampManager.h"

void PawnShopManager::ConnectController(DataController* dataController, bool Disconect)
{
    ConnectControllerInList(ConnectedControllers, dataController, Disconect);
}

void PawnShopManager::ShowText(int OldValue, int NewValue, int MaxValue_, bool JustInitializing, int waitbefore)
{
    ShowTextInList(ConnectedControllers, OldValue, NewValue, MaxValue_, JustInitializing, waitbefore);
}

void PawnShopManager::ConnectTimeShower(UI_Panel_RemainingTimeShower* timeShower, AllTimeStampTypes timeStamType)
{
    const int t = static_cast<int>(timeStamType);
    const int sell = t - static_cast<int>(AllTimeStampTypes::PawnShopSell1);
    const int buy = t - static_cast<int>(AllTimeStampTypes::PawnShopBuy1);
    if (sell >= 0 && sell < 6)
        SellSlotShowers[static_cast<size_t>(sell)] = timeShower;
    else if (buy >= 0 && buy < 6)
        BuySlotShowers[static_cast<size_t>(buy)] = timeShower;
    RefreshTimeShowers();
}

void PawnShopManager::ConnectVirtualTimeShower(UI_Panel_RemainingTimeShower* timeShower)
{
    VirtualTimeShower = timeShower;
    RefreshTimeShowers();
}

void PawnShopManager::DisconnectVirtualTimeShower()
{
    VirtualTimeShower = nullptr;
    RefreshTimeShowers();
}

void PawnShopManager::RefreshTimeShowers()
{
    PernamentScene* hub = PernamentScene::instance;
    TimeStampManager* stamps = hub ? hub->timeStampManager.get() : nullptr;
    if (!stamps) return;
    for (int i = 0; i < 6; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (SellSlotShowers[slot])
            SellSlotShowers[slot]->ShowTimeLeftTo(
                stamps->GetTimeBasedData(static_cast<AllTimeStampTypes>(static_cast<int>(AllTimeStampTypes::PawnShopSell1) + i)));
        if (BuySlotShowers[slot])
            BuySlotShowers[slot]->ShowTimeLeftTo(
                stamps->GetTimeBasedData(static_cast<AllTimeStampTypes>(static_cast<int>(AllTimeStampTypes::PawnShopBuy1) + i)));
    }
    // The sell-offer panel's countdown is fed by its offer, which the panel brings.
}
