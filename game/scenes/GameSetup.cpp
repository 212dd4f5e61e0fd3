#include "game/scenes/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/PreferenceStore.h"
#include "game/auction/AuctionDesignData.h"
#include "game/core/PlayerPrefs.h"
#include "game/storage/GaragePhrasesGroup.h"
#include "game/storage/StorageDesignData.h"
#include "game/scenes/GameScenes.h"

bool DesignDataIsValid()
{
    // Each set logs its own report when it is first read.
    const bool items = GameItemData().ok();
    const bool auction = GameAuctionData().ok();
    const bool bidding = GameBiddingData().errors().empty();
    return items && auction && bidding;
}

bool SetupGame(engine::Engine& /*engine*/, const GameSetupOptions& options)
{
    if (!DesignDataIsValid()) {
        engine::Log::Error(engine::Log::Str("The design data in ", engine::Resources::DataDir().string(),
                                            " is invalid (see above): the game does not start"));
        return false;
    }
    if (!options.dataDir.empty()) engine::PreferenceStore::SetDataDirOverride(options.dataDir);
    PlayerPrefs::Open(engine::PreferenceStore::DataDir().string());
    RegisterSceneBuilders();
    engine::SceneManager::Get().LoadSceneNow("_00_MainMenu");
    return true;
}
