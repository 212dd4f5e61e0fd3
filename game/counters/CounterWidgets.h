#pragma once
// The on-screen counters as scene pieces: a dark pill with a coloured sign
// and the number, and the level bar. Each connects to its manager by itself
// once enabled, so a scene only places them.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class MoneyController;
class DiamondsController;
class EnergyController;
class LevelUpController;

// pos and size in the parent's units (the 1080x1920 reference canvas). Each counter
// carries its "+", which opens the store on its kind.
MoneyController* BuildMoneyCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size = {300, 90});
DiamondsController* BuildDiamondsCounter(engine::Transform* parent, engine::Vector2 pos,
                                         engine::Vector2 size = {240, 90});
EnergyController* BuildEnergyCounter(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size = {260, 90});
// The level number in a badge at the left, the bar and "points/needed" over it.
LevelUpController* BuildLevelBar(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size = {420, 90});
