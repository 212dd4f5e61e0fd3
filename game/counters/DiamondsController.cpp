/*
 * Sends the diamonds display's buy-more press to the store, on Gems.
 */
#include "game/counters/DiamondsController.h"

#include "game/ui/ShopData.h"

void DiamondsController::SetBuyMoreButtonEvent() { OpenStoreOn(this, GameAquirableTypes::Gems); }
