/*
 * Holds one bidder's state through a visit and mirrors it on his seat, which may be absent. A
 * limit is drawn for each unit, then offers are tested against it as a fraction of the unit's
 * price. The static methods put a whole row of bidders back to a common state between steps.
 */
#include "game/auction/Player.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/Utility.h"

Player::Player(const CharacterSO* _characterData, engine::Ref<UI_Person> _UiPerson)
    : UiPerson(std::move(_UiPerson)), characterData(_characterData)
{
    if (UiPerson) UiPerson->Initialize(characterData);
}

void Player::DeactivatePlayer(const CharacterSO* disabledCharacter)
{
    // characterData stays as it was, so MakeActive can put the bidder's own picture back on the
    // seat.
    Active = false;
    if (UiPerson) UiPerson->Initialize(disabledCharacter);
}

void Player::CalculateBiddingLimit(std::vector<float>& BiddingRatesGoodCopy, std::vector<float>& BiddingRatesBadCopy,
                                   bool _BadAss)
{
    BadAss = _BadAss;
    // A reference, not a copy: the drawn entry leaves the caller's list, so the next opponent
    // cannot draw the same entry.
    std::vector<float>& from = _BadAss ? BiddingRatesBadCopy : BiddingRatesGoodCopy;
    if (from.empty()) {
        // Load refuses such lists; a limit of 0 keeps the opponent out of this unit.
        engine::Log::Error(std::string("No ") + (_BadAss ? "bad" : "good") + " bidding ratio left to draw");
        BiddingLimit = 0;
        return;
    }
    BiddingLimit = *Utility::RandomFromListRemove(from);
}

bool Player::ICanBuy(int currentOffer, int storagePrice) const
{
    // With a limit of 0.6 and a price of 1000, an offer of 600 still passes and 601 does not. A
    // price of 0 gives infinity or NaN, and both compare false.
    return BiddingLimit >= static_cast<float>(currentOffer) / static_cast<float>(storagePrice);
}

void Player::SelectPerson(std::vector<Player>& AllPersons)
{
    // Clearing the whole row first leaves at most one seat selected.
    UnselectAll(AllPersons);
    if (UiPerson) UiPerson->SelectMe();
}

int Player::CalculateProfit()
{
    long long sum = 0;
    // Units worth 500 and 200, bought for 300 and 350, give 200 - 150 = 50. Widening before the
    // subtraction keeps a single difference from overflowing int.
    for (const auto& unit : BoughtStorageUnits)
        if (unit) sum += static_cast<long long>(unit->Price) - unit->BoughtPrice;
    Profit = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));  // saturates, never wraps
    return Profit;
}

void Player::UnselectAll(std::vector<Player>& persons)
{
    for (Player& p : persons)
        if (p.UiPerson) p.UiPerson->ResetSelection();
}

void Player::MakeActive(std::vector<Player>& persons)
{
    // Limits and offers are untouched here; they have their own reset steps.
    for (Player& p : persons) {
        p.Active = true;
        if (p.UiPerson) p.UiPerson->Initialize(p.characterData);
    }
}

void Player::ClearOffers(std::vector<Player>& persons)
{
    for (Player& p : persons) p.CurrentOffer = 0;
}
