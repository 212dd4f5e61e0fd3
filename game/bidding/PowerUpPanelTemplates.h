#pragma once
// The templates of the power-up panels (kick-out, the appraisal's two, the
// X-ray's confirmation and the free power-up's congratulation), registered
// with the panel spawner's list; and the pictures of the three power-ups.

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/auction/PowerUpTypes.h"

void RegisterPowerUpPanels();
// One picture per power-up, in PowerUpTypes order.
std::array<std::shared_ptr<const engine::Sprite>, kPowerUpTypesCount> PowerUpSprites();
