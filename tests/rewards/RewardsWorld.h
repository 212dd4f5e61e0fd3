#pragma once
// The rewards tests' world: the game's hub and a scene from its builders,
// price buttons from the game's own button builder, and the scripted ads
// stand-in with a rewarded ad ready.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdsSdk.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/records/PlayerSavedData.h"
#include "game/core/SaveLoadManager.h"
#include "game/rewards/AdsManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/rewards/UI_Panel_MultipleAdsWatchToGetProduct.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "tests/support/GameWorld.h"

inline const std::string kRewarded = "Rewarded Android";

// Hears every report of the ads stand-in.
struct AdsReports : engine::AdsListener {
    std::vector<std::string> started;
    std::vector<std::string> ready;
    AdsReports() { engine::AdsSdk::AddListener(this); }
    ~AdsReports() override { engine::AdsSdk::RemoveListener(this); }
    void OnAdsReady(const std::string& id) override { ready.push_back(id); }
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidStart(const std::string& id) override { started.push_back(id); }
    void OnAdsDidFinish(const std::string&, engine::ShowResult) override {}
};

struct RewardsWorld {
    test_support::GameWorld world;
    PernamentScene* hub = nullptr;

    // `beforeStart` runs before the hub exists (to script the ads stand-in);
    // `scene`, when given, is the game scene the panels open in.
    template <typename Before>
    explicit RewardsWorld(Before beforeStart, bool waitForAds = true, const std::string& scene = "_04_DumpsterDiving")
    {
        beforeStart();
        hub = world.StartWithHub(scene);
        world.Step();  // the second start-up phase
        if (waitForAds) {
            EXPECT_TRUE(world.RunUntil([] { return engine::AdsSdk::IsReady(kRewarded); }, 10.0));
        }
    }
    RewardsWorld() : RewardsWorld([] {}) {}

    PlayerSavedData& player() { return *hub->saveLoadMgr->LastSavedData.PlayerSavedData; }
    AquirableManager& aquirables() { return *hub->aguirableManager; }
    AdsManager& ads() { return *hub->adsManager; }

    // A button from the game's builder in the active scene, set up with settings.
    UI_Button_Aquirable* Button(const SomethingForSomethigSO& settings, std::function<void()> action = nullptr,
                                const std::string& front = "{0}X", const std::string& middle = "{0}")
    {
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        UI_Button_Aquirable* button = BuildAquirableButton("Price", canvas->transform(), {0, 0});
        button->ButtonSettings = settings;
        button->InitializeAqurable(std::move(action), front, middle, "{0}");
        return button;
    }
    static bool Pressable(UI_Button_Aquirable* b) { return b->butonCtrl->Button->IsInteractable(); }
    static bool Press(UI_Button_Aquirable* b) { return b->butonCtrl->Button->Press(); }

    UI_Panel_MultipleAdsWatchToGetProduct* Panel() { return ads().currentMultipleAdsPanel.get(); }
    // Until the ad now showing has ended and its report is in.
    void WatchToTheEnd()
    {
        EXPECT_TRUE(world.RunUntil([] { return engine::AdsSdk::isShowing(); }, 1.0));
        EXPECT_TRUE(world.RunUntil([] { return !engine::AdsSdk::isShowing(); }, 10.0));
        world.Run(0.6);  // the report, the panel's opening
    }
};
