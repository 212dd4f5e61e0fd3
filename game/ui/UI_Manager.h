#pragma once
// The city scene's menu hooks that open panels.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UI_Manager : public engine::Component {
public:
    engine::Ref<engine::Component> catalogManager;  // the scene's CatalogManager; not read here

    void OpenCatalog();
};
