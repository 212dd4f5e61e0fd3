#pragma once
// The reward for completing a collection. The league's prize kinds are reused
// here; when the league code arrives it should take this enumeration over.

enum class LeaguePrices : int { Money = 0, Energy = 1, Xray = 2, Kickout = 3, Apprisal = 4, Gems = 5, LegueUpDownStay = 6 };

struct CollectionPrice {
    LeaguePrices CurrentPrice = LeaguePrices::Money;
    int HowMuch = 0;
};
