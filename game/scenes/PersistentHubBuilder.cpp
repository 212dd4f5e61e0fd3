/*
 * Builds the object tree of the long-lived managers, links them through the PernamentScene
 * component and fills them from the design data. Each Wire function loads into registries of its
 * own, so a fault in one area is logged and the build goes on with the next. BuildPersistentHub
 * works strictly from top to bottom: a manager has to be added before a line that dereferences it
 * or passes it on. The callbacks given to single managers hold engine::Ref handles and test them
 * on each call, because they run long after the build.
 */
#include "game/scenes/PersistentHubBuilder.h"

#include <algorithm>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "game/auction/AuctionDesignData.h"
#include "game/auction/PowerUpShowerApprisal.h"
#include "game/auction/PowerUpShowerKickout.h"
#include "game/auction/PowerUpShowerXray.h"
#include "game/city/CityDesignData.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/FacilityPanelTemplate.h"
#include "game/scenes/HubCityTutorial.h"
#include "game/rewards/UI_Panel_Store.h"
#include "game/city/LeagueDesignData.h"
#include "game/city/LeagueManager.h"
#include "game/city/LeaguePanelTemplates.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/EnergyManager.h"
#include "game/counters/LevelUpManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/SaveLoadFirstRunValues.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/TimeStampManager.h"
#include "game/counters/CounterPanelTemplates.h"
#include "game/bidding/PowerUpPanelTemplates.h"
#include "game/counters/CountersDesignData.h"
#include "game/rewards/UI_Panel_GetFreePowerUp.h"
#include "game/core/audio/AudioDesignData.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/dumpster/CityDumpsterConnector.h"
#include "game/dumpster/DumpsterDivingManager.h"
#include "game/findings/CollectionGenerator.h"
#include "game/findings/FindingsPanelTemplates.h"
#include "game/findings/FindingsPawnShop.h"
#include "game/menu/MenuPanelTemplates.h"
#include "game/findings/ItemManager.h"
#include "game/findings/RarePanelTemplates.h"
#include "game/findings/ShowRareAndSpecialItemsManager.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopDesignData.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopPanels.h"
#include "game/pawnshop/PawnShopPawnPeopleManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/rewards/RewardPictures.h"
#include "game/rewards/RewardsDesignData.h"
#include "game/rewards/UI_Panel_MultipleAdsWatchToGetProduct.h"
#include "game/storage/ItemsDistributionManager.h"
#include "game/storage/StorageDesignData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTemplates.h"
#include "game/menu/QuitGameController.h"
#include "game/ui/TransitionManager.h"
#include "game/ui/UI_PanelTemplates.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::GameObject;

namespace {
// Each manager on its own child object, named after it, as an editor would lay it out.
template <typename T>
T* Add(GameObject* hub, const char* name)
{
    // The component is returned, not its object; a caller that wants a second component on the
    // same child goes through gameObject(), as the save manager and the item distribution do
    // below.
    GameObject* go = GameObject::Create(name, hub->transform());
    return go->AddComponent<T>();
}

// Effects, tracks and their tuning from data/Sounds.json and data/Music.json;
// a fault there is reported and leaves the game quiet, never stops it.
void WireAudio(SoundManager& sounds, MusicManager& music)
{
    engine::DataRegistry data;
    LoadAudioDesignData(data);
    // A failed Finish only logs. What can be applied is decided by each Find on its own, so the
    // sounds can still be set when the music is not found, and the other way round.
    if (!data.Finish()) engine::Log::Error(data.ErrorReport());
    if (const auto* s = data.Find<SoundManagerData>("Sounds")) s->ApplyTo(sounds);
    if (const auto* m = data.Find<MusicManagerData>("Music")) m->ApplyTo(music);
}

// Maxima, energy regeneration and level thresholds from data/counters/Counters.json;
// a fault there is reported and the managers keep their defaults.
void WireCounters(PernamentScene& hub)
{
    engine::DataRegistry data;
    LoadCountersDesignData(data);
    if (!data.Finish()) engine::Log::Error(data.ErrorReport());
    // Both panels are built from values in this record, so without it neither is registered and
    // the managers are left untouched.
    if (const auto* c = data.Find<CountersDesignData>("Counters")) {
        c->ApplyTo(hub);
        RegisterLevelUpPanel(c->LevelUpReward);
        RegisterFreePowerUpPanel(c->FreePowerUpOffer);
    }
}
// Schedule, tiers, prizes and names from data/league/League.json; a fault
// there is reported and the league keeps an empty table (no prizes, no names).
void WireLeague(LeagueManager& league)
{
    engine::DataRegistry data;
    LoadLeagueDesignData(data);
    if (!data.Finish()) engine::Log::Error(data.ErrorReport());
    if (const auto* l = data.Find<LeagueDesignData>("League")) l->ApplyTo(league);
    // Stands outside the test above, so the league panels are registered even when no league data
    // was found.
    RegisterLeaguePanels();
}

// The sell slots' and the sell panel's prices from data/pawnshop/PawnShop.json; a fault
// there is reported and those buttons are free.
void WirePawnShop(PawnShopManager& shop)
{
    engine::DataRegistry data;
    LoadPawnShopDesignData(data);
    if (!data.Finish()) engine::Log::Error(data.ErrorReport());
    // Assigned by value: the registry is local and ends with this function, so the shop must not
    // be left with a pointer into it.
    if (const auto* p = data.Find<PawnShopPrices>("PawnShop")) shop.SellPrices = *p;
}

// What the facility panel's play buttons cost, from data/city/FacilityPanel.json; a fault
// there is reported and the visits are free.
void WireFacilityPanel()
{
    engine::DataRegistry data;
    LoadFacilityPanelDesignData(data);
    if (!data.Finish()) engine::Log::Error(data.ErrorReport());
    const auto* prices = data.Find<FacilityPlayPrices>("FacilityPanel");
    // Without a record the panel is still registered, with default-constructed prices, so the
    // facility panel can be opened either way.
    RegisterFacilityPanel(prices ? *prices : FacilityPlayPrices{});
}

// Button looks and ads settings from data/rewards/Rewards.json; a fault there is
// reported and the buttons go plain, the ads unstarted.
void WireRewards(PernamentScene& hub)
{
    engine::DataRegistry data;
    LoadRewardsDesignData(data);
    if (!data.Finish()) engine::Log::Error(data.ErrorReport());
    // Both managers have to hang on the hub by now. If either were null the settings would be
    // skipped without a log line, so the call to this function must stay below the lines that add
    // them.
    if (const auto* r = data.Find<RewardsDesignData>("Rewards"); r && hub.aguirableManager && hub.adsManager)
        r->ApplyTo(*hub.aguirableManager, *hub.adsManager);
    RegisterPanelTemplate(GenericPanelType::MultipleAdsWatchToGetProduct, MakeMultipleAdsPanelTemplate());
    // What the store sells, from data/rewards/Store.json; a fault there is
    // reported and the store opens empty.
    engine::DataRegistry store;
    // The store has a registry and a report of its own, so a fault in its file does not mix with
    // the rewards read above, and the store panel is registered whatever became of them.
    LoadStoreDesignData(store);
    if (!store.Finish()) engine::Log::Error(store.ErrorReport());
    const auto* offers = store.Find<StoreOffers>("Store");
    RegisterStorePanel(offers ? *offers : StoreOffers{});
}
} // namespace

// Returns the root object rather than the PernamentScene component. Each call builds a complete
// hub and repeats the panel registrations, even when the new hub turns out to be a copy that
// removes itself.
GameObject* BuildPersistentHub(engine::Scene& scene)
{
    GameObject* root = scene.CreateRoot("PernamentScene");
    auto* hub = root->AddComponent<PernamentScene>();

    auto* save = Add<SaveLoadManager>(root, "SaveLoadManager");
    // Shares the save manager's object instead of getting a child of its own.
    auto* firstRun = save->gameObject()->AddComponent<SaveLoadFirstRunValues>();
    auto* stamps = Add<TimeStampManager>(root, "TimeStampManager");
    auto* league = Add<LeagueManager>(root, "LeagueManager");
    // The save manager and the time stamps point at each other, so both are created before either
    // link is set.
    save->timeStampManager = stamps;
    stamps->saveLoadMgr = save;
    save->leagueManager = league;
    save->FirstRunData = firstRun;

    hub->saveLoadMgr = save;
    hub->timeStampManager = stamps;
    hub->leagueManager = league;
    // Takes the league manager by reference and fills it at once; it needs nothing else from the
    // hub.
    WireLeague(*league);
    hub->adsManager = Add<AdsManager>(root, "AdsManager");
    hub->panelSpawner = Add<UI_PanelSpawner>(root, "UI_PanelSpawner");
    hub->TransitionMgr = Add<TransitionManager>(root, "TransitionManager");
    hub->CityDumpsterConnector = Add<CityDumpsterConnector>(root, "CityDumpsterConnector");
    hub->CityPawnShopConnector = Add<CityPawnShopConnector>(root, "CityPawnShopConnector");
    hub->CityGarageConnector = Add<CityGarageConnector>(root, "CityGarageConnector");
    // The connector gets its list of cities and its tutorial here, before the tutorial manager
    // exists further down. The tutorial is therefore only handed over now and not yet asked for
    // anything.
    hub->CityGarageConnector->AllCities = GameCityData().Cities();
    hub->CityGarageConnector->tutorial = std::make_shared<HubCityTutorial>();
    WireFacilityPanel();
    hub->moneyManager = Add<MoneyManager>(root, "MoneyManager");
    hub->energyManager = Add<EnergyManager>(root, "EnergyManager");
    hub->diamondsManager = Add<DiamondsManager>(root, "DiamondsManager");
    hub->dumpsterDivingManager = Add<DumpsterDivingManager>(root, "DumpsterDivingManager");
    hub->pawnShopmanager = Add<PawnShopManager>(root, "PawnShopManager");
    hub->pawnShopmanager->saveLoadManager = save;
    // Only the prices are loaded here. The shop's panels are registered near the end, together
    // with the other panel templates.
    WirePawnShop(*hub->pawnShopmanager);
    hub->pawnShopPawnPeopleManager = Add<PawnShopPawnPeopleManager>(root, "PawnShopPawnPeopleManager");
    hub->tutorialManager = Add<TutorialManager>(root, "TutorialManager");
    // The tutorial manager gets its face picture, its three templates and the storage object of
    // the X-ray lesson here, so the scenes have to supply only the parents these parts are placed
    // under.
    hub->tutorialManager->TutorialFaces = {"pictures/tutorial/Guide.png"};
    hub->tutorialManager->TutorialController = TutorialOverlayTemplate();
    hub->tutorialManager->TextBubbleController = TutorialTextBubbleTemplate();
    hub->tutorialManager->FaceController = TutorialFaceTemplate();
    hub->tutorialManager->XrayTutorialStorageObject = GameItemData().XrayTutorialStorageObject;
    // The lessons scroll the map through the garage connector, which knows the city shown.
    hub->tutorialManager->ScrollMapToLevel = [connector = engine::Ref<CityGarageConnector>(hub->CityGarageConnector)](
                                                 StorageLevelSO::LevelId level) {
        // With the connector gone the caller gets an empty routine instead of a call through a
        // null pointer.
        return connector ? connector->TutorialScrollToLevelGradually(level) : engine::Routine();
    };
    hub->SoundManager = Add<SoundManager>(root, "SoundManager");
    hub->MusicManager = Add<MusicManager>(root, "MusicManager");
    // Both managers are passed by reference, so this has to follow the two lines that create them.
    WireAudio(*hub->SoundManager, *hub->MusicManager);
    hub->aguirableManager = Add<AquirableManager>(root, "AquirableManager");
    auto* localization = Add<LocalizationManager>(root, "LocalizationManager");
    localization->gameLanguages = LoadGameLanguages();
    hub->localizationManager = localization;
    // The first-run values were created long before the localisation manager, so they get a
    // function to ask later rather than a finished language. If the manager is gone by then, the
    // device's own language is the answer.
    firstRun->SystemLanguageSource = [texts = engine::Ref<LocalizationManager>(localization)] {
        return texts ? texts->GetSystemLanguage() : engine::Device::SystemLanguage();
    };
    hub->ApprisalShowerManager = Add<PowerUpShowerApprisal>(root, "PowerUpShowerApprisal");
    hub->XrayShowerManager = Add<PowerUpShowerXray>(root, "PowerUpShowerXray");
    hub->KickoutShowerManager = Add<PowerUpShowerKickout>(root, "PowerUpShowerKickout");
    hub->itemDistributMgr = Add<ItemsDistributionManager>(root, "ItemsDistributionManager");
    hub->itemDistributMgr->UseGameData();
    // The generator sits on the distribution manager's own object, not on a separate child of the
    // hub.
    hub->itemDistributMgr->CollectionGenerator =
        hub->itemDistributMgr->gameObject()->AddComponent<CollectionGenerator>();
    hub->levelUpManager = Add<LevelUpManager>(root, "LevelUpManager");
    // The level thresholds a loaded player record is read against, and the name the player
    // could have typed.
    save->Ranges.PlayerNameLimit = static_cast<size_t>(LoadMenuDesignData().PlayerNameLimit);
    // Asks the manager at the moment of the call, because the thresholds are only filled in by
    // WireCounters further down; a value copied here would miss them. With the manager gone the
    // threshold is INT_MAX, which no int total can exceed.
    save->Ranges.PointsToNextLevel = [levels = engine::Ref<LevelUpManager>(hub->levelUpManager)](int level) {
        return levels ? levels->PointsToNextLevel(level) : INT_MAX;
    };
    hub->settingsManager = Add<PlayerSettingsManager>(root, "PlayerSettingsManager");
    // The opponents' group: every city's opponents, each once, in city order (the pawn shop's buyers).
    for (int city = 0; city <= static_cast<int>(MapCityIndex::City_10); ++city)
        for (const CharacterSO* c : GameAuctionData().CharactersOf(static_cast<MapCityIndex>(city))) {
            // The search through the group drops repeats while keeping the order of first
            // appearance, which a sorted set would lose. If one city has opponents A and B and the
            // next has B and C, the group becomes A, B, C. Null entries are skipped, so users of
            // the group need not expect them from here.
            auto& group = hub->settingsManager->AllOpponents.CharacterGroup;
            if (c && std::find(group.begin(), group.end(), c) == group.end()) group.push_back(c);
        }
    hub->quitGameController = Add<QuitGameController>(root, "QuitGameController");
    hub->itemManager = Add<ItemManager>(root, "ItemManager");
    // Takes the manager by reference, so it can run only once the line above has set the pointer.
    FillItemManager(*hub->itemManager);
    hub->RareSpecialManager = Add<ShowRareAndSpecialItemsManager>(root, "ShowRareAndSpecialItemsManager");
    // Takes the whole hub rather than one manager, so it stays below the lines that attach the
    // counters and the level-up manager.
    WireCounters(*hub);
    RegisterPowerUpPanels();
    RegisterFindingsPanels();
    RegisterRarePanels();
    RegisterPawnShopPanels();
    // Looks the hub up on each call instead of capturing the one being built, which may be a copy
    // that soon destroys itself. Without a hub, or with its shop gone, the answer is null and the
    // caller has to allow for that.
    FindingsPawnShop::Find = []() -> FindingsPawnShop* {
        return PernamentScene::instance ? PernamentScene::instance->pawnShopmanager.get() : nullptr;
    };
    // Comes after the ads manager and the AquirableManager have been attached, since both are
    // needed to apply the rewards data.
    WireRewards(*hub);
    hub->ParticleToTargetPrefab = MakeRewardBurstTemplate(
        {RewardPicture("Diamond"), RewardPicture("Coin"), RewardPicture("Energy"), RewardPicture("LevelPoints")});
    return root;
}
