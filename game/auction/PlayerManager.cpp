/*
 * Seats the bidders of a visit and decides how far each opponent will go on a unit. Initialize
 * must run first: it builds AllPersons with the opponents in front and the player last, an order
 * the other methods rely on. CalculateBiddingLimits then gives the opponents their limits, and
 * GetInterestedPersons compares those with the current offer to find who would still bid.
 */
#include "game/auction/PlayerManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serial/PlatformRandom.h"
#include "game/auction/GamePlayManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/SaveLoadManager.h"
#include "game/storage/StorageManagerGarage.h"

PlayerManager* PlayerManager::instance = nullptr;

void PlayerManager::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    FindSeats();
}

void PlayerManager::OnDestroy()
{
    // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
    // surviving manager.
    if (instance == this) instance = nullptr;
}

void PlayerManager::FindSeats()
{
    // Starting from an empty list keeps a repeated search from adding the same seats twice.
    ui_Persons.clear();
    if (!PersonParent) return;
    for (UI_Person* seat : PersonParent->GetComponentsInChildren<UI_Person>(true)) {
        ui_Persons.emplace_back(seat);
        seat->transform()->SetLocalScale(engine::Vector3::zero());  // the bidding screen pops them in
    }
}

void PlayerManager::Initialize(const std::vector<const CharacterSO*>& characters, int progress,
                               StorageGoalType _goalType, int _StorageGoal)
{
    goalType = _goalType;
    LevelProgress = progress;
    StorageGoal = _StorageGoal;
    if (ui_Persons.empty()) FindSeats();
    if (characters.size() != 3)
        engine::Log::Error(engine::Log::Str("The city has ", characters.size(),
                                            " characters instead of 3: the player is not the fourth bidder"));
    if (ui_Persons.size() < characters.size() + 1)
        engine::Log::Error(engine::Log::Str("The bidding screen has ", ui_Persons.size(), " seats for ",
                                            characters.size() + 1, " bidders"));
    // A missing seat becomes an empty Ref, which Player accepts, so a bidder without a seat still
    // takes part.
    auto seat = [this](size_t k) { return k < ui_Persons.size() ? ui_Persons[k] : engine::Ref<UI_Person>(); };

    // Pointers into AllPersons from an earlier visit end here. The reserve covers the opponents
    // plus the player, so the additions below never move a bidder already added.
    AllPersons.clear();
    AllPersons.reserve(characters.size() + 1);  // bidders are held by address during the visit
    for (size_t k = 0; k < characters.size(); ++k) AllPersons.emplace_back(characters[k], seat(k));

    const CharacterSO* you = YouCharacter;
    PernamentScene* hub = PernamentScene::instance;
    const PlayerSavedData* saved = SaveLoadManager::LivePlayerData();
    // A picture ID of -1 means that none was chosen, and the default portrait stays.
    if (saved && saved->PlayerPictureID != -1 && hub->settingsManager)
        you = hub->settingsManager->GetCharacterSOFromGroupByID(saved->PlayerPictureID);
    // The player's seat reads his own name, not the name of the picture he chose.
    engine::Ref<UI_Person> mine = seat(3);
    if (mine && saved) mine->ShownName = saved->PlayerName;
    AllPersons.emplace_back(you, mine);
}

void PlayerManager::CalculateBiddingLimits()
{
    // Fresh copies for each unit, because the draws remove entries; the shared design data stays
    // whole. A missing asset counts as an empty list.
    BiddingRatesBadCopy = BiddingRatesBad ? BiddingRatesBad->BiddingRates : std::vector<float>{};
    BiddingRatesGoodCopy = BiddingRatesGood ? BiddingRatesGood->BiddingRates : std::vector<float>{};
    // Leaves out the player at the end, and stops at 3 because the tutorial limits below have
    // three entries. The empty case is handled apart since size() - 1 would wrap around.
    const size_t opponents = AllPersons.empty() ? 0 : std::min<size_t>(3, AllPersons.size() - 1);
    for (size_t k = 0; k < opponents; ++k) {
        const bool bad = ReturnBadGuy(static_cast<float>(playerCurrentLevel), static_cast<float>(playerMaxLevel));
        AllPersons[k].CalculateBiddingLimit(BiddingRatesGoodCopy, BiddingRatesBadCopy, bad);
    }

    const int unit = GamePlayManager::instance ? GamePlayManager::instance->CurrentStorageIndexForTutorial : 0;
    auto set = [this, opponents](float a, float b, float c) {
        const float limits[3] = {a, b, c};
        for (size_t k = 0; k < opponents; ++k) AllPersons[k].BiddingLimit = limits[k];
    };
    // Tutorial units replace the limits just drawn with fixed ones, so those auctions run
    // predictably. In the bidding tutorial this holds for unit 0, in the power-up tutorial for
    // units 0 and 1; later units keep their drawn limits.
    if (GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::BiddingIntroduction)) {
        if (unit == 0) {
            engine::Log::Info("Filling Bid Intro Players");
            set(0.6f, 0.6f, 0.5f);
        }
    } else if (GamePlayManager::CanIRunGlobalTutorial(TutorialProgressGlobal::PowerUpsIntroduction)) {
        if (unit == 0 || unit == 1) {
            engine::Log::Info(unit == 0 ? "Filling powerups Intro Players storage 1"
                                        : "Filling powerups Intro Players storage 2");
            set(0.6f, 0.5f, 0.5f);
        }
    }
}

bool PlayerManager::ReturnBadGuy(float YourLevel, float MaxLevel)
{
    // The chance in percent: up to 10 points that shrink as bad bidders are counted, plus up to 20
    // for the player's progress. At level 50 of 100 with none counted it is 10 + 10 = 20; after
    // one success it is about 6.7 + 10 = 16.7.
    const float p = static_cast<float>(3 - badPesonCount) / 3.0f * 10.0f + YourLevel / MaxLevel * 20.0f;
    const int r = engine::PlatformRandom::Default().Range(0, 100);
    if (static_cast<float>(r) < p) {
        ++badPesonCount;
        return true;
    }
    return false;
}

float PlayerManager::BadPersonProbability(int badPesonCount, float multiplyer)
{
    // The first term of the chance in ReturnBadGuy, with a free multiplier: 1 bad bidder and a
    // multiplier of 30 give 20.
    return static_cast<float>(3 - badPesonCount) / 3.0f * multiplyer;
}

// Relies on Initialize adding the player last. The pointer holds until AllPersons is rebuilt.
Player* PlayerManager::ReturnMyself() { return AllPersons.empty() ? nullptr : &AllPersons.back(); }

Player* PlayerManager::FindPlayerFromCharacterSO(const CharacterSO* myCharacter)
{
    // The first match wins if two bidders share a character.
    for (Player& p : AllPersons)
        if (p.characterData == myCharacter) return &p;
    return nullptr;
}

std::vector<Player*> PlayerManager::GetInterestedPersons(int currentOffer, const Player* LastPersonWithOffer)
{
    std::vector<Player*> out;
    StorageManagerGarage* storage = StorageManagerGarage::instance;
    if (!storage || !storage->CurrentStorage) return out;
    const float ratio = static_cast<float>(currentOffer) / static_cast<float>(storage->CurrentStorage->Price);
    // An offer of 0 on a unit priced 0 gives NaN, which has no meaningful answer, so nobody is
    // returned. For a normal case, 550 on a price of 1000 is 0.55: a limit of 0.6 stays in and 0.5
    // drops out.
    if (std::isnan(ratio)) return out;
    // The last bidder is left out so that he does not raise his own offer.
    for (Player& p : AllPersons)
        if (&p != LastPersonWithOffer && p.Active && p.BiddingLimit >= ratio) out.push_back(&p);
    return out;
}
