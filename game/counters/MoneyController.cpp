/*
 * Ties the display's buy-more action to the shared store opener, passing Money as the section.
 */
#include "game/counters/MoneyController.h"

#include "game/ui/ShopData.h"

void MoneyController::SetBuyMoreButtonEvent() { OpenStoreOn(this, GameAquirableTypes::Money); }
