// Every scene of the game as its builders make it, with the persistent hub:
// each panel a scene can open has its template, and every template the hub's
// managers need is set.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "game/counters/LevelUpManager.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/menu/OptionsButtonController.h"
#include "game/menu/QuitGameController.h"
#include "game/menu/StarButtonController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/OpenPanelButton.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UI_PanelSpawner.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"
#include "tests/support/GameWorld.h"

namespace {
using Panel = GenericPanelType;

// The panels that what stands in the loaded scenes can open.
std::set<Panel> OpenablePanels(engine::Engine& engine)
{
    // A set holds each panel once, so two buttons opening the same panel lead to one check per
    // scene.
    std::set<Panel> panels;
    for (OpenPanelButton* b : engine.FindObjectsOfType<OpenPanelButton>()) panels.insert(b->OpenThisPanel);
    // These panels are opened from code, not through an OpenPanelButton, so the mere presence of
    // the component counts as being able to open them.
    if (!engine.FindObjectsOfType<OptionsButtonController>().empty())
        panels.insert({Panel::GameOptionsPanel, Panel::ChooseLanguagePanel, Panel::ChoosePlayerImageAndName});
    if (!engine.FindObjectsOfType<StarButtonController>().empty()) panels.insert(Panel::ChoosePlayerImageAndName);
    if (!engine.FindObjectsOfType<QuitGameController>().empty()) panels.insert(Panel::QuitGame);  // the back key
    if (!engine.FindObjectsOfType<LevelUpManager>().empty()) panels.insert(Panel::LevelUp);     // any level gained
    if (!engine.FindObjectsOfType<PowerUpsManagers>().empty())  // the visit's offer and the bar's power-ups
        panels.insert({Panel::FreePowerUpsOpportunity, Panel::FreePowerUpsCongratulation, Panel::KickofOpponent,
                       Panel::StorageApprisal, Panel::StorageApprisalComplete, Panel::PowerupsShouldEnableXray});
    return panels;
}
} // namespace

// One world is walked through six scenes in turn. In each, the panels it can open are worked out
// from the components present, then each panel's template is fetched from the hub's spawner,
// instantiated, checked for its logic component and destroyed again.
TEST(GameScenes, EveryPanelAScreenCanOpenHasItsTemplateAndTheHubHasItsTemplates)
{
    engine::Log::SetQuiet(true);
    // Both sizes are set before the world exists, so the first scene already loads at 540 by 960.
    engine::Screen::SetSize(540, 960);
    engine::Device::SetScreenSize(540, 960);
    test_support::GameWorld world;
    engine::Engine& engine = world.engine;
    auto& scenes = engine::SceneManager::Get();
    ASSERT_TRUE(world.Load(SceneNameText(SceneNames::_00_MainMenu)));
    world.Step(3);
    // The address is kept because the loop below compares it with the instance after each scene
    // change.
    PernamentScene* hub = PernamentScene::instance;
    ASSERT_NE(hub, nullptr);

    // The hub's own templates and every manager it names.
    EXPECT_TRUE(hub->ParticleToTargetPrefab) << "the reward burst";
    // This has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_TRUE(hub->SoundManager);
    EXPECT_TRUE(hub->SoundManager->AudioSourcePrefab);
    ASSERT_TRUE(hub->localizationManager);
    EXPECT_TRUE(hub->localizationManager->LanguageButtonPrefab);
    // The order matters for reading a failure: the message gives only the index, counted from 0
    // with three to a row. "hub field 10" is the second entry of the fourth row,
    // RareSpecialManager.
    const bool managers[] = {
        bool(hub->panelSpawner),        bool(hub->tutorialManager),     bool(hub->itemManager),
        bool(hub->itemDistributMgr),    bool(hub->pawnShopmanager),     bool(hub->dumpsterDivingManager),
        bool(hub->adsManager),          bool(hub->saveLoadMgr),         bool(hub->MusicManager),
        bool(hub->leagueManager),       bool(hub->RareSpecialManager),  bool(hub->aguirableManager),
        bool(hub->timeStampManager),    bool(hub->moneyManager),        bool(hub->diamondsManager),
        bool(hub->energyManager),       bool(hub->levelUpManager),      bool(hub->ApprisalShowerManager),
        bool(hub->XrayShowerManager),   bool(hub->KickoutShowerManager), bool(hub->settingsManager),
        bool(hub->pawnShopPawnPeopleManager), bool(hub->quitGameController), bool(hub->TransitionMgr),
        bool(hub->CityGarageConnector), bool(hub->CityDumpsterConnector), bool(hub->CityPawnShopConnector)};
    for (size_t i = 0; i < std::size(managers); ++i) EXPECT_TRUE(managers[i]) << "hub field " << i;
    UI_PanelSpawner* spawner = hub->panelSpawner.get();
    ASSERT_NE(spawner, nullptr);

    const SceneNames all[] = {SceneNames::_00_MainMenu,       SceneNames::_01_City_Main, SceneNames::_03_Garage,
                              SceneNames::_04_DumpsterDiving, SceneNames::_05_PawnShop,  SceneNames::_06_ObjectPreview};
    std::string previous = SceneNameText(SceneNames::_00_MainMenu);
    for (SceneNames name : all) {
        const std::string scene = SceneNameText(name);
        // The main menu is already loaded, so the first pass goes straight to the checks.
        if (scene != previous) {
            // The old scene goes before the new one comes; otherwise its buttons would still be
            // found and their panels counted for the wrong scene.
            scenes.UnloadSceneNow(previous);
            ASSERT_TRUE(scenes.LoadSceneNow(scene)) << scene;
            scenes.SetActiveScene(scene);
            engine.StepFrames(3, 0.05);
            previous = scene;
        }
        // A new hub replacing the first would show here as a different address.
        EXPECT_EQ(PernamentScene::instance, hub) << scene << " keeps the one hub";
        // The set is built once, before the first panel is made, so buttons inside the
        // instantiated panels add nothing to it.
        for (Panel panel : OpenablePanels(engine)) {
            const engine::Template tpl = spawner->GetPanelPrefabFromEnum(panel);
            EXPECT_TRUE(tpl) << scene << " can open panel " << static_cast<int>(panel) << ", which has no template";
            // A missing template is reported and skipped, so the remaining panels and scenes are
            // still checked.
            if (!tpl) continue;
            engine::GameObject* made = engine::GameObject::Instantiate(tpl);
            EXPECT_NE(made->GetComponent<UI_Panel_Logic_Abstact>(), nullptr) << "panel " << static_cast<int>(panel);
            // A step follows each Destroy, so one panel is dealt with before the next is made.
            engine::GameObject::Destroy(made);
            engine.Step(0.05);
        }
    }
    // Log and Device settings are process-wide and are put back for the tests that follow.
    scenes.Clear();
    engine::Log::SetQuiet(false);
    engine::Device::Reset();
}
