#pragma once
// Button looks, read by the price-and-reward buttons.

#include <memory>
#include <utility>

#include "engine/ui/Sprite.h"
#include "game/core/GameTakeTypes.h"
#include "game/core/localisation/TextKeysRewards.h"

enum class buttonType : int { DefaultBlue = 0, DefaultGreen = 1, DefaultYellow = 2, DefaultPurple = 3 };

class ButtonPresets {
public:
    buttonType ButtonType = buttonType::DefaultBlue;
    std::shared_ptr<const engine::Sprite> ButtonSprite;
};

class ResultButtonPresets {
public:
    std::shared_ptr<const engine::Sprite> IconSprite;
    std::shared_ptr<const engine::Sprite> ButtonSprite;

    ResultButtonPresets(std::shared_ptr<const engine::Sprite> iconSprite, std::shared_ptr<const engine::Sprite> buttonSprite)
        : IconSprite(std::move(iconSprite)), ButtonSprite(std::move(buttonSprite))
    {
    }
};

class SpendingButtonPresets {
public:
    GameTakeTypes TakeType = GameTakeTypes::NONE;
    buttonType butonType = buttonType::DefaultBlue;
};

// The icon of what a button gives.
class GameAquirablesSpritePresets {
public:
    GameAquirableTypes AqurableType = GameAquirableTypes::NONE;
    std::shared_ptr<const engine::Sprite> TypeImage;
};

// The icon of what a button takes: its own picture, else that of a reward kind.
class GameTakeableSpritePresets {
public:
    GameTakeTypes TakeType = GameTakeTypes::NONE;
    GameAquirableTypes sameAqurableType = GameAquirableTypes::NONE;
    std::shared_ptr<const engine::Sprite> TypeImage;
};
