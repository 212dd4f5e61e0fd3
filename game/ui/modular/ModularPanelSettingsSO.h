#pragma once
// A panel described by data instead of a finished template: a base panel
// (frame, header, close button, content area) and blocks (button, image,
// text) loaded asynchronously into its content. The records are shared and
// read-only; the block components keep the record they were built from.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "engine/ui/Sprite.h"
#include "game/ui/GenericPanelType.h"

class UI_Panel_Base;

// Always owned by a shared_ptr: a block's instantiation keeps its record alive.
class ModularPanelBlockSO : public std::enable_shared_from_this<ModularPanelBlockSO> {
public:
    virtual ~ModularPanelBlockSO() = default;
    // Instantiates the block under parent and initialises it with this record.
    virtual engine::Routine Instantiate_AS(engine::Ref<engine::Transform> parent) const = 0;
};

class ModularPanelBlockSO_Button : public ModularPanelBlockSO {
public:
    engine::Template ButtonPrefab;  // not read: blocks come from ButtonPrefab_AS
    engine::AssetReference ButtonPrefab_AS;
    std::string ButtonName;

    engine::Routine Instantiate_AS(engine::Ref<engine::Transform> parent) const override;
};

class ModularPanelBlockSO_Image : public ModularPanelBlockSO {
public:
    engine::Template ImagePrefab;  // not read
    engine::AssetReference ImagePrefab_AS;
    std::shared_ptr<const engine::Sprite> ImageSprite;

    engine::Routine Instantiate_AS(engine::Ref<engine::Transform> parent) const override;
};

class ModularPanelBlockSO_Text : public ModularPanelBlockSO {
public:
    engine::Template TextPrefab;  // not read
    engine::AssetReference TextPrefab_AS;
    std::string Text;

    engine::Routine Instantiate_AS(engine::Ref<engine::Transform> parent) const override;
};

// Always owned by a shared_ptr, like the blocks.
class ModularPanelSettingsSO : public std::enable_shared_from_this<ModularPanelSettingsSO> {
public:
    GenericPanelType CurrentPanelType = GenericPanelType::PowerupsShouldEnableXray;
    engine::Template basePanel;  // not read: the base comes from basePanel_AS
    engine::AssetReference basePanel_AS;
    std::string HeaderName;
    bool ShowCloseButton = true;
    std::vector<std::shared_ptr<const ModularPanelBlockSO>> panelBlocks;  // display order
    int SortingId = 0;

    // Only the base panel, initialised with this record; OnCompleteAction gets
    // it (never called when the base failed to load). The blocks are not added.
    engine::Routine Instantiate_AS(engine::Ref<engine::Transform> parent,
                                   std::function<void(UI_Panel_Base*)> OnCompleteAction) const;
};
