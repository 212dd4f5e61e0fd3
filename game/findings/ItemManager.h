#pragma once
// Item templates for findings and catalog.

#include "engine/core/Component.h"

class ItemManager : public engine::Component {
public:
};
