#include "game/scenes/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GarageSceneBuilder.h"

void RegisterGameScenes()
{
    RegisterSceneBuilders();
    // The auction scene with its garages, built from the garage's design data.
    engine::SceneManager::Get().Register("_03_Garage", BuildGarageAuctionScene);
}

void SetupGame(engine::Engine& /*engine*/, const GameSetupOptions& options)
{
    if (!options.dataDir.empty()) engine::PreferenceStore::SetDataDirOverride(options.dataDir);
    PlayerPrefs::Open(engine::PreferenceStore::DataDir().string());
    RegisterGameScenes();
    engine::SceneManager::Get().LoadSceneNow("_00_MainMenu");
}
