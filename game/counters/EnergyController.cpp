#include "game/counters/EnergyController.h"

#include "game/core/StringExtensions.h"
#include "game/ui/ShopData.h"

std::string EnergyController::GetString(int /*oldValue*/, int newValue, int MaxValue)
{
    const std::string max = std::to_string(MaxValue);
    // Only the number is coloured, and only strictly above the maximum: 30/30 stays plain, 31/30
    // gets a green 31.
    if (newValue > MaxValue) return StringExtensions::AddColor("{0}", engine::Color(0, 1, 0, 1)) + "/" + max;
    return "{0}/" + max;
}

void EnergyController::SetBuyMoreButtonEvent() { OpenStoreOn(this, GameAquirableTypes::Energy); }
