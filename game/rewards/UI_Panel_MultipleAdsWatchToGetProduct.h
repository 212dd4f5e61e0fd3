#pragma once
// The panel between the ads of an offer: what the offer gives, how many ads
// are left, a bar of those watched, and the button that plays the next one.
// Closing it abandons the offer: nothing is taken and nothing paid.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/rewards/AdsManager.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

class UI_Panel_MultipleAdsWatchToGetProduct : public UI_Panel_Logic_Abstact {
public:
    std::vector<engine::Ref<engine::UiImage>> PriceImages;  // not used
    engine::Ref<LocalizedTextmeshProInRuntime> PanelHeader_L;
    engine::Ref<LocalizedTextmeshProInRuntime> InfoText_L;
    engine::Ref<engine::Text> PanelHeader;  // not used
    engine::Ref<engine::Text> InfoText;     // not used
    engine::Ref<engine::RectTransform> ImageParent;
    engine::Ref<engine::Slider> AdWatchedSlider;
    engine::Ref<LocalizedTextmeshProInRuntime> AdsRemainingText_L;
    int adsToWatch = 0;  // not used

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateSlider(const MultipleAdsToFinish& adsToFinish);
    void SetPriceSprecificData(AdRewardType revardType);

private:
    static engine::Routine WaitOneFrame();
    void Abandon();

    std::shared_ptr<AdWatch> offer_;
};

engine::Template MakeMultipleAdsPanelTemplate();
