#include "game/pawnshop/ButtonPawnShopController.h"

engine::Routine ButtonPawnShopController::TurnOnPawnShop() { co_return; }
