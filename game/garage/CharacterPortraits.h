#pragma once
// A character's portrait picture from the data folder, loaded once; a
// character without a readable picture gets a plain silhouette colour.

#include <memory>

#include "engine/ui/Sprite.h"
#include "game/core/CharacterSO.h"

std::shared_ptr<const engine::Sprite> CharacterPortrait(const CharacterSO& character);
