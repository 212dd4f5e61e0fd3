#include "game/scenes/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/scenes/PersistentHubBuilder.h"

void RegisterGameScenes()
{
    auto& sm = engine::SceneManager::Get();
    sm.Register("_00_MainMenu", [](engine::Scene& s) { BuildPersistentHub(s); });
    for (const char* name : {"_01_City_Main", "_03_Garage", "_04_DumpsterDiving", "_05_PawnShop", "_06_ObjectPreview"})
        sm.Register(name, [](engine::Scene&) {});
}

void SetupGame(engine::Engine& /*engine*/, const GameSetupOptions& options)
{
    if (!options.dataDir.empty()) engine::PreferenceStore::SetDataDirOverride(options.dataDir);
    PlayerPrefs::Open(engine::PreferenceStore::DataDir().string());
    RegisterGameScenes();
    engine::SceneManager::Get().LoadSceneNow("_00_MainMenu");
}
