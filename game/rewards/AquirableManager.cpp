/*
 * Decides when price buttons can be pressed and carries out the deal a press starts. TakeGet fixes
 * price and reward, then goes straight to TakeAction or first through AdsManager, whose callbacks
 * lead either to TakeAction or to the button's release. Prices and rewards both end as AddValue
 * calls on counters found through PernamentScene. A button is marked busy while its offer runs,
 * and offers_ ties the two together so that removing the button can end the offer. The lookups at
 * the end pick sprites from the preset rows.
 */
#include "game/rewards/AquirableManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/rewards/AdsManager.h"

using engine::Ref;

// Set by the first AwakeInitialize and cleared by OnDestroy, so users must test it for null, as
// AdsManager::OnAdsReady does.
AquirableManager* AquirableManager::instance = nullptr;

namespace {
// The counter that pays or takes a price of that kind; none for NONE.
DataManagerAbstract* PriceCounter(GameTakeTypes take)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return nullptr;
    switch (take) {
    case GameTakeTypes::Money: return hub->moneyManager.get();
    case GameTakeTypes::Gems: return hub->diamondsManager.get();
    case GameTakeTypes::Energy: return hub->energyManager.get();
    default: return nullptr;
    }
}

bool Affordable(const SomethingForSomethigSO& settings)
{
    if (settings.Take == GameTakeTypes::NONE) return true;
    DataManagerAbstract* counter = PriceCounter(settings.Take);
    // The price is handed over as a change of the balance: a price of 50 asks about -50, the same
    // figure TakeAction later adds. Without a counter the price counts as not payable.
    return counter && counter->DoIHaveEnough(-settings.howMuchTake);
}

AdsManager* Ads() { return PernamentScene::instance ? PernamentScene::instance->adsManager.get() : nullptr; }
SaveLoadManager* Saves() { return PernamentScene::instance ? PernamentScene::instance->saveLoadMgr.get() : nullptr; }
} // namespace

void AquirableManager::AwakeInitialize()
{
    if (!instance) {
        instance = this;
        AquirableButtonsService::current = this;
        return;
    }
    // A second manager destroys its own object and leaves both static pointers alone. OnDestroy
    // compares with this for the same reason: the end of the second one must not unregister the
    // first.
    if (instance != this) engine::GameObject::Destroy(gameObject());
}

void AquirableManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
    if (AquirableButtonsService::current == this) AquirableButtonsService::current = nullptr;
}

void AquirableManager::AddButtonToList(UI_Button_Aquirable* myButton)
{
    if (!myButton) return;
    // A button listed twice would be refreshed twice by each recalculation.
    for (const auto& b : CurrentAquirableButtonsList)
        if (b.get() == myButton) return;
    CurrentAquirableButtonsList.emplace_back(myButton);
}

void AquirableManager::RemoveuttonFromList(UI_Button_Aquirable* myButton)
{
    // The button leaves the list before its offer is ended, because ending an offer made by
    // TakeGet runs giveBack, which recalculates the buttons still listed.
    std::erase_if(CurrentAquirableButtonsList, [myButton](const Ref<UI_Button_Aquirable>& b) { return !b || b.get() == myButton; });
    // A button that goes away takes its running offer with it.
    AbandonOffer(myButton);
}

bool AquirableManager::CalculateAvailability(const SomethingForSomethigSO& settings, bool AlwaysAwailable,
                                             const AquirableCustomCondition* condition) const
{
    // A price that cannot be paid, or a take type without a case here, leaves the decision to
    // AlwaysAwailable alone.
    switch (settings.Take) {
    case GameTakeTypes::NONE: break;
    case GameTakeTypes::Money:
    case GameTakeTypes::Gems:
    case GameTakeTypes::Energy:
        if (!Affordable(settings)) return AlwaysAwailable;
        break;
    default: return AlwaysAwailable;
    }
    bool adsReady = settings.NeedToWatchAd <= 0;
    if (!adsReady) {
        AdsManager* ads = Ads();
        adsReady = ads && ads->AreAdsAvailable();
    }
    // The condition can only narrow the result: it is not read while ads are missing, and a null
    // one restricts nothing. With 50 gems asked, 60 owned and 2 ads needed, the result is false
    // until a rewarded ad is ready, unless AlwaysAwailable is set.
    if (condition && adsReady) adsReady = condition->CustomCondition;
    return AlwaysAwailable || adsReady;
}

void AquirableManager::RecalculateCurrentButtonAvailablility()
{
    std::erase_if(CurrentAquirableButtonsList, [](const Ref<UI_Button_Aquirable>& b) { return !b; });
    const auto buttons = CurrentAquirableButtonsList;  // a change may refill the list
    for (const auto& ref : buttons) {
        // The copied list holds Refs, so a button destroyed by an earlier change in this loop
        // reads as null here and is skipped.
        UI_Button_Aquirable* button = ref.get();
        if (!button) continue;
        // Busy outweighs even the always-free flag, so a recalculation during a running offer
        // cannot make its button pressable again.
        const bool available = !button->busy() && CalculateAvailability(button->ButtonSettings,
                                                                         button->AlwaysAwailableAndForFree,
                                                                         button->customCondition.get());
        if (available)
            button->SetButtonAsAvailable();
        else
            button->SetButtonAsNotAvailable();
    }
}

void AquirableManager::TakeGet(UI_Button_Aquirable* AquirableButton)
{
    if (!AquirableButton || AquirableButton->busy()) return;
    // What the press buys is fixed now: a refill of the button while its ads
    // play changes neither the price nor the reward.
    if (!AquirableButton->ServesPress()) return;  // its owner says why
    const SomethingForSomethigSO settings = AquirableButton->ButtonSettings;
    std::function<void()> reward = RewardGettingAction(settings);
    std::function<void()> owner = AquirableButton->buttonAvailableAction;
    // The reward is paid before the owner's action runs, so that action can count on it being in
    // the balance.
    std::function<void()> finalAction = owner ? std::function<void()>([reward, owner] {
        reward();
        owner();
    })
                                              : reward;
    // The mark comes before anything is paid or played, so a repeated press returns at the busy
    // test above. Within this method only giveBack lifts it.
    AquirableButton->MarkBusy();
    AquirableButton->SetButtonAsNotAvailable();

    if (AquirableButton->AlwaysAwailableAndForFree) {
        // This path skips price and ads. The object is declared before the action so that it lives
        // until the reward and the owner's action are done.
        DealWrites deal(Saves());
        finalAction();
        return;
    }
    if (settings.NeedToWatchAd <= 0) {
        TakeAction(settings, finalAction);
        return;
    }
    AdsManager* ads = Ads();
    Ref<UI_Button_Aquirable> button(AquirableButton);
    Ref<AquirableManager> self(this);
    // Shared by three outcomes: the offer is refused, it is abandoned, or a test after the last ad
    // fails. Button and manager may be gone by then, hence the two checks.
    auto giveBack = [self, button] {
        if (button) button->ReleaseBusy();
        if (self) self->RecalculateCurrentButtonAvailablility();
    };
    // After the last ad the balance and the owner's condition may have changed: both are tested again.
    auto deal = [self, settings, finalAction, giveBack, button] {
        if (!self) return;
        if (!Affordable(settings)) {
            engine::Log::Warning("The price can no longer be paid after the ads; nothing is taken or given");
            giveBack();
            return;
        }
        if (button && !button->ServesPress()) {
            giveBack();
            return;
        }
        self->TakeAction(settings, finalAction);
    };
    if (!ads || !ads->ShowGenericMultipleAdPanel(deal, giveBack, settings.NeedToWatchAd,
                                                 AdsManager::AdRewardTypeFromAquirableTypes(settings.Getting), false)) {
        giveBack();
        return;
    }
    // runningOffer() is read right after the start, to record the offer just begun. The entry
    // holds it weakly, so a finished offer is not kept alive and a later AbandonOffer drops the
    // stale entry.
    offers_.push_back({button, ads->runningOffer()});
}

void AquirableManager::TakeAction(const SomethingForSomethigSO& settings, std::function<void()> FinalAction)
{
    DealWrites deal(Saves());  // the price, the reward and what the owner saves: one write
    // The balance is not tested here, so a caller that has let time pass must do it first, as the
    // action after the ads does.
    if (DataManagerAbstract* counter = PriceCounter(settings.Take)) counter->AddValue(-settings.howMuchTake, true, false, 0);
    if (FinalAction) FinalAction();
}

void AquirableManager::AbandonOffer(UI_Button_Aquirable* button)
{
    // Offers are collected first and ended after the erase: ending one runs its owner's callback,
    // which could lead back here and change offers_ while erase_if is still walking it.
    std::vector<std::shared_ptr<AdWatch>> ended;
    std::erase_if(offers_, [&](const PendingOffer& p) {
        auto offer = p.offer.lock();
        if (!offer || offer->abandoned) return true;
        // Entries of other living buttons stay. An entry whose button has been destroyed is ended
        // too, whichever button was asked for.
        if (p.button.get() != button && p.button) return false;
        ended.push_back(offer);
        return true;
    });
    if (AdsManager* ads = Ads())
        for (const auto& offer : ended) ads->AbandonOffer(offer);
}

void AquirableManager::GettingReward(GameAquirableTypes what, int HowMuch)
{
    PernamentScene* hub = PernamentScene::instance;
    if (!hub) return;
    DataManagerAbstract* counter = nullptr;
    switch (what) {
    case GameAquirableTypes::Money: counter = hub->moneyManager.get(); break;
    case GameAquirableTypes::Gems: counter = hub->diamondsManager.get(); break;
    case GameAquirableTypes::Energy: counter = hub->energyManager.get(); break;
    case GameAquirableTypes::PowerupApprisal: counter = hub->ApprisalShowerManager.get(); break;
    case GameAquirableTypes::PowerupXray: counter = hub->XrayShowerManager.get(); break;
    case GameAquirableTypes::PowerupKickout: counter = hub->KickoutShowerManager.get(); break;
    // An unlisted type, NONE included, pays nothing.
    default: return;
    }
    if (counter) counter->AddValue(HowMuch, true, false, 0);
}

std::function<void()> AquirableManager::RewardGettingAction(const SomethingForSomethigSO& somethigForSomething)
{
    // Type and amount are copied because the action may run only after several ads, when the
    // settings passed in may have changed or gone.
    Ref<AquirableManager> self(this);
    const GameAquirableTypes what = somethigForSomething.Getting;
    const int howMuch = somethigForSomething.howMuchGet;
    return [self, what, howMuch] {
        if (self) self->GettingReward(what, howMuch);
    };
}

const ::ButtonPresets* AquirableManager::GetButtonPreset(buttonType type) const
{
    for (const auto& row : ButtonPresets)
        if (row.ButtonType == type) return &row;
    return nullptr;
}

std::shared_ptr<const engine::Sprite> AquirableManager::GetButtonSprite(buttonType type) const
{
    // The vector member has the same name as its row type and hides it inside the class, so the
    // leading :: is needed to name the type.
    const ::ButtonPresets* row = GetButtonPreset(type);
    return row ? row->ButtonSprite : nullptr;
}

std::shared_ptr<const engine::Sprite> AquirableManager::GetAguirableSprite(GameAquirableTypes type) const
{
    for (const auto& row : AqurableSpritePresets)
        if (row.AqurableType == type) return row.TypeImage;
    return nullptr;
}

std::shared_ptr<const engine::Sprite> AquirableManager::GetSpendableSprite(GameTakeTypes type) const
{
    for (const auto& row : GameTakeableSpritesPresets) {
        if (row.TakeType != type) continue;
        // The first row of the type decides: its own image, else the image of the linked reward
        // type, else none.
        if (row.TypeImage) return row.TypeImage;
        if (row.sameAqurableType != GameAquirableTypes::NONE) return GetAguirableSprite(row.sameAqurableType);
        return nullptr;
    }
    return nullptr;
}

const ::SpendingButtonPresets* AquirableManager::GetBTNPreset(GameTakeTypes type) const
{
    for (const auto& row : SpendingButtonPresets)
        if (row.TakeType == type) return &row;
    return nullptr;
}

ResultButtonPresets AquirableManager::GetSpendingButtonPreset(GameTakeTypes buttonTypez, int needToWatchAd) const
{
    ResultButtonPresets result(nullptr, nullptr);
    for (const auto& row : SpendingButtonPresets) {
        if (row.TakeType != buttonTypez) continue;
        result = ResultButtonPresets(GetSpendableSprite(buttonTypez), GetButtonSprite(row.butonType));
        // When ads are needed, ButtonSprite comes from the NONE row instead of the price's own
        // row, while the price sprite stays. A gems price with 1 ad keeps the gems sprite on the
        // NONE row's button; without a NONE row the button sprite is null.
        if (needToWatchAd > 0) {
            const ::SpendingButtonPresets* ads = GetBTNPreset(GameTakeTypes::NONE);
            result.ButtonSprite = ads ? GetButtonSprite(ads->butonType) : nullptr;
        }
    }
    return result;
}
