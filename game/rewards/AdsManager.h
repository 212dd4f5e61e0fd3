#pragma once
// The ads: starts the SDK (retrying until it is up), tells the price buttons
// whether a rewarded ad is ready, shows the interstitial on every garage
// load, and runs offers that need several rewarded ads in a row, with the
// multi-ad panel between them. An offer pays only after its last ad has been
// watched to the end; skipped and failed ads count for nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdsSdk.h"
#include "engine/ui/Sprite.h"
#include "game/core/PernamentSceneAbstractComponent.h"
#include "game/core/localisation/TextKeysRewards.h"

class UI_Button_Aquirable;
class UI_Panel_MultipleAdsWatchToGetProduct;

enum class AdRewardType : int {
    DumpsterDivingOpen = 0,
    DumpsterDivingOneMoreTry = 1,
    PawnShopAccelerateOffer = 2,
    PawnShopRentASellSlot = 3,
    PawnShopBringNewPersonToPawn = 4,
    GetMoney = 5,
    GetEnergy = 6,
    GetDiamonds = 7,
    GetKickout = 8,
    GetXray = 9,
    GetApprisal = 10,
    NONE = 11,
};

// Callbacks run in the order they were added.
using AdActions = std::vector<std::function<void()>>;
void RunAdActions(const AdActions& actions);

// The count of an offer.
class MultipleAdsToFinish {
public:
    int ReamaingAdsToWatchInitial = 0;
    int ReamaingAdsToWatchCurrent = 0;
    AdActions EveryAdAction;  // after every finished ad

    explicit MultipleAdsToFinish(int count, std::function<void()> everyAd = nullptr);
};

// One offer.
class AdWatch {
public:
    AdActions AllAddsSuccesfullyPlayed;
    // Run once when the offer ends without its deal: its first ad was not
    // watched to the end, or its panel was closed, or its button went away.
    std::function<void()> AdDidnotPlayed;
    std::shared_ptr<MultipleAdsToFinish> multipleAdsToFinish;
    bool abandoned = false;

    AdWatch(std::function<void()> allPlayed, std::function<void()> notPlayed, std::shared_ptr<MultipleAdsToFinish> count);
};

// A row of the multi-ad panel's look, per reward type.
struct AdsUISettings {
    AdRewardType awardType = AdRewardType::NONE;
    std::shared_ptr<const engine::Sprite> ImageTemplate;
    MultiAdsPanels PanelHeaderText_L = MultiAdsPanels::Watch_remainig_ads;
    MultiAdsPanels PanelInfoText_L = MultiAdsPanels::Watch_remainig_ads_to_finish_action;
};

class AdsManager : public PernamentSceneAbstractComponent, public engine::AdsListener {
public:
    std::string AppleGameId;
    std::string AndroidGameId;
    std::string gameId;
    std::string BanerPlacementId = "Banner_Android";
    std::string SkipablePlacementId = "Interstitial_Android";
    std::string RewardedPlacementId = "Rewarded Android";
    std::vector<::AdsUISettings> AdsUISettings;
    bool AdsDevTestMode = false;
    bool testMode = true;
    AdActions AdSuccesfullyPlayed;
    std::function<void()> AdDidnotPlayed;
    std::vector<engine::Ref<UI_Button_Aquirable>> CurrentVisibleAdButtons;
    AdRewardType CurrentReward = AdRewardType::NONE;
    std::shared_ptr<AdWatch> CurrentsAdsToWatch;
    engine::Ref<UI_Panel_MultipleAdsWatchToGetProduct> currentMultipleAdsPanel;

    void AwakeInitialize() override;
    void StartInitialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool AreAdsAvailable() const;
    // Starts an offer of numberOfAdsToWatch ads; the first plays at once.
    // Refused (false, with a log line) while another offer runs.
    bool ShowGenericMultipleAdPanel(std::function<void()> FinalAction, std::function<void()> AdFailedAction,
                                    int numberOfAdsToWatch, AdRewardType rewardType, bool OpenedByAd);
    void WatchAds(std::shared_ptr<AdWatch> adWatch);
    void ShowRewardedVideo();
    void AreAdsFinished(std::shared_ptr<AdWatch> AdsToWatch, AdRewardType rewardType);
    void OpenMultipleAdsPanel(AdRewardType rewardType, std::shared_ptr<AdWatch> withMultipleAds);
    const ::AdsUISettings* GetRevardUISettings(AdRewardType revardType) const;
    static AdRewardType AdRewardTypeFromAquirableTypes(GameAquirableTypes type);
    // Ends the offer without its deal (nothing taken, nothing paid) and tells its owner.
    void AbandonOffer(std::shared_ptr<AdWatch> offer);  // by value: it may be the running one
    // The offer whose ads are being watched now, or none.
    std::shared_ptr<AdWatch> runningOffer() const { return runningOffer_; }

    engine::Routine ShowSkippableAd();
    engine::Routine ShowBannerWhenReady();
    void HideBaner();
    void RemoveAds();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, engine::ShowResult result) override;

private:
    engine::Routine InitializeAds();
    static engine::Routine ShowSkippableAdSteps(engine::Ref<AdsManager> self);
    static engine::Routine ShowBannerSteps(engine::Ref<AdsManager> self);
    bool RemoveAdsSaved() const;

    std::shared_ptr<AdWatch> runningOffer_;
    int sceneListener_ = 0;
    bool listening_ = false;
};
