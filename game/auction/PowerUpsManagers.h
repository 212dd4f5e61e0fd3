#pragma once
// The garage's list of its three power-up managers and their pictures, by
// PowerUpTypes: the per-unit reset and the free power-up draw.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/auction/PowerUpManagerAbstract.h"
#include "game/auction/PowerUpTypes.h"

class PowerUpsManagers : public engine::Component {
public:
    static PowerUpsManagers* instance;

    std::array<std::shared_ptr<const engine::Sprite>, kPowerUpTypesCount> SpritesByPowerUpTypesEnum{};
    std::array<engine::Ref<PowerUpManagerAbstract>, kPowerUpTypesCount> PowerupManagersByPowerUpTypesEnum{};

    void Awake() override;
    void OnDestroy() override;

    // Before each storage unit after the first: every power-up usable again.
    void MakeAvailableIfIOwn();
    static PowerUpTypes giveMeRandomPowerUp();
    // Draws one and opens its congratulation panel, not waited on.
    void GetRandomPoweUp();
    std::shared_ptr<const engine::Sprite> GetSpriteFromPowerUpTypeEnum(PowerUpTypes powerUpToRecive) const;
    void AddOnePowerUpFromPowerupTypeEnum(PowerUpTypes powerUpToRecive);
};
