#include "game/scenes/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/scenes/GameScenes.h"

void SetupGame(engine::Engine& /*engine*/, const GameSetupOptions& options)
{
    if (!options.dataDir.empty()) engine::PreferenceStore::SetDataDirOverride(options.dataDir);
    PlayerPrefs::Open(engine::PreferenceStore::DataDir().string());
    RegisterSceneBuilders();
    engine::SceneManager::Get().LoadSceneNow("_00_MainMenu");
}
