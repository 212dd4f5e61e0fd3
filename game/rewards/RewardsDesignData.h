#pragma once
// The looks and ads settings of the price-and-reward buttons:
// data/rewards/Rewards.json, read once at start-up and handed to the hub's
// AquirableManager and AdsManager.

#include <string>
#include <vector>

#include "game/rewards/AdsManager.h"
#include "game/ui/ButtonPresets.h"
#include "game/ui/UiTheme.h"

namespace engine {
class DataReader;
class DataRegistry;
} // namespace engine

class AquirableManager;

struct RewardsDesignData {
    struct ButtonLook {
        buttonType ButtonType = buttonType::DefaultBlue;
        UiLook Look = UiLook::ButtonPrimary;
    };
    std::vector<ButtonLook> ButtonPresets;
    std::vector<GameAquirablesSpritePresets> AqurableSpritePresets;
    std::vector<GameTakeableSpritePresets> GameTakeableSpritesPresets;
    std::vector<::SpendingButtonPresets> SpendingButtonPresets;
    std::string AndroidGameId;
    bool testMode = true;
    std::vector<::AdsUISettings> AdsUISettings;

    static RewardsDesignData Read(engine::DataReader& r);
    void ApplyTo(AquirableManager& aquirables, AdsManager& ads) const;
};

// Reads the file into the registry (record "Rewards").
void LoadRewardsDesignData(engine::DataRegistry& data);
