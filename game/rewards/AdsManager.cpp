/*
 * Drives the ads SDK for rewarded, interstitial and banner ads. A rewarded offer starts in
 * ShowGenericMultipleAdPanel and goes to WatchAds; the SDK answers through OnAdsDidFinish, and
 * each finished ad reaches AreAdsFinished, which counts down and pays at zero. runningOffer_
 * admits one offer at a time and is cleared before the offer's final or failure callback, so that
 * callback may start the next one. The interstitial and banner routines consult the saved setting
 * that removes ads before they show anything.
 */
#include "game/rewards/AdsManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/rewards/UI_Panel_MultipleAdsWatchToGetProduct.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

void RunAdActions(const AdActions& actions)
{
    // The copy also covers a replaced list: OnAdsDidFinish passes AdSuccesfullyPlayed, which
    // WatchAds overwrites if an action starts a new offer, and a loop over the member itself would
    // then hold invalid iterators.
    const AdActions copy = actions;  // an action may add to the list
    for (const auto& action : copy)
        if (action) action();
}

MultipleAdsToFinish::MultipleAdsToFinish(int count, std::function<void()> everyAd)
    : ReamaingAdsToWatchInitial(count), ReamaingAdsToWatchCurrent(count)
{
    if (everyAd) EveryAdAction.push_back(std::move(everyAd));
}

AdWatch::AdWatch(std::function<void()> allPlayed, std::function<void()> notPlayed,
                 std::shared_ptr<MultipleAdsToFinish> count)
    : AdDidnotPlayed(std::move(notPlayed)), multipleAdsToFinish(std::move(count))
{
    if (allPlayed) AllAddsSuccesfullyPlayed.push_back(std::move(allPlayed));
}

void AdsManager::AwakeInitialize()
{
    gameId = AndroidGameId;
    engine::AdsSdk::AddListener(this);
    listening_ = true;
    CurrentVisibleAdButtons.clear();
}

void AdsManager::StartInitialize() { StartRoutine(InitializeAds()); }

void AdsManager::OnEnable()
{
    // 0 means no listener is registered. Without this test a second OnEnable would register again,
    // and one garage load would start two interstitial routines.
    if (sceneListener_) return;
    Ref<AdsManager> self(this);
    sceneListener_ = engine::SceneManager::Get().AddSceneLoadedListener([self](engine::Scene& scene) {
        if (self && scene.name() == "_03_Garage") self->StartRoutine(self->ShowSkippableAd());
    });
}

void AdsManager::OnDisable()
{
    if (sceneListener_) engine::SceneManager::Get().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void AdsManager::OnDestroy()
{
    if (listening_) engine::AdsSdk::RemoveListener(this);
    listening_ = false;
}

// Until the SDK is up: initialise, give it 5 s, then 30 s more before trying again.
Routine AdsManager::InitializeAds()
{
    for (;;) {
        if (engine::AdsSdk::isInitialized()) {
            co_await engine::NextFrame();
            co_return;
        }
        engine::AdsSdk::Initialize(gameId, testMode);
        co_await engine::RealSeconds(5);
        if (engine::AdsSdk::isInitialized()) {
            co_await engine::NextFrame();
            co_return;
        }
        // The top of the loop tests again after this wait, so an SDK that came up late, say 20 s
        // after the call, ends the routine without a second Initialize.
        co_await engine::RealSeconds(30);
    }
}

bool AdsManager::AreAdsAvailable() const { return engine::AdsSdk::IsReady(RewardedPlacementId); }

bool AdsManager::ShowGenericMultipleAdPanel(std::function<void()> FinalAction, std::function<void()> AdFailedAction,
                                            int numberOfAdsToWatch, AdRewardType rewardType, bool /*OpenedByAd*/)
{
    // On refusal neither callback runs. The caller learns of it from the return value alone and
    // must undo its own state, as AquirableManager::TakeGet does with giveBack.
    if (runningOffer_ && !runningOffer_->abandoned) {
        engine::Log::Warning("An ads offer is already running; the new one is refused");
        return false;
    }
    // The number must be at least 1: AreAdsFinished pays on the step from 1 to 0 and returns early
    // when the count is already 0.
    auto count = std::make_shared<MultipleAdsToFinish>(numberOfAdsToWatch);
    auto offer = std::make_shared<AdWatch>(std::move(FinalAction), std::move(AdFailedAction), count);
    Ref<AdsManager> self(this);
    // The offer owns the count, the count owns this action, and a shared pointer to the offer
    // inside the action would close the circle, so none of them would be freed. The weak pointer
    // breaks it.
    std::weak_ptr<AdWatch> weak = offer;
    count->EveryAdAction.push_back([self, weak, rewardType] {
        if (auto o = weak.lock(); o && self) self->AreAdsFinished(o, rewardType);
    });
    runningOffer_ = offer;
    WatchAds(offer);
    return true;
}

void AdsManager::WatchAds(std::shared_ptr<AdWatch> adWatch)
{
    if (!adWatch || adWatch->abandoned) return;
    // The remaining number lives in the offer, so passing the same offer in again for its next ad
    // continues the count instead of restarting it.
    AdSuccesfullyPlayed = adWatch->multipleAdsToFinish ? adWatch->multipleAdsToFinish->EveryAdAction : AdActions();
    AdDidnotPlayed = adWatch->AdDidnotPlayed;
    runningOffer_ = adWatch;
    ShowRewardedVideo();
}

void AdsManager::ShowRewardedVideo() { engine::AdsSdk::Show(RewardedPlacementId); }

void AdsManager::AreAdsFinished(std::shared_ptr<AdWatch> AdsToWatch, AdRewardType rewardType)
{
    if (!AdsToWatch || AdsToWatch->abandoned || !AdsToWatch->multipleAdsToFinish) return;
    MultipleAdsToFinish& count = *AdsToWatch->multipleAdsToFinish;
    if (count.ReamaingAdsToWatchCurrent <= 0) return;  // already paid
    // With three ads, 3 to 2 opens the panel, 2 to 1 leaves an open panel alone, and 1 to 0 pays.
    // An offer of one ad pays without a panel.
    --count.ReamaingAdsToWatchCurrent;
    if (count.ReamaingAdsToWatchCurrent == 0) {
        if (runningOffer_ == AdsToWatch) runningOffer_.reset();
        RunAdActions(AdsToWatch->AllAddsSuccesfullyPlayed);
        return;
    }
    if (!currentMultipleAdsPanel) OpenMultipleAdsPanel(rewardType, AdsToWatch);
}

void AdsManager::OpenMultipleAdsPanel(AdRewardType rewardType, std::shared_ptr<AdWatch> withMultipleAds)
{
    CurrentsAdsToWatch = std::move(withMultipleAds);
    CurrentReward = rewardType;
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->panelSpawner) return;
    StartRoutine(hub->panelSpawner->CreatePanel(GenericPanelType::MultipleAdsWatchToGetProduct));
}

const ::AdsUISettings* AdsManager::GetRevardUISettings(AdRewardType revardType) const
{
    for (const auto& row : AdsUISettings)
        if (row.awardType == revardType) return &row;
    return nullptr;
}

AdRewardType AdsManager::AdRewardTypeFromAquirableTypes(GameAquirableTypes type)
{
    switch (type) {
    case GameAquirableTypes::Money: return AdRewardType::GetMoney;
    case GameAquirableTypes::Gems: return AdRewardType::GetDiamonds;
    case GameAquirableTypes::Energy: return AdRewardType::GetEnergy;
    case GameAquirableTypes::PowerupApprisal: return AdRewardType::GetApprisal;
    case GameAquirableTypes::PowerupXray: return AdRewardType::GetXray;
    case GameAquirableTypes::PowerupKickout: return AdRewardType::GetKickout;
    default: return AdRewardType::NONE;
    }
}

void AdsManager::AbandonOffer(std::shared_ptr<AdWatch> offer)
{
    if (!offer || offer->abandoned) return;
    if (offer->multipleAdsToFinish && offer->multipleAdsToFinish->ReamaingAdsToWatchCurrent <= 0) return;  // paid
    // The mark is set and the running offer cleared before the callback, so a nested call for the
    // same offer returns at the first test and the owner is not told twice.
    offer->abandoned = true;
    if (runningOffer_ == offer) runningOffer_.reset();
    if (offer->AdDidnotPlayed) offer->AdDidnotPlayed();
}

Routine AdsManager::ShowSkippableAd() { return ShowSkippableAdSteps(Ref<AdsManager>(this)); }

// Static, with a Ref as parameter: the coroutine keeps its own copy of the Ref and can test
// whether the manager still exists, which a bare this would not allow.
Routine AdsManager::ShowSkippableAdSteps(Ref<AdsManager> self)
{
    if (!self || self->RemoveAdsSaved() || !engine::AdsSdk::IsReady(self->SkipablePlacementId)) co_return;
    engine::AdsSdk::Show(self->SkipablePlacementId);
    co_await engine::Seconds(1);
}

Routine AdsManager::ShowBannerWhenReady() { return ShowBannerSteps(Ref<AdsManager>(this)); }

Routine AdsManager::ShowBannerSteps(Ref<AdsManager> self)
{
    co_await engine::RealSeconds(2);
    while (self && !engine::AdsSdk::IsReady(self->BanerPlacementId)) co_await engine::RealSeconds(2);
    // The saved setting is read only after the wait, so a removal saved while the loop was polling
    // still stops the banner.
    if (self && !self->RemoveAdsSaved()) engine::AdsSdk::ShowBanner(self->BanerPlacementId);
}

void AdsManager::HideBaner() { engine::AdsSdk::HideBanner(); }
// This hides the banner now and saves nothing; the interstitial and later banners depend on the
// setting RemoveAdsSaved reads.
void AdsManager::RemoveAds() { engine::AdsSdk::HideBanner(); }

bool AdsManager::RemoveAdsSaved() const
{
    PernamentScene* hub = PernamentScene::instance;
    // Without a hub or save manager the answer is false, so ads count as not removed.
    if (!hub || !hub->saveLoadMgr) return false;
    const auto& settings = hub->saveLoadMgr->LastSavedData.globalSettings;
    return settings && settings->RemoveAds;
}

void AdsManager::OnAdsReady(const std::string& placementId)
{
    // Button availability depends on the rewarded placement alone, through AreAdsAvailable, so the
    // other placements need no recalculation.
    if (placementId != RewardedPlacementId) return;
    if (AquirableManager::instance) AquirableManager::instance->RecalculateCurrentButtonAvailablility();
}

void AdsManager::OnAdsDidError(const std::string& /*message*/) {}
void AdsManager::OnAdsDidStart(const std::string& /*placementId*/) {}

void AdsManager::OnAdsDidFinish(const std::string& placementId, engine::ShowResult result)
{
    // The end of an interstitial must neither count toward a rewarded offer nor abandon it.
    if (placementId != RewardedPlacementId) return;
    if (result == engine::ShowResult::Finished) {
        RunAdActions(AdSuccesfullyPlayed);
        return;
    }
    // An ad not watched to the end counts for nothing. Before the panel is
    // open that ends the offer, so its button can be pressed again; inside
    // the panel the player may try again.
    if (runningOffer_ && !currentMultipleAdsPanel) AbandonOffer(runningOffer_);
}
