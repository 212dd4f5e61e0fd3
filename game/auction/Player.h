#pragma once
// One bidder of a garage visit: an opponent or the player.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/CharacterSO.h"
#include "game/garage/UI_Person.h"
#include "game/storage/StorageUnit.h"

class Player {
public:
    float BiddingLimit = 0;  // fraction of the unit's value; stays 0 for the player
    bool Active = true;
    bool BadAss = false;
    int CurrentOffer = 0;
    engine::Ref<UI_Person> UiPerson;
    int Profit = 0;
    const CharacterSO* characterData = nullptr;
    std::vector<std::shared_ptr<StorageUnit>> BoughtStorageUnits;

    Player(const CharacterSO* _characterData, engine::Ref<UI_Person> _UiPerson);

    // Kicked out until the next unit; the seat shows disabledCharacter.
    void DeactivatePlayer(const CharacterSO* disabledCharacter);
    // From the bad copy when _BadAss, else the good one; the entry is removed.
    void CalculateBiddingLimit(std::vector<float>& BiddingRatesGoodCopy, std::vector<float>& BiddingRatesBadCopy,
                               bool _BadAss);
    bool ICanBuy(int currentOffer, int storagePrice) const;
    void SelectPerson(std::vector<Player>& AllPersons);
    int CalculateProfit();

    static void UnselectAll(std::vector<Player>& persons);
    static void MakeActive(std::vector<Player>& persons);
    static void ClearOffers(std::vector<Player>& persons);
};
