#pragma once
// Shows the rare and special finds of a haul.

#include "engine/core/Component.h"

class ShowRareAndSpecialItemsManager : public engine::Component {
public:
};
