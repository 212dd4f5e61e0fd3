/*
 * Offers the kick-out power-up while at least one is in stock and a bidder other than the last is
 * still active; each use opens its own panel through the base class.
 */
#include "game/auction/KickOfPlayerManager.h"

#include "game/auction/PlayerManager.h"

bool KickOfPlayerManager::IsAvailable() const
{
    if (GetStoredIntData(ManagerType()) <= 0 || !PlayerManager::instance) return false;
    // Adding 1 to k, rather than taking 1 from the unsigned size, lets an empty list skip the
    // loop.
    const std::vector<Player>& persons = PlayerManager::instance->AllPersons;
    // Every participant but the last, who is the player.
    for (size_t k = 0; k + 1 < persons.size(); ++k)
        if (persons[k].Active) return true;
    return false;
}

engine::Routine KickOfPlayerManager::RunPanelDerived() { return OpenPanel(PanelClassId::Of<UI_Panel_KickOfOpponent>()); }
