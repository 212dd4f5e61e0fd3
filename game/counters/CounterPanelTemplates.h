#pragma once
// The counters' own templates: the level-up panel (registered with the panel
// spawner's list) and the reward burst that flies to a counter (held by the
// persistent hub).

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/ui/SomethingForSomethigSO.h"

// The panel of one level gained, offering `reward` (its count and its ads).
engine::Template MakeLevelUpPanelTemplate(SomethingForSomethigSO reward);
void RegisterLevelUpPanel(SomethingForSomethigSO reward);
// A one-shot burst of icons drawn over every screen, pulled to its target.
// The icons that fly to a counter; sprites holds one picture per ParticleSpriteType (diamond,
// coin, energy, level points), each flown untinted.
engine::Template MakeRewardBurstTemplate(std::vector<std::shared_ptr<const engine::Sprite>> sprites = {});
