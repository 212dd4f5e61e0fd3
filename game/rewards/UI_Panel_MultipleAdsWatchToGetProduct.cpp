/*
 * Drives a panel that gives a product after several ads have been watched. Initialize takes the
 * current offer from the AdsManager, hangs callbacks on it and fills in texts and picture; the
 * offer then calls back to move the slider after an ad and to close the panel once the ads are
 * done. Leaving early, by the close button or by being disabled, goes through Abandon, which hands
 * an unfinished offer back to the AdsManager. The template at the end builds the widgets these
 * methods fill.
 */
#include "game/rewards/UI_Panel_MultipleAdsWatchToGetProduct.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/rewards/RewardPictures.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;

namespace {
// Looked up at each use instead of being stored, so callers must handle null when there is no
// permanent scene.
AdsManager* Ads() { return PernamentScene::instance ? PernamentScene::instance->adsManager.get() : nullptr; }

std::string TextOf(TextKey key) { return LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(key) : ""; }

// Hands the label a function rather than a finished string, so the text is looked up when the
// label runs it.
void BindKey(LocalizedTextmeshProInRuntime* label, MultiAdsPanels key)
{
    if (!label) return;
    label->Initialize([key](engine::Text* t) { t->SetText(TextOf(key)); });
}
} // namespace

// The slider goes back to zero so that it doesn't show an earlier offer's progress before
// Initialize sets the real value.
void UI_Panel_MultipleAdsWatchToGetProduct::OnEnable()
{
    UI_Panel_Logic_Abstact::OnEnable();
    if (AdWatchedSlider) AdWatchedSlider->SetValueWithoutNotify(0);
}

// Old listeners are removed first, so one press leads to one action. A given action replaces the
// default; the default reads CurrentsAdsToWatch at the moment of the click and not at set-up.
void UI_Panel_MultipleAdsWatchToGetProduct::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    ProgressButton->onClick.AddListener([] {
        if (AdsManager* ads = Ads()) ads->WatchAds(ads->CurrentsAdsToWatch);
    });
}

// Replaces the close button's event as a whole. The offer is abandoned before the panel begins to
// clear, while offer_ is still held.
void UI_Panel_MultipleAdsWatchToGetProduct::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    Ref<UI_Panel_MultipleAdsWatchToGetProduct> self(this);
    engine::ClickEvent only;
    only.AddListener([self] {
        if (!self) return;
        self->Abandon();
        self->ClearPanelRoutine();
    });
    UIOpenable->ClosingButton->onClick = only;
}

// Registers this panel as the current one and has the button availability recalculated before the
// offer is read. Without an offer or its ad count it stops there, leaving texts and picture as
// they are. The callbacks are stored in the offer, which can outlive the panel, hence the Ref test
// in them.
void UI_Panel_MultipleAdsWatchToGetProduct::Initialize(std::shared_ptr<PanelDataClass> /*panelData*/)
{
    AdsManager* ads = Ads();
    if (!ads) return;
    ads->currentMultipleAdsPanel = this;
    if (AquirableManager::instance) AquirableManager::instance->RecalculateCurrentButtonAvailablility();
    offer_ = ads->CurrentsAdsToWatch;
    if (!offer_ || !offer_->multipleAdsToFinish) return;
    Ref<UI_Panel_MultipleAdsWatchToGetProduct> self(this);
    offer_->AllAddsSuccesfullyPlayed.push_back([self] {
        if (self) self->ClearPanelRoutine();
    });
    // The callback is stored inside the very count it reads. A shared_ptr captured here would make
    // the count own itself and stay in memory; the weak one is locked just for the call.
    std::weak_ptr<MultipleAdsToFinish> count = offer_->multipleAdsToFinish;
    UpdateSlider(*offer_->multipleAdsToFinish);
    offer_->multipleAdsToFinish->EveryAdAction.push_back([self, count] {
        if (auto c = count.lock(); c && self) self->UpdateSlider(*c);
    });
    SetPriceSprecificData(ads->CurrentReward);
}

// The slider shows the watched share: with 5 ads at first and 3 remaining it is 1 - 3/5 = 0.4. An
// initial count of zero gives a full bar instead of a division by zero. The label's function
// copies the remaining number, so it doesn't refer to the count after this call.
void UI_Panel_MultipleAdsWatchToGetProduct::UpdateSlider(const MultipleAdsToFinish& adsToFinish)
{
    const int initial = adsToFinish.ReamaingAdsToWatchInitial;
    const float watched = initial > 0 ? 1.0f - static_cast<float>(adsToFinish.ReamaingAdsToWatchCurrent) / initial : 1.0f;
    if (AdWatchedSlider) AdWatchedSlider->SetValueWithoutNotify(watched);
    const int remaining = adsToFinish.ReamaingAdsToWatchCurrent;
    if (AdsRemainingText_L)
        AdsRemainingText_L->Initialize([remaining](engine::Text* t) {
            t->SetText(TextOf(MultiAdsPanels::Ads_Remaining) + " " + std::to_string(remaining));
        });
}

// Finds the look for the reward type. A type without settings is logged and the panel keeps what
// it shows; a row without a picture still sets the two texts.
void UI_Panel_MultipleAdsWatchToGetProduct::SetPriceSprecificData(AdRewardType revardType)
{
    AdsManager* ads = Ads();
    const ::AdsUISettings* row = ads ? ads->GetRevardUISettings(revardType) : nullptr;
    if (!row) {
        engine::Log::Warning("No ads panel settings for reward type " + std::to_string(static_cast<int>(revardType)));
        return;
    }
    if (ImageParent && row->ImageTemplate) {
        engine::RectTransform* picture = PanelNode("Picture", ImageParent.get(), {0, 0}, ImageParent->sizeDelta());
        engine::UiImage* image = PanelFill(picture, engine::Color::white());
        image->SetSprite(row->ImageTemplate);
        image->preserveAspect = true;
    }
    BindKey(PanelHeader_L.get(), row->PanelHeaderText_L);
    BindKey(InfoText_L.get(), row->PanelInfoText_L);
}

Routine UI_Panel_MultipleAdsWatchToGetProduct::WaitOneFrame() { co_await engine::NextFrame(); }
Routine UI_Panel_MultipleAdsWatchToGetProduct::StartRoutinePanelSpecific() { return WaitOneFrame(); }
Routine UI_Panel_MultipleAdsWatchToGetProduct::EndRoutinePanelSpecific() { return WaitOneFrame(); }

// An offer with no ads remaining is complete and is just let go, not abandoned. Dropping offer_
// makes a second call harmless, which matters because closing by the button is followed by
// OnDisable.
void UI_Panel_MultipleAdsWatchToGetProduct::Abandon()
{
    if (offer_ && offer_->multipleAdsToFinish && offer_->multipleAdsToFinish->ReamaingAdsToWatchCurrent > 0)
        if (AdsManager* ads = Ads()) ads->AbandonOffer(offer_);
    offer_.reset();
}

void UI_Panel_MultipleAdsWatchToGetProduct::OnDisable()
{
    // Gone without its close button (a scene change): the offer goes with it.
    Abandon();
    // Clears the manager's pointer just when it still names this panel, so a panel that has
    // registered since isn't wiped out.
    if (AdsManager* ads = Ads(); ads && ads->currentMultipleAdsPanel.get() == this) ads->currentMultipleAdsPanel = nullptr;
}

engine::Template MakeMultipleAdsPanelTemplate()
{
    PanelFrameLook look;
    look.bodySize = {880, 1080};
    return MakePanelTemplate<UI_Panel_MultipleAdsWatchToGetProduct>(
        "UI_Panel_MultipleAdsWatchToGetProduct", look, [](UI_Panel_MultipleAdsWatchToGetProduct& p, PanelFrame& f) {
            const UiTheme& theme = GameTheme();
            // Makes a label whose text is set later through Initialize, which is how the header,
            // info and remaining-ads lines get their words once the offer is known.
            auto runtime = [](engine::RectTransform* rect, float size, engine::Color colour) {
                engine::Text* text = PanelLabel(rect, size, colour);
                auto* label = rect->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
                label->thisText = text;
                return label;
            };
            p.PanelHeader_L = runtime(PanelNode("Header", f.body, {0, 420}, {780, 130}), theme.type.heading, theme.text.ink);
            p.InfoText_L = runtime(PanelNode("Info", f.body, {0, 290}, {760, 140}), theme.type.small, theme.text.ink);
            engine::RectTransform* picture = PanelNode("ImageParent", f.body, {0, 80}, {260, 260});
            p.ImageParent = picture;

            engine::RectTransform* track = PanelNode("AdWatchedSlider", f.body, {0, -120}, {680, 56});
            PanelFill(track, UiLook::Inset);
            auto* slider = track->gameObject()->AddComponent<engine::Slider>();
            engine::RectTransform* fill = PanelNode("Fill", track, {0, 0}, {0, 0});
            PanelFill(fill, UiLook::BarProgress);
            // Anchors from 0 to 1 with a size of zero stretch the fill over the track. The slider
            // is not interactable, as it shows progress and takes no input.
            fill->SetAnchorMin({0, 0});
            fill->SetAnchorMax({1, 1});
            slider->fillRect = fill;
            slider->SetInteractable(false);
            slider->SetValueWithoutNotify(0);
            p.AdWatchedSlider = slider;
            p.AdsRemainingText_L = runtime(PanelNode("AdsRemaining", f.body, {0, -210}, {700, 90}), theme.type.body,
                                           theme.text.ink);

            engine::RectTransform* watch = PanelNode("WatchNextAd", f.body, {0, -380}, {520, 150});
            engine::Text* caption = nullptr;
            p.ProgressButton = PanelButton(watch, UiLook::ButtonPrimary, &caption);
            if (caption) {
                // Moves the caption 50 to the right to make room for the ad sign, which covers
                // -200 to -100 on a button reaching from -260 to 260. This caption is the same for
                // all offers, so it is bound here and not in Initialize.
                caption->rectTransform()->SetAnchoredPosition({50, 0});
                auto* label = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
                label->thisText = caption;
                BindKey(label, MultiAdsPanels::Watch);
            }
            engine::RectTransform* sign = PanelNode("AdSign", watch, {-150, 0}, {100, 100});
            PanelFill(sign, engine::Color::white())->SetSprite(RewardPicture("Ad"));
        });
}
