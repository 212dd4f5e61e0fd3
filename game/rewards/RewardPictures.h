#pragma once
// The pictures of the price-and-reward buttons, drawn once each: the plates
// in the colours of the theme's button looks, and the icons of what a button
// gives or takes (coin, diamond, energy, the three power-ups, the ad sign).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/ui/UiTheme.h"

// A nine-sliced plate wearing the look's colour, gradient, corners and border.
std::shared_ptr<const engine::Sprite> ButtonPlateSprite(UiLook look);
// The icon of that name; null for a name not in RewardPictureNames().
std::shared_ptr<const engine::Sprite> RewardPicture(const std::string& name);
const std::vector<std::string>& RewardPictureNames();
// The lucky wheel's face: slots alternating light and dark round a hub, slot
// k centred at k x 360/slots degrees counter-clockwise from the top.
std::shared_ptr<const engine::Sprite> WheelSprite(int slots);
