#pragma once
// The icon of a reward burst; also the index into the burst's sprites.

enum class ParticleSpriteType : int { Diamond = 0, Coin = 1, Energy = 2, LevelUp = 3 };
