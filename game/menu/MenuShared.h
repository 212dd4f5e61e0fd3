#pragma once
// What the menu panels and buttons reach on the hub.

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

class UI_PanelSpawner;
class LocalizationManager;
class PlayerSettingsManager;

UI_PanelSpawner* MenuSpawner();
LocalizationManager* MenuLocalization();
PlayerSettingsManager* MenuSettings();
// A picture of the data folder; ".png" is added when the path has no extension.
std::shared_ptr<const engine::Sprite> MenuPicture(const std::string& path);
