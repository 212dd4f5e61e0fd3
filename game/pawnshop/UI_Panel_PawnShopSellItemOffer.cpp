/*
 * Shows the panel for one sell slot and builds its template. One panel serves three modes, picked
 * in Initialize from what the shop and sell managers hold: putting an item on sale, waiting for an
 * offer, or answering one. The mode decides which texts are filled, which button group is visible
 * and which lesson part plays. The panel edits no slot itself: its buttons call the sell manager
 * for the slot in CurrentSellPlaceholder, which must therefore be set before the panel opens. Act
 * ties the action buttons together so that only the first tap counts.
 */
#include "game/pawnshop/UI_Panel_PawnShopSellItemOffer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PernamentScene.h"
#include "game/core/PlayerSettingsManager.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/TimeBasedRepeatableSettings.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/TextKeys.h"
#include "game/core/services/TutorialService.h"
#include "game/counters/ParticleToTarget.h"
#include "game/findings/UI_FindingsItem.h"
#include "game/garage/CharacterPortraits.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;
using Key = PawnShopLocalisedEnum;

namespace {
PawnShopManager* Shop()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->pawnShopmanager.get() : nullptr;
}

// Gives an empty string while no localisation manager exists, so a label stays blank instead of
// failing.
std::string Text(TextKey key)
{
    return LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(key) : std::string();
}

std::string ShopText(Key key) { return Text(TextKey(key)); }

// Hands a label the key instead of finished text, which leaves the lookup to the label.
std::shared_ptr<LocalizationEnumClass> ShopKey(Key key)
{
    return LocalizationEnumClass::Create(LocalizationGroup::PawnShop, static_cast<int>(key));
}

// Whole minutes in the countdowns' two-unit short form.
std::string Minutes(int minutes)
{
    return TimeBasedRepeatableSettings::UpdateTimedValuesShort2Places(engine::TimeSpan::FromMinutes(minutes));
}
} // namespace

// ---- the item's description ----

void UI_ItemProperties::FillItemProperties(const StorageObjectSO* item)
{
    // The picture is refreshed even without an item; the texts then keep what they had.
    if (ItemImage) ItemImage->sprite = UI_FindingsItem::ItemSprite(item);
    if (!item) return;
    // The fillers below capture plain values rather than the item, so they can run later without
    // it. The words are looked up when a filler runs, not here.
    const int nameID = item->NameTextID();
    if (NameText)
        NameText->Initialize([nameID](engine::Text* t) {
            if (t && LocalizationManager::Instance) t->SetText(LocalizationManager::Instance->GetText(nameID));
        });
    const int price = item->price;
    if (ValueText)
        ValueText->Initialize([price](engine::Text* t) {
            // A price of 250 reads as the localised word for value followed by ": $250".
            if (t) t->SetText(engine::Log::Str(Text(TextKey(LocalizatianSharedTextEnums::TextValue)), ": $", price));
        });
    const ObjectType type = item->objectType;
    if (ItemCategoryText) {
        ItemCategoryText->Initialize([type](engine::Text* t) {
            if (t) t->SetText(Text(TextKey(type)));
        });
        // Rare and special items get their category in gold, all other kinds in white.
        if (ItemCategoryText->thisText)
            ItemCategoryText->thisText->SetColor(type == ObjectType::Rare || type == ObjectType::Special
                                                     ? engine::Color(1.0f, 0.78f, 0.1f, 1)
                                                     : engine::Color(1, 1, 1, 1));
    }
}

// ---- wait and bonus ----

void UI_Panel_TimeOfferProperties::FillCreatingOffer(engine::TimeSpan TimeToOffer, int MaximumBonus)
{
    if (TimeForOfferText_L) TimeForOfferText_L->Initialize(ShopKey(Key::Time_for_fist_offer));
    if (BonusText) BonusText->SetText(engine::Log::Str(MaximumBonus, "%"));
    // No offer exists yet, so the shower gets a fixed length of time instead of being connected to
    // a running timer.
    if (TimeShower) TimeShower->UpdateTimeBasedTextShort2Places(TimeToOffer);
}

void UI_Panel_TimeOfferProperties::FillPendingStats(AllTimeStampTypes timeStampType, int MaximumBonus)
{
    if (TimeShower) {
        // The timer is chosen before connecting, so that the shower connects to this slot's own
        // time.
        TimeShower->ConnectionType = timeStampType;
        TimeShower->ConnectVirtualShower();
    }
    if (TimeForOfferText_L) TimeForOfferText_L->Initialize(ShopKey(Key::RemainingTimeToReceiveOffer));
    // Shows the upper limit and not the drawn bonus, which the player sees only once the offer is
    // received.
    if (BonusText) BonusText->SetText(engine::Log::Str(MaximumBonus, "%"));
}

// ---- the received offer ----

void UI_PawnShopAcceptOfferInfo::fillOffer(const PawnShopSellOffers& SellOffer, int ObjectPrice)
{
    if (BonusText) BonusText->SetText(engine::Log::Str("+", SellOffer.profitprecentage, "%"));
    // The same calculation that AcceptOffer pays by, so the sum in the bubble is the sum the
    // player gets.
    const int final = PawnShopSellManager::GetPriceFromOffer(SellOffer, ObjectPrice);
    if (TextInBuble_L)
        TextInBuble_L->Initialize([final](engine::Text* t) {
            if (t) t->SetText(engine::Log::Str(ShopText(Key::I_will_buy_it_for), " \n <size=180%> $ ", final));
        });
    PernamentScene* hub = PernamentScene::instance;
    const CharacterSO* buyer =
        hub && hub->settingsManager ? hub->settingsManager->GetOpponentSOFromGroupByID(SellOffer.PersonID) : nullptr;
    if (PersonSprite) {
        // A PersonID that leads to no character, or a missing settings manager, hides the portrait
        // instead of leaving an old face on show.
        PersonSprite->gameObject()->SetActive(buyer != nullptr);
        if (buyer) PersonSprite->sprite = CharacterPortrait(*buyer);
    }
}

// ---- the panel ----

bool UI_Panel_PawnShopSellItemOffer::Act()
{
    // True for the first caller only. The action buttons share acted_, so after one of them has
    // acted, later taps on the same or another button are dropped.
    if (acted_) return false;
    acted_ = true;
    return true;
}

// Without an argument the button puts the item on sale at the full wait. A given action replaces
// that default entirely and does not pass through Act, so it has to deal with repeated taps
// itself.
void UI_Panel_PawnShopSellItemOffer::InitializeProgressButton(std::function<void()> ButtonAction)
{
    if (!ProgressButton) return;
    ProgressButton->onClick.RemoveAllListeners();
    if (ButtonAction) {
        ProgressButton->onClick.AddListener(std::move(ButtonAction));
        return;
    }
    Ref<UI_Panel_PawnShopSellItemOffer> self(this);
    ProgressButton->onClick.AddListener([self] {
        if (!self || !self->Act()) return;
        // Done before closing, because it reads the panel's own currentObjerct.
        self->SetItemToSell(false);
        SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
        self->PanelCloseAction();
    });
}

// Takes nothing from its argument: the slot, the item and the open type come from the managers. It
// settles the mode, fills the parts that mode shows, and leaves the switching to
// InitializeSubMenus.
void UI_Panel_PawnShopSellItemOffer::Initialize(std::shared_ptr<PanelDataClass>)
{
    PawnShopManager* shop = Shop();
    PawnShopSellManager* sell = PawnShopSellManager::instance;
    SellItemController* control = sell ? sell->CurrentSellPlaceholder.get() : nullptr;
    // Without a chosen control the panel falls back to slot 0.
    indexofSellController = control ? control->Index() : 0;
    currentObjerct = shop ? shop->SelectedStorageObject : nullptr;
    if (UiProperties) UiProperties->FillItemProperties(currentObjerct);
    const int maximumBonus = sell ? sell->MaximumSellPrifit : 50;
    const int minutes = GetMinutesFromObjectPrice(currentObjerct);

    // Without a shop the panel is also treated as a new sale.
    if (!shop || shop->InventoryOpenType == PawnShopInventoryType::Picking) {
        if (HeaderText_L) HeaderText_L->Initialize(ShopKey(Key::SellItem));
        pawnShopPanelType = PawnShopPanelType::CreatingOffer;
        if (timeOfferSettings) timeOfferSettings->FillCreatingOffer(engine::TimeSpan::FromMinutes(minutes), maximumBonus);
        // Uses the same whole-minute halving as SetNewOfferTimeStamp, so the label matches the
        // real wait: a price of 1250 gives 24 minutes, and 12 when accelerated.
        if (AccelerateTime) AccelerateTime->SetText(Minutes(minutes / 2));
        InitializeAccelerateButton();
    } else {
        // The slot number indexes both the shop's remaining times and the sell manager's offers;
        // the test below checks it against each length first.
        const size_t i = static_cast<size_t>(indexofSellController);
        // Due by the timer's last tick, or made received since (an instant offer is due at once).
        const bool received = (i < shop->RemainigSellItemTimes.size() && shop->RemainigSellItemTimes[i].TotalSeconds() < 0) ||
                              (sell && i < sell->AllOffers.size() && sell->AllOffers[i] && sell->AllOffers[i]->offerReceived);
        if (received) {
            if (HeaderText_L) HeaderText_L->Initialize(ShopKey(Key::OfferReceived));
            pawnShopPanelType = PawnShopPanelType::OfferReceived;
            InitializeAcceptOfferButton();
            // The full wait that a new offer would take, recalculated from the item's price.
            if (nextOfferTime) nextOfferTime->SetText(Minutes(minutes));
            if (ItemOffer && sell && sell->AllOffers[i] && currentObjerct)
                ItemOffer->fillOffer(*sell->AllOffers[i], currentObjerct->price);
        } else {
            if (HeaderText_L) HeaderText_L->Initialize(ShopKey(Key::WaitingForOffer));
            pawnShopPanelType = PawnShopPanelType::PendingOffer;
            // Only a waiting panel registers with the shop. PanelCloseAction and OnDestroy take
            // the entry back, so that it does not outlast the panel.
            shop->CurrentlyOpennedOfferPanel = this;
            if (timeOfferSettings)
                timeOfferSettings->FillPendingStats(PawnShopManager::GetTimeStampFromControllerType(indexofSellController),
                                                    maximumBonus);
            InitializeGetInstanOfferButton();
        }
    }
    // Comes last, because the branches above decide the mode.
    InitializeSubMenus(pawnShopPanelType);
}

void UI_Panel_PawnShopSellItemOffer::InitializeSubMenus(PawnShopPanelType type)
{
    // The buyer's offer and the wait box lie in the same area of the panel, so exactly one of them
    // is switched on.
    if (ItemOffer) ItemOffer->gameObject()->SetActive(type == PawnShopPanelType::OfferReceived);
    if (timeOfferSettings) timeOfferSettings->gameObject()->SetActive(type != PawnShopPanelType::OfferReceived);
    // A mode that is neither received nor pending ends at the start-selling group.
    const Ref<engine::GameObject>& shown = type == PawnShopPanelType::OfferReceived ? OfferReceivedButtonParent
                                           : type == PawnShopPanelType::PendingOffer ? PendingButtonParent
                                                                                     : StartSellingButtonParent;
    // The shown group is never switched off on the way: a price button that goes off
    // leaves the price service's list and would no longer follow the counters.
    for (const auto* part : {&StartSellingButtonParent, &PendingButtonParent, &OfferReceivedButtonParent})
        if (*part) (*part)->SetActive(part->get() == shown.get());
}

namespace {
// A price button of the panel: the shop's record, a price or ads in front, the words at the end.
// Without the shop's prices the buttons are free.
const PawnShopPrices& Prices()
{
    // Static, because a reference to it is returned and has to stay valid after the call.
    static const PawnShopPrices free;
    PawnShopManager* shop = Shop();
    return shop ? shop->SellPrices : free;
}

void Price(UI_Button_Aquirable* button, const SomethingForSomethigSO& record, Key words, std::function<void()> action)
{
    if (!button) return;
    // The price record is assigned before InitializeAqurable, so the button is set up with this
    // price and not with an earlier one.
    button->ButtonSettings = record;
    button->InitializeAqurable(std::move(action), "{0}", "{0}", ShopText(words));
}

// Reaches the plain button inside a price button, or gives a null Ref when a link on the way is
// missing.
engine::Ref<engine::Button> Plate(const Ref<UI_Button_Aquirable>& button)
{
    return engine::Ref<engine::Button>(button && button->butonCtrl ? button->butonCtrl->Button.get() : nullptr);
}
} // namespace

void UI_Panel_PawnShopSellItemOffer::InitializeAccelerateButton()
{
    // The callback holds a Ref and tests it, since it can run after the panel is gone.
    Ref<UI_Panel_PawnShopSellItemOffer> self(this);
    Price(AccelerateOfferButton_A.get(), Prices().AccelerateOffer,
          Key::Accelerate_Offer, [self] {
              if (!self || !self->Act()) return;
              self->SetItemToSell(true);
              self->PanelCloseAction();
          });
}

void UI_Panel_PawnShopSellItemOffer::InitializeGetInstanOfferButton()
{
    Ref<UI_Panel_PawnShopSellItemOffer> self(this);
    Price(GetInstanOfferButton_A.get(), Prices().InstantOffer,
          Key::Get_Instant_Offer, [self] {
              if (!self || !self->Act()) return;
              // Closing comes before the offer here. InstantOffer needs nothing from the panel,
              // only the slot, so its change plays on the slot while the panel goes away.
              self->PanelCloseAction();
              PawnShopSellManager* sell = PawnShopSellManager::instance;
              if (sell) sell->InstantOffer(sell->CurrentSellPlaceholder.get());
          });
    if (GetInstanOfferButton_A) {
        GetInstanOfferButton_A->OverrideButtonBG(buttonType::DefaultYellow);
        // Cleared at each setup, because the lesson can switch it on for its free offer.
        GetInstanOfferButton_A->AlwaysAwailableAndForFree = false;
    }
}

// Sets up both answers to a received offer. They share Act, so the player can refuse or accept,
// but not both.
void UI_Panel_PawnShopSellItemOffer::InitializeAcceptOfferButton()
{
    Ref<UI_Panel_PawnShopSellItemOffer> self(this);
    Price(GetNextOfferButton_A.get(), Prices().NextOffer,
          Key::Next_Offer, [self] {
              if (!self || !self->Act()) return;
              self->PanelCloseAction();
              PawnShopSellManager* sell = PawnShopSellManager::instance;
              // The slot is still known after the close, as CurrentSellPlaceholder belongs to the
              // sell manager.
              if (sell) sell->NextOffer(sell->CurrentSellPlaceholder.get());
          });
    if (GetNextOfferButton_A) GetNextOfferButton_A->OverrideButtonBG(buttonType::DefaultYellow);
    if (!AcceptOfferButton) return;
    AcceptOfferButton->onClick.RemoveAllListeners();
    AcceptOfferButton->onClick.AddListener([self] {
        // A second tap while the coins fly finds the slot sold: it pays nothing.
        if (!self || !self->Act()) return;
        PawnShopSellManager* sell = PawnShopSellManager::instance;
        const int value = sell ? sell->AcceptOffer(sell->CurrentSellPlaceholder.get()) : 0;
        // The panel stays open while the particles fly; ThrowParticles closes it at the end. They
        // start from the accept button's position.
        self->StartRoutine(ThrowParticles(self, self->AcceptOfferButton->transform()->position(), value));
        SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    });
}

// Purely for show. The coins start at once, the level points after 1 second, and the panel closes
// after 2, also when value is 0 and nothing flies.
Routine UI_Panel_PawnShopSellItemOffer::ThrowParticles(Ref<UI_Panel_PawnShopSellItemOffer> self, engine::Vector3 from,
                                                       int value)
{
    // The sale is already paid and saved; the coins, then the level points, fly to their displays.
    PernamentScene* hub = PernamentScene::instance;
    for (ParticleSpriteType kind : {ParticleSpriteType::Coin, ParticleSpriteType::LevelUp}) {
        engine::GameObject* target = ParticleToTarget::TargetFor(kind);
        // A failed condition skips only the particles. The wait below still runs, so the timing of
        // the close stays the same.
        if (value > 0 && hub && target && hub->ParticleToTargetPrefab) {
            engine::GameObject* burst = engine::GameObject::Instantiate(hub->ParticleToTargetPrefab);
            if (auto* particles = burst ? burst->GetComponentInChildren<ParticleToTarget>() : nullptr) {
                particles->transform()->SetPosition(from);
                particles->Initialize(kind, target);
            }
        }
        co_await engine::RealSeconds(1.0f);
    }
    // The panel may have been destroyed during the two waits.
    if (self) self->PanelCloseAction();
}

// The checks on the slot's state and on the inventory are left to SetSellItem. If it refuses the
// item, nothing changes, and the calling button still closes the panel.
void UI_Panel_PawnShopSellItemOffer::SetItemToSell(bool Accelerated)
{
    PawnShopSellManager* sell = PawnShopSellManager::instance;
    if (sell) sell->SetSellItem(sell->CurrentSellPlaceholder.get(), currentObjerct, Accelerated);
}

void UI_Panel_PawnShopSellItemOffer::PanelCloseAction()
{
    ClearPanelRoutine();
    PawnShopManager* shop = Shop();
    // Another panel may have registered in the meantime, so the entry is cleared only if it is
    // still this one.
    if (shop && shop->CurrentlyOpennedOfferPanel.get() == this) shop->CurrentlyOpennedOfferPanel = nullptr;
}

// Covers a panel destroyed without PanelCloseAction, which would otherwise leave the shop holding
// it as the open one.
void UI_Panel_PawnShopSellItemOffer::OnDestroy()
{
    PawnShopManager* shop = Shop();
    if (shop && shop->CurrentlyOpennedOfferPanel.get() == this) shop->CurrentlyOpennedOfferPanel = nullptr;
}

Routine UI_Panel_PawnShopSellItemOffer::WaitOneFrame() { co_await engine::NextFrame(); }

// The start and end hooks hand over a Ref, because the routines behind them are static and may
// resume after the panel is gone.
Routine UI_Panel_PawnShopSellItemOffer::StartRoutinePanelSpecific()
{
    return AtPanelStartRunTutorial(Ref<UI_Panel_PawnShopSellItemOffer>(this));
}

Routine UI_Panel_PawnShopSellItemOffer::EndRoutinePanelSpecific()
{
    return AtPanelFinishRunTutorial(Ref<UI_Panel_PawnShopSellItemOffer>(this));
}

namespace {
TutorialService* Tutorials()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->Tutorials() : nullptr;
}

// True as long as the shop's introduction can still run. Both lesson routines below depend on it,
// so an ordinary visit gets no lesson.
bool LessonRuns()
{
    TutorialService* tutorials = Tutorials();
    return tutorials && tutorials->CanIRunGlobalTutorial(TutorialProgressGlobal::PawnShopIntroduction);
}

// A lesson's words that go on beside the game: started on the hub, which outlives the panel.
void StartBeside(TutorialProgressLocal lesson)
{
    PernamentScene* hub = PernamentScene::instance;
    if (TutorialService* tutorials = Tutorials(); hub && tutorials) hub->StartRoutine(tutorials->RunIfAvailable(lesson));
}
} // namespace

// Picks the lesson part from the panel's mode: 03 for a new sale, 05 while waiting, 07 for a
// received offer. The data a part needs, such as the button to focus, is filled in before
// RunIfAvailable starts it.
Routine UI_Panel_PawnShopSellItemOffer::AtPanelStartRunTutorial(Ref<UI_Panel_PawnShopSellItemOffer> self)
{
    using Kind = TutorialCustomDataWhatToFill;
    using Local = TutorialProgressLocal;
    // The lesson belongs to slot 1, the one that the sell manager's Introduction checks for being
    // empty. In other cases the routine just waits a frame.
    if (!self || self->indexofSellController != 1 || !LessonRuns()) {
        co_await engine::NextFrame();
        co_return;
    }
    // Not null at this point: LessonRuns has just looked it up with success.
    TutorialService* tutorials = Tutorials();
    Local lesson = Local::PawnShopIntroPart03;
    if (self->pawnShopPanelType == PawnShopPanelType::CreatingOffer) {
        // The clock is looked up link by link; if one is missing, a null rect is passed on.
        engine::GameObject* clock =
            self->timeOfferSettings && self->timeOfferSettings->TimeShower ? self->timeOfferSettings->TimeShower->gameObject() : nullptr;
        tutorials->FillCustomData(lesson, Kind::FocusFillPositionRect,
                                  Ref<engine::RectTransform>(clock ? clock->GetComponent<engine::RectTransform>() : nullptr), 0);
        tutorials->FillCustomData(lesson, Kind::FocusFillButton, self->ProgressButton, 2);
        // The bubble names the item through its localisation key, so without an item this data is
        // left out.
        if (self->currentObjerct)
            tutorials->FillCustomData(lesson, Kind::TextBubbleLocalisedData,
                                      LocalizationEnumClass::Create(LocalizationGroup::StorageObjectNames,
                                                                    static_cast<int>(self->currentObjerct->LocalizedNamesEnum.ObjectNameEnum)),
                                      -1);
    } else if (self->pawnShopPanelType == PawnShopPanelType::OfferReceived) {
        lesson = Local::PawnShopIntroPart07;
        tutorials->FillCustomData(lesson, Kind::FocusFillButton, self->AcceptOfferButton, -1);
    } else {
        // The lesson's instant offer is free.
        lesson = Local::PawnShopIntroPart05;
        if (UI_Button_Aquirable* instant = self->GetInstanOfferButton_A.get()) {
            // The price service recalculates after the flag is set. The button is then also marked
            // available directly, which covers the case without a current service.
            instant->AlwaysAwailableAndForFree = true;
            if (AquirableButtonsService* prices = AquirableButtonsService::current) prices->RecalculateCurrentButtonAvailablility();
            instant->SetButtonAsAvailable();
        }
        tutorials->FillCustomData(lesson, Kind::FocusFillButton, Plate(self->GetInstanOfferButton_A), -1);
    }
    co_await tutorials->RunIfAvailable(lesson);
}

// Plays the closing half of the lesson: part 04 after a new sale, 06 after waiting and 08 after a
// received offer.
Routine UI_Panel_PawnShopSellItemOffer::AtPanelFinishRunTutorial(Ref<UI_Panel_PawnShopSellItemOffer> self)
{
    // Copied before the wait, as the panel can be gone a frame later.
    const PawnShopPanelType mode = self ? self->pawnShopPanelType : PawnShopPanelType::CreatingOffer;
    co_await engine::NextFrame();
    if (!LessonRuns()) co_return;
    if (mode == PawnShopPanelType::CreatingOffer) {
        StartBeside(TutorialProgressLocal::PawnShopIntroPart04);
    } else if (mode == PawnShopPanelType::PendingOffer) {
        StartBeside(TutorialProgressLocal::PawnShopIntroPart06);
    } else {
        StartBeside(TutorialProgressLocal::PawnShopIntroPart08);
        // Recorded only in this last mode, since LessonRuns asks about the same introduction and
        // the earlier panels still need it to run.
        if (TutorialService* tutorials = Tutorials()) tutorials->RecordGlobalTutorial(TutorialProgressGlobal::PawnShopIntroduction);
    }
}

void UI_Panel_PawnShopSellItemOffer::OveriddeCloseButton()
{
    if (!UIOpenable || !UIOpenable->ClosingButton) return;
    Ref<UI_Panel_PawnShopSellItemOffer> self(this);
    // This new event replaces the button's whole listener list, so whatever was attached before no
    // longer runs. It does not go through Act, so closing still works after an action button has
    // been used.
    engine::ClickEvent only;
    only.AddListener([self] {
        if (self) self->PanelCloseAction();
    });
    UIOpenable->ClosingButton->onClick = only;
}

// ---- the template ----

namespace {
LocalizedTextmeshProInRuntime* RuntimeLabel(engine::RectTransform* rect, float size, engine::Color color)
{
    return PanelRuntimeLabel(rect, size, color, 24);
}

// For buttons without a price: a plain panel button whose caption comes from a localisation key.
engine::Button* CaptionedButton(const char* name, engine::RectTransform* parent, engine::Vector2 pos, engine::Vector2 size,
                                UiLook look, Key caption)
{
    engine::Text* text = nullptr;
    engine::Button* button = PanelButton(PanelNode(name, parent, pos, size), look, &text);
    auto* label = text->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    // The label needs its text component before Initialize gives it a key to show.
    label->thisText = text;
    // Lets a long translation shrink down to 24, while the size PanelButton chose stays the upper
    // limit.
    text->SetAutoSize(true, 24, text->fontSize());
    label->Initialize(ShopKey(caption));
    return button;
}

// Builds the parts of all three modes at once and stores them in the panel. The wait box and the
// buyer's offer share the centre {0, -120}, and the three button groups share {0, -480}, so the
// panel is readable only after InitializeSubMenus has switched off what the mode does not use.
void FillOffer(UI_Panel_PawnShopSellItemOffer& panel, PanelFrame& frame)
{
    const UiTheme& theme = GameTheme();
    engine::RectTransform* body = frame.body;
    panel.HeaderText_L = RuntimeLabel(PanelNode("Header", body, {0, 610}, {860, 110}), 64, theme.text.ink);

    // The item: its picture on a card, its name, value and kind.
    engine::RectTransform* props = PanelNode("UiProperties", body, {0, 300}, {860, 420});
    auto* properties = props->gameObject()->AddComponent<UI_ItemProperties>();
    engine::RectTransform* card = PanelNode("Card", props, {-220, 0}, {360, 360});
    PanelFill(card, UiLook::Card);
    properties->ItemImage = PanelFill(PanelNode("ItemImage", card, {0, 0}, {300, 300}), engine::Color(1, 1, 1, 1));
    properties->NameText = RuntimeLabel(PanelNode("Name", props, {200, 90}, {440, 90}), 56, theme.text.ink);
    properties->ValueText = RuntimeLabel(PanelNode("Value", props, {200, 0}, {440, 70}), 48, theme.text.ink);
    engine::RectTransform* kind = PanelNode("Category", props, {200, -90}, {300, 70});
    PanelFill(kind, UiLook::Pill);
    properties->ItemCategoryText = RuntimeLabel(PanelNode("Text", kind, {0, 0}, {280, 64}), 40, theme.text.onDark);
    panel.UiProperties = properties;

    // Wait and bonus.
    engine::RectTransform* time = PanelNode("TimeOffer", body, {0, -120}, {860, 300});
    auto* timing = time->gameObject()->AddComponent<UI_Panel_TimeOfferProperties>();
    PanelFill(time, engine::Color(0.92f, 0.87f, 0.78f, 1))->box.cornerRadius = 26;
    timing->TimeForOfferText_L = RuntimeLabel(PanelNode("TimeForOffer", time, {-200, 80}, {420, 70}), 40, theme.text.ink);
    engine::RectTransform* clock = PanelNode("TimeShower", time, {-200, -30}, {360, 110});
    PanelFill(clock, UiLook::Pill);
    auto* shower = clock->gameObject()->AddComponent<UI_Panel_RemainingTimeShower>();
    // The panel connects the shower itself in FillPendingStats. A connection made on its own could
    // overwrite the fixed time shown for a new sale.
    shower->AutoConnect = false;
    shower->timeShowerText = PanelLabel(PanelNode("Text", clock, {0, 0}, {340, 100}), 60, theme.text.onDark);
    timing->TimeShower = shower;
    // A fixed caption, the same whenever the box is shown, so the panel keeps no pointer to it.
    RuntimeLabel(PanelNode("BonusUpTo", time, {220, 80}, {380, 70}), 40, theme.text.ink)->Initialize(ShopKey(Key::Bonus_up_to));
    engine::RectTransform* bonus = PanelNode("Bonus", time, {220, -30}, {240, 110});
    PanelFill(bonus, UiLook::BadgeMoney);
    timing->BonusText = PanelLabel(PanelNode("Text", bonus, {0, 0}, {220, 100}), 64, theme.text.onDark);
    panel.timeOfferSettings = timing;

    // The buyer's offer: his face and his words.
    engine::RectTransform* offer = PanelNode("ItemOffer", body, {0, -120}, {860, 340});
    auto* info = offer->gameObject()->AddComponent<UI_PawnShopAcceptOfferInfo>();
    engine::RectTransform* face = PanelNode("Person", offer, {-300, 0}, {240, 240});
    PanelFill(face, UiLook::Card);
    // Starts as a plain white image; fillOffer gives it the buyer's portrait or hides it.
    info->PersonSprite = PanelFill(PanelNode("PersonSprite", face, {0, 0}, {220, 220}), engine::Color(1, 1, 1, 1));
    engine::RectTransform* bubble = PanelNode("Bubble", offer, {120, 30}, {560, 260});
    PanelFill(bubble, UiLook::Bubble);
    info->TextInBuble_L = RuntimeLabel(PanelNode("Text", bubble, {0, 0}, {520, 230}), 48, theme.text.ink);
    engine::RectTransform* plus = PanelNode("Bonus", offer, {330, -140}, {200, 90});
    PanelFill(plus, UiLook::BadgeMoney);
    info->BonusText = PanelLabel(PanelNode("Text", plus, {0, 0}, {190, 84}), 52, theme.text.onDark);
    panel.ItemOffer = info;

    // The buttons of each mode.
    engine::RectTransform* start = PanelNode("StartSellingButtonParent", body, {0, -480}, {860, 300});
    panel.StartSellingButtonParent = start->gameObject();
    // Gets only its caption here; the action comes from InitializeProgressButton.
    panel.ProgressButton = CaptionedButton("ProgressButton", start, {-220, 0}, {400, 130}, UiLook::ButtonPrimary, Key::StartSelling);
    // A price button is built without words, which Price adds when the mode is set up.
    panel.AccelerateOfferButton_A = BuildAquirableButton("AccelerateOfferButton", start, {220, 0}, {400, 130});
    // Shares the x of 220 with the accelerate button above it, since it shows the wait that button
    // would give.
    engine::RectTransform* half = PanelNode("AccelerateTime", start, {220, -110}, {260, 70});
    PanelFill(half, UiLook::Pill);
    panel.AccelerateTime = PanelLabel(PanelNode("Text", half, {0, 0}, {240, 64}), 40, theme.text.onDark);

    engine::RectTransform* pending = PanelNode("PendingButtonParent", body, {0, -480}, {860, 300});
    panel.PendingButtonParent = pending->gameObject();
    panel.GetInstanOfferButton_A = BuildAquirableButton("InstantOfferButton", pending, {0, 0}, {560, 130});

    engine::RectTransform* received = PanelNode("OfferReceivedButtonParent", body, {0, -480}, {860, 300});
    panel.OfferReceivedButtonParent = received->gameObject();
    panel.AcceptOfferButton =
        CaptionedButton("AcceptOfferButton", received, {-220, 0}, {400, 130}, UiLook::ButtonPrimary, Key::Accept_Offer);
    panel.GetNextOfferButton_A = BuildAquirableButton("NextOfferButton", received, {220, 0}, {400, 130});
    // Placed under the next-offer button in the same way, for the wait a new offer would cost.
    engine::RectTransform* next = PanelNode("NextOfferTime", received, {220, -110}, {260, 70});
    PanelFill(next, UiLook::Pill);
    panel.nextOfferTime = PanelLabel(PanelNode("Text", next, {0, 0}, {240, 64}), 40, theme.text.onDark);
}
} // namespace

// Passes FillOffer on as the builder of the panel's content. The body is 960 wide and its rows are
// 860, which leaves 50 free on each side.
engine::Template MakePawnShopSellItemOfferTemplate()
{
    PanelFrameLook look;
    look.bodySize = {960, 1420};
    return MakePanelTemplate<UI_Panel_PawnShopSellItemOffer>("UI_Panel_PawnShopSellItemOffer", look, FillOffer);
}
