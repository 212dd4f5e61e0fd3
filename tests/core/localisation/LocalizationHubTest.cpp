/*
 * Builds the persistent hub inside a running engine and checks which language its text service
 * settles on: at a first start, after a stored choice, and while the device language changes.
 * StartHub loads the scene and hands back the service; the tests set in-memory preferences and a
 * device language before that call, because start-up depends on both. Scene manager, hub instance
 * and device are process-wide, so each run clears the scene while its engine is still alive and
 * the device is reset at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/records/GlobalSettings.h"
#include "game/devtools/TestingManager.h"
#include "game/scenes/PersistentHubBuilder.h"

using engine::SystemLanguage;

namespace
{

// The hub as the game builds it, over the committed language rows and texts.
LocalizationManager* StartHub(engine::Engine& engine)
{
    engine::SceneManager::Get().Register("Hub", [](engine::Scene& s) { BuildPersistentHub(s); });
    engine::SceneManager::Get().LoadSceneNow("Hub");
    // The language is looked at only after one frame has run, so the hub has had its start-up.
    // Without an instance the result is null, which stops the callers at their ASSERT_TRUE.
    engine.Step(1.0 / 60);
    return PernamentScene::instance ? PernamentScene::instance->localizationManager.get() : nullptr;
}

} // namespace

TEST(LocalizationOnTheHub, AFirstRunOnASlovakDeviceStartsInCzech)
{
    // Set up once, outside both blocks: the two engines act as two launches of the game over the
    // same preferences.
    PlayerPrefs::UseInMemory();
    engine::Device::Reset();
    engine::Device::SetSystemLanguageOverride(SystemLanguage::Slovak);
    {
        engine::Engine engine;
        LocalizationManager* texts = StartHub(engine);
        ASSERT_TRUE(texts);
        EXPECT_EQ(LocalizationManager::Instance, texts);
        EXPECT_EQ(PernamentScene::instance->saveLoadMgr->LastSavedData.globalSettings->GameLanguage,
                  SystemLanguage::Czech);
        EXPECT_EQ(texts->CurrentLanguage, SystemLanguage::Czech);
        EXPECT_EQ(texts->GetEnumText(UIPanels::Quit_Game), "Ukončit hru");

        texts->Load(SystemLanguage::English, false);
        EXPECT_EQ(texts->GetEnumText(UIPanels::Quit_Game), "Quit Game");
        // Load changes only the running service, so the choice has to be stored before this launch
        // ends.
        texts->StoreCurrentLanguage();
        engine::SceneManager::Get().Clear();
    }
    engine::Device::SetSystemLanguageOverride(SystemLanguage::German);
    {
        engine::Engine engine;
        LocalizationManager* texts = StartHub(engine);
        ASSERT_TRUE(texts);
        EXPECT_EQ(texts->CurrentLanguage, SystemLanguage::English) << "the stored choice, not the device";
        EXPECT_EQ(texts->GetEnumText(StorageObjectNameEnums::AC), "Air Conditioner");
        engine::SceneManager::Get().Clear();
        EXPECT_EQ(TestingManager::instance, nullptr);
    }
    engine::Device::Reset();
}

// The device-language check runs only for a developer: started by the hub's
// second phase when the flags object asks for it, never in normal play.
TEST(LocalizationOnTheHub, TheDeviceLanguageCheckStartsOnlyWhenTheDeveloperFlagIsOn)
{
    for (const bool flag : {false, true}) {
        PlayerPrefs::UseInMemory();
        engine::Device::Reset();
        engine::Device::SetSystemLanguageOverride(SystemLanguage::English);
        engine::Engine engine;
        // The flags object must exist before the hub loads, since the hub's second phase looks at
        // it.
        if (flag)
            engine::GameObject::Create("TestingManager")->AddComponent<TestingManager>()->CheckSystemLanguageInUpdate = true;
        LocalizationManager* texts = StartHub(engine);
        ASSERT_TRUE(texts);
        ASSERT_EQ(texts->CurrentLanguage, SystemLanguage::English);
        engine::Device::SetSystemLanguageOverride(SystemLanguage::Czech);
        // 150 frames at 1/60 are 2.5 seconds, well past the one-second wait of the check.
        engine.StepFrames(150, 1.0 / 60);
        EXPECT_EQ(texts->CurrentLanguage, flag ? SystemLanguage::Czech : SystemLanguage::English) << flag;
        engine::SceneManager::Get().Clear();
        EXPECT_EQ(TestingManager::instance, nullptr);
    }
    engine::Device::Reset();
}
