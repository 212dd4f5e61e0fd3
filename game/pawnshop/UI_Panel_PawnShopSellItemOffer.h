#pragma once
// The panel through which the player works one sell slot: putting the picked
// item on sale (now or in half the time), waiting for the offer (or getting it
// at once), and taking the buyer's offer or asking for another buyer.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/UI_Panel_RemainingTimeShower.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/UI_Button_Aquirable.h"
#include "game/ui/UI_Panel_Logic_Abstact.h"

struct StorageObjectSO;
class PawnShopSellOffers;

enum class PawnShopPanelType : int { CreatingOffer = 0, PendingOffer = 1, OfferReceived = 2 };

class UI_ItemProperties : public engine::Component {
public:
    engine::Ref<engine::UiImage> ItemImage;
    engine::Ref<LocalizedTextmeshProInRuntime> NameText;
    engine::Ref<LocalizedTextmeshProInRuntime> ValueText;
    engine::Ref<LocalizedTextmeshProInRuntime> ItemCategoryText;

    void FillItemProperties(const StorageObjectSO* item);
};

class UI_Panel_TimeOfferProperties : public engine::Component {
public:
    engine::Ref<UI_Panel_RemainingTimeShower> TimeShower;
    engine::Ref<LocalizedTextmeshProInRuntime> TimeForOfferText_L;
    engine::Ref<engine::Text> BonusText;

    void FillCreatingOffer(engine::TimeSpan TimeToOffer, int MaximumBonus);
    void FillPendingStats(AllTimeStampTypes timeStampType, int MaximumBonus);
};

class UI_PawnShopAcceptOfferInfo : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> TextInBuble_L;
    engine::Ref<engine::Text> BonusText;
    engine::Ref<engine::UiImage> PersonSprite;

    void fillOffer(const PawnShopSellOffers& SellOffer, int ObjectPrice);
};

class UI_Panel_PawnShopSellItemOffer : public UI_Panel_Logic_Abstact {
public:
    engine::Ref<UI_ItemProperties> UiProperties;
    engine::Ref<UI_Panel_TimeOfferProperties> timeOfferSettings;
    engine::Ref<engine::Text> nextOfferTime;
    engine::Ref<UI_PawnShopAcceptOfferInfo> ItemOffer;
    engine::Ref<UI_Button_Aquirable> AccelerateOfferButton_A;
    engine::Ref<engine::Text> AccelerateTime;  // half the wait, on the accelerate button
    engine::Ref<UI_Button_Aquirable> GetInstanOfferButton_A;
    engine::Ref<UI_Button_Aquirable> GetNextOfferButton_A;
    engine::Ref<engine::Button> AcceptOfferButton;
    engine::Ref<engine::GameObject> StartSellingButtonParent;
    engine::Ref<engine::GameObject> PendingButtonParent;
    engine::Ref<engine::GameObject> OfferReceivedButtonParent;
    engine::Ref<LocalizedTextmeshProInRuntime> HeaderText_L;
    PawnShopPanelType pawnShopPanelType = PawnShopPanelType::CreatingOffer;
    int indexofSellController = 0;
    const StorageObjectSO* currentObjerct = nullptr;

    void InitializeProgressButton(std::function<void()> ButtonAction) override;
    void Initialize(std::shared_ptr<PanelDataClass> panelData) override;
    engine::Routine StartRoutinePanelSpecific() override;
    engine::Routine EndRoutinePanelSpecific() override;
    void OveriddeCloseButton() override;
    void OnDestroy() override;

    void PanelCloseAction();
    void SetItemToSell(bool Accelerated);
    void InitializeAccelerateButton();
    void InitializeGetInstanOfferButton();
    void InitializeAcceptOfferButton();
    void InitializeSubMenus(PawnShopPanelType type);

private:
    // Every button of the panel acts once: the first tap closes it.
    bool acted_ = false;
    bool Act();
    static engine::Routine ThrowParticles(engine::Ref<UI_Panel_PawnShopSellItemOffer> self, engine::Vector3 from, int value);
    // The first sale's lesson, on slot 1: what the panel's mode shows, pointed out as it
    // opens; the lesson's next words started as it closes.
    static engine::Routine AtPanelStartRunTutorial(engine::Ref<UI_Panel_PawnShopSellItemOffer> self);
    static engine::Routine AtPanelFinishRunTutorial(engine::Ref<UI_Panel_PawnShopSellItemOffer> self);
    static engine::Routine WaitOneFrame();
};

engine::Template MakePawnShopSellItemOfferTemplate();
