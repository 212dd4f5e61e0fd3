#pragma once
// The four bidders of a garage visit (the city's three opponents, then the
// player at index 3), the visit's goal values, and each opponent's fresh
// bidding limit for every unit.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/auction/Player.h"
#include "game/auction/PlayerBiddingLimitRatesSO.h"
#include "game/storage/StorageLevelSO.h"

class PlayerManager : public engine::Component {
public:
    static PlayerManager* instance;

    std::vector<Player> AllPersons;
    std::shared_ptr<const PlayerBiddingLimitRatesSO> BiddingRatesGood;
    std::shared_ptr<const PlayerBiddingLimitRatesSO> BiddingRatesBad;
    engine::Ref<engine::GameObject> PersonParent;
    StorageGoalType goalType = StorageGoalType::NONE;
    int LevelProgress = 0;
    int StorageGoal = 0;
    std::vector<engine::Ref<UI_Person>> ui_Persons;
    std::vector<float> BiddingRatesBadCopy, BiddingRatesGoodCopy;
    int badPesonCount = 0;
    int playerCurrentLevel = 0;
    static constexpr int DefaultMaxLevel = 100;
    int playerMaxLevel = DefaultMaxLevel;
    // The player's default portrait and the picture of a kicked-out seat.
    const CharacterSO* YouCharacter = nullptr;
    const CharacterSO* DisabledCharacter = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Seats are looked up again here when the scene set PersonParent late.
    void Initialize(const std::vector<const CharacterSO*>& characters, int progress, StorageGoalType _goalType,
                    int _StorageGoal);
    void CalculateBiddingLimits();
    bool ReturnBadGuy(float YourLevel, float MaxLevel);
    static float BadPersonProbability(int badPesonCount, float multiplyer);
    Player* ReturnMyself();
    Player* FindPlayerFromCharacterSO(const CharacterSO* myCharacter);
    // Who would bid now, the player included (his limit 0 qualifies only at offer 0).
    std::vector<Player*> GetInterestedPersons(int currentOffer, const Player* LastPersonWithOffer);

private:
    void FindSeats();
};
