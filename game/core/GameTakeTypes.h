#pragma once
// Which counter a price is paid from.

enum class GameTakeTypes : int { NONE = 0, Money = 1, Gems = 2, Energy = 3 };
