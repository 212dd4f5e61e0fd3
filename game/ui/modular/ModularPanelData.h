#pragma once
// The modular panels' settings from data/panels/ModularPanels.json. A fault
// in the file is logged with its field; a block of an unknown kind is left
// out and a missing picture leaves its image plain.

#include <memory>
#include <vector>

#include "engine/data/DataReader.h"
#include "game/ui/modular/ModularPanelSettingsSO.h"

// One settings record. A shared_ptr is always given, with what could be read.
std::shared_ptr<const ModularPanelSettingsSO> ReadModularPanelSettings(engine::DataReader& r);

// Read once; empty when the file is missing or faulty.
const std::vector<std::shared_ptr<const ModularPanelSettingsSO>>& LoadModularPanelSettings();
