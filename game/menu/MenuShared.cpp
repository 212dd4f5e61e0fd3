/*
 * Looks the hub's services up afresh on each call and gives null while the hub or the service is
 * absent, so callers test the result.
 */
#include "game/menu/MenuShared.h"

#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/ui/UI_PanelSpawner.h"

UI_PanelSpawner* MenuSpawner()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->panelSpawner.get() : nullptr;
}

LocalizationManager* MenuLocalization() { return LocalizationManager::Instance; }

PlayerSettingsManager* MenuSettings()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->settingsManager.get() : nullptr;
}

std::shared_ptr<const engine::Sprite> MenuPicture(const std::string& path)
{
    if (path.empty()) return nullptr;
    const auto slash = path.find_last_of('/');
    // The dot is searched from the last slash on, so folder dots don't count: "v1.2/face" becomes
    // "v1.2/face.png", "flags/en.jpg" stays.
    const bool hasExtension = path.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
    return engine::SpriteCache::Load(hasExtension ? path : path + ".png");
}
