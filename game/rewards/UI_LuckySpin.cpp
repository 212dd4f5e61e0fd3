/*
 * Runs the lucky-spin screen as a chain of coroutines and builds its object tree in code.
 * SkippablePlayRoutine enters Play, which starts PlayRoutine beside itself and polls PlayCoroutine
 * until it is empty, whether the spins ended or FinishRoutine cut them off; EndRoutine then closes
 * the screen. Clicks don't turn the wheel themselves: they set IcanSpin, SpinButtonPressed or
 * ExitButtonPressed, and SpinTheWheelRoutine waits on those flags. The coroutines are static and
 * hold the screen by Ref, tested again after waits because it may be gone by then. BuildLuckySpin
 * wires up the pieces the routines drive.
 */
#include "game/rewards/UI_LuckySpin.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animation/AnimateImageExtensions.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/rewards/LuckySpinDesignData.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/RewardPictures.h"
#include "game/ui/AnimUIPanelListOpenableBG.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;
using engine::Vector3;

namespace {
// Returns a routine for the caller to run: awaited where the next step must wait for the end size,
// passed to StartRoutine where it may overlap. Without eased, the ease argument is ignored and the
// animation keeps its default curve.
Routine Scale(engine::Transform* target, Vector3 to, float time, Ease ease, bool eased)
{
    auto anim = AnimateTransformExtensions::AnimateLocalScale(target, time, to);
    if (eased) anim->Ease(ease, With::Back);
    return anim->Run();
}
Routine ScaleIn(engine::Transform* target) { return Scale(target, Vector3::one(), 0.5f, Ease::Out, true); }
Routine ScaleOut(engine::Transform* target) { return Scale(target, Vector3::zero(), 0.5f, Ease::In, true); }

// Swings between normal size and 1.2 times it. Callers keep the handle of the started routine,
// because the pulse is ended from outside by StopRoutine, which leaves the target at whatever size
// it had reached.
Routine Pulse(engine::Transform* target)
{
    auto anim = AnimateTransformExtensions::AnimateLocalScale(target, 0.5f, Vector3::one() * 1.2f);
    anim->From(Vector3::one()).Ease(Ease::InOut, With::Sine).Looping(LoopType::PingPong, 0);
    return anim->Run();
}

Routine Colour(engine::UiImage* image, engine::Color to)
{
    return AnimateImageExtensions::AnimateColor(image, 0.5f, to)->Run();
}

void PlayMusic(MusicTypes type)
{
    if (MusicManager::instance) MusicManager::instance->PlayMusic(type, false, 1.0f);
}
} // namespace

// The flag comes in by reference, so one helper serves the three flags the routines poll. The
// listed buttons are locked in the same step, so a second tap or a tap on the other button can't
// give a conflicting answer; null entries are skipped.
void UI_LuckySpin::PressButton(bool& value, const std::vector<Ref<engine::Button>>& buttons)
{
    value = true;
    for (const auto& b : buttons)
        if (b) b->SetInteractable(false);
}

// Assigning a fresh ClickEvent drops the earlier listeners, so setting a button up again replaces
// its action instead of stacking a second one.
void UI_LuckySpin::ButtonPressed(std::function<void()> action, engine::Button* button)
{
    if (!button) return;
    button->onClick = engine::ClickEvent();
    button->onClick.AddListener(std::move(action));
}

// The exit and price buttons begin at scale zero, since AddFreeSpinAndExitButtonAnimIn later grows
// them into view. The click actions capture a Ref rather than the bare pointer and test it first,
// so a click that comes after the screen is gone does nothing.
void UI_LuckySpin::Start()
{
    if (SpinWheelImage) SpinWheelImage->color = engine::Color::white();
    if (ExitButtonParent) ExitButtonParent->SetLocalScale(Vector3::zero());
    if (AquirableButton) AquirableButton->transform()->SetLocalScale(Vector3::zero());
    Ref<UI_LuckySpin> self(this);
    ButtonPressed(
        [self] {
            if (!self) return;
            SoundManager::Play(SoundFxTypes::SpinButtonPress);
            self->PressButton(self->SpinButtonPressed, {self->SpinButton, self->ExitButton});
        },
        SpinButton.get());
    // Leaving is recorded in ExitButtonPressed before FinishRoutine stops the play routine.
    // Clearing PlayCoroutine there lets the waiting Play go on to the closing steps.
    ButtonPressed(
        [self] {
            if (!self) return;
            SoundManager::Play(SoundFxTypes::ButtonClick);
            self->PressButton(self->ExitButtonPressed, {self->SpinButton, self->ExitButton});
            // Leaving ends a spin being bought: an ad that finishes later buys nothing.
            if (self->AquirableButton) self->AquirableButton->AbandonPress();
            self->FinishRoutine();
        },
        ExitButton.get());
    OfferSpin();
}

// Runs from Start for the first offer and again from SpinTheWheelRoutine for the second. The
// purchase action raises IcanSpin, which ends the wait for a buyer, and locks the exit so that a
// paid spin can't be left by a late tap. Without a LocalizationManager the label is an empty text.
void UI_LuckySpin::OfferSpin()
{
    if (!AquirableButton) return;
    Ref<UI_LuckySpin> self(this);
    const std::string freeSpin =
        LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(Scene_Garage_UI::Free_Spin) : "";
    AquirableButton->InitializeAqurable(
        [self] {
            if (!self) return;
            self->PressButton(self->IcanSpin, {self->SpinButton, self->ExitButton});
            self->HideFreeSpinButton();
        },
        "{0}", "{0}", freeSpin);
    AquirableButton->OverrideButtonBG(buttonType::DefaultYellow);
}

// Stops the routine while its handle is still held, then empties the optional, which is the sign
// Play's frame loop waits for. With no play running it does nothing.
void UI_LuckySpin::FinishRoutine()
{
    if (PlayCoroutine) StopRoutine(*PlayCoroutine);
    PlayCoroutine.reset();
}

// Pulses the transform of butonCtrl, while the scaling in and out is applied to the transform of
// AquirableButton. A missing button gives an empty handle.
engine::RoutineHandle UI_LuckySpin::AddSpinButtonOutRoutine()
{
    if (!AquirableButton || !AquirableButton->butonCtrl) return {};
    return StartRoutine(Pulse(AquirableButton->butonCtrl->transform()));
}

engine::RoutineHandle UI_LuckySpin::SpinButtonLoopRoutine()
{
    if (!SpinButtonParent) return {};
    return StartRoutine(Pulse(SpinButtonParent.get()));
}

// The pulse is stopped before the shrink begins. The shrink is started and not awaited, because
// this is called from a click action, which can't wait.
void UI_LuckySpin::HideFreeSpinButton()
{
    StopRoutine(AddSpinButtonCorou);
    if (AquirableButton) StartRoutine(ScaleOut(AquirableButton->transform()));
}

// A prize object of another type turns into a null manager through the dynamic_cast. Play then
// skips filling the prizes, and SpinTheWheelRoutine returns at once, so the screen opens and
// closes without a spin. The Refs are passed by value, so the coroutine frame keeps its own
// copies.
Routine UI_LuckySpin::SkippablePlayRoutine(LuckySpinPrize* luckySpingMgr, bool isFree)
{
    return Play(Ref<UI_LuckySpin>(this), Ref<LuckySpinManager>(dynamic_cast<LuckySpinManager*>(luckySpingMgr)), isFree);
}

Routine UI_LuckySpin::Play(Ref<UI_LuckySpin> self, Ref<LuckySpinManager> mgr, bool isFree)
{
    if (!self) co_return;
    // 1. Music, a fresh wheel, the screen on.
    PlayMusic(MusicTypes::GarageWinning);
    // The prizes are filled before the object is switched on, so the wheel doesn't show old values
    // when it appears.
    if (mgr) mgr->FillPrices();
    self->gameObject()->SetActive(true);
    // 2. The spin button ready for a free spin, or the price button pulsing. Either way the
    // spin button takes no press until a spin is there to make: pressed early it would lock
    // the exit and leave the player nothing but to buy.
    if (self->SpinButton) self->SpinButton->SetInteractable(false);
    // A free spin starts with the button in its enabled colour and its text at full size. A paid
    // one starts greyed with the text at scale zero, and EnableSpinning brings both in after the
    // purchase.
    if (self->SpinButtonImage) self->SpinButtonImage->color = isFree ? self->EnabledSpinSpriteColor : self->DisabledSpinSpriteColor;
    if (self->SpinTextParent) self->SpinTextParent->SetLocalScale(isFree ? Vector3::one() : Vector3::zero());
    if (!isFree) self->AddSpinButtonCorou = self->AddSpinButtonOutRoutine();
    // 3. - 4. The play routine, until it ends or the player leaves.
    self->PlayCoroutine = self->StartRoutine(PlayRoutine(self, mgr, isFree));
    while (self && self->PlayCoroutine) co_await engine::NextFrame();
    if (!self) co_return;
    // 5. Closing.
    Routine ending = EndRoutine(self);
    co_await ending;
    // 6. Music back, the screen off.
    PlayMusic(MusicTypes::GarageIdle);
    co_await engine::Seconds(0.5f);
    if (self) self->gameObject()->SetActive(false);
}

// Opens the panel, shows the offer if the spin must be bought, then runs the spins one after
// another. The reset at the end matters: Play would otherwise keep looping after a normal finish,
// since it looks at the optional and not at the routine itself.
Routine UI_LuckySpin::PlayRoutine(Ref<UI_LuckySpin> self, Ref<LuckySpinManager> mgr, bool isFree)
{
    if (!self) co_return;
    if (self->openablePanel) {
        engine::RoutineHandle open = self->openablePanel->PlayIn();
        co_await open;
    }
    if (!isFree) {
        Routine offer = AddFreeSpinAndExitButtonAnimIn(self);
        co_await offer;
    }
    Routine spins = SpinTheWheelRoutine(self, mgr, isFree);
    co_await spins;
    if (self) self->PlayCoroutine.reset();
}

// Both answers are cleared before the buttons appear. Without that, the second offer would still
// see IcanSpin from the first purchase and grant a spin unpaid. The scale-ins are not awaited: the
// price button starts at 0.25 s and the exit at 0.5 s, when this routine returns, and the exit is
// still growing until about 1 s.
Routine UI_LuckySpin::AddFreeSpinAndExitButtonAnimIn(Ref<UI_LuckySpin> self)
{
    if (!self) co_return;
    self->ExitButtonPressed = false;
    self->IcanSpin = false;
    if (self->ExitButton) self->ExitButton->SetInteractable(true);
    co_await engine::Seconds(0.25f);
    if (self && self->AquirableButton) self->StartRoutine(ScaleIn(self->AquirableButton->transform()));
    co_await engine::Seconds(0.25f);
    if (self && self->ExitButtonParent) self->StartRoutine(ScaleIn(self->ExitButtonParent.get()));
}

// Clears the press of an earlier spin in the same step that unlocks the button, with no wait
// between them, so a new press can't be lost. The button takes presses during the colour and text
// animations, about one second; such a press stays in the flag and the caller's wait then passes
// at once.
Routine UI_LuckySpin::EnableSpinning(Ref<UI_LuckySpin> self)
{
    if (!self) co_return;
    if (self->SpinButton) self->SpinButton->SetInteractable(true);
    self->SpinButtonPressed = false;
    if (self->SpinButtonImage) {
        Routine colour = Colour(self->SpinButtonImage.get(), self->EnabledSpinSpriteColor);
        co_await colour;
    }
    if (self && self->SpinTextParent) {
        Routine in = ScaleIn(self->SpinTextParent.get());
        co_await in;
    }
    if (self) self->SpinButtonCorou = self->SpinButtonLoopRoutine();
}

// The pulse has to stop first, or it would go on writing the scale while the button returns to
// normal size. The steps run in sequence: 0.25 s for the size, 0.5 s for the text and 0.5 s for
// the colour, so the wheel starts about 1.25 s after the press.
Routine UI_LuckySpin::DisableSpinning(Ref<UI_LuckySpin> self)
{
    if (!self) co_return;
    self->StopRoutine(self->SpinButtonCorou);
    if (self->SpinButtonParent) {
        Routine back = Scale(self->SpinButtonParent.get(), Vector3::one(), 0.25f, Ease::Out, false);
        co_await back;
    }
    if (self && self->SpinTextParent) {
        Routine out = ScaleOut(self->SpinTextParent.get());
        co_await out;
    }
    if (self && self->SpinButtonImage) {
        Routine colour = Colour(self->SpinButtonImage.get(), self->DisabledSpinSpriteColor);
        co_await colour;
    }
}

// Takes the exit away before a bought spin is made, and waits until it has shrunk. An exit press
// from here on would end the routine and give up the spin just paid for.
Routine UI_LuckySpin::LeaveOffer(Ref<UI_LuckySpin> self)
{
    if (!self) co_return;
    if (self->ExitButton) self->ExitButton->SetInteractable(false);
    if (self->ExitButtonParent) {
        Routine out = ScaleOut(self->ExitButtonParent.get());
        co_await out;
    }
}

// Returns at once without a screen or manager. Both wait conditions also turn true when the screen
// is gone; otherwise Until would wait on flags that nobody can set any more. The tests after the
// waits tell that case from a real answer.
Routine UI_LuckySpin::SpinTheWheelRoutine(Ref<UI_LuckySpin> self, Ref<LuckySpinManager> mgr, bool isFree)
{
    if (!self || !mgr) co_return;
    // 1. The first spin: free, or bought.
    auto boughtOrLeft = [self] { return !self || self->IcanSpin || self->ExitButtonPressed; };
    // A free spin needs no answer from the player, so the flag is set here, and the wait and
    // LeaveOffer are skipped; on this path the exit hasn't been shown yet.
    if (isFree) {
        self->IcanSpin = true;
    } else {
        co_await engine::Until(boughtOrLeft);
        if (!self || self->ExitButtonPressed) co_return;
        Routine leave = LeaveOffer(self);
        co_await leave;
    }
    // 2. - 3. The spin button, then the spin.
    auto spinPressed = [self] { return !self || self->SpinButtonPressed; };
    Routine enable = EnableSpinning(self);
    co_await enable;
    co_await engine::Until(spinPressed);
    // The manager is tested as well as the screen, because the wait for a press has no time limit
    // and either may have gone in the meantime.
    if (!self || !mgr) co_return;
    Routine disable = DisableSpinning(self);
    co_await disable;
    Routine first = mgr->SpinTheWheel();
    co_await first;
    // 4. - 5. The wheel turns green and the prizes grow.
    if (!self || !mgr) co_return;
    // The tint multiplies the wheel sprite: white leaves it as drawn, while 0.55 on red and blue
    // turns it green. It is awaited, so the prizes grow after the colour has changed.
    if (self->SpinWheelImage) {
        Routine green = Colour(self->SpinWheelImage.get(), engine::Color(0.55f, 1.0f, 0.55f, 1));
        co_await green;
    }
    if (!mgr) co_return;
    Routine increase = mgr->IncreasePrices();
    co_await increase;
    // 6. - 7. The second spin is offered; bought, or the player leaves with the first prize.
    if (!self) co_return;
    self->OfferSpin();  // a fresh press: the first purchase left the button busy
    Routine offer = AddFreeSpinAndExitButtonAnimIn(self);
    co_await offer;
    if (!self) co_return;
    // Starts the pulse anew for the second offer: after a bought first spin the old pulse was
    // stopped by HideFreeSpinButton, and after a free one there was none.
    self->AddSpinButtonCorou = self->AddSpinButtonOutRoutine();
    co_await engine::Until(boughtOrLeft);
    if (!self || self->ExitButtonPressed) co_return;
    Routine leave = LeaveOffer(self);
    co_await leave;
    // 8. - 9. The second spin, whose prize replaces the first one's.
    Routine enableAgain = EnableSpinning(self);
    co_await enableAgain;
    co_await engine::Until(spinPressed);
    if (!self || !mgr) co_return;
    Routine disableAgain = DisableSpinning(self);
    co_await disableAgain;
    Routine second = mgr->SpinTheWheel();
    co_await second;
    // Leaves the second result on view for half a second before the caller ends the play and the
    // closing begins.
    co_await engine::Seconds(0.5f);
}

// Abandons a pending purchase here too, since this runs for each way the play can end and not just
// after an exit press. The two buttons shrink 0.25 s apart without being awaited, while the
// panel's closing is awaited so that Play doesn't switch the screen off in the middle of it.
Routine UI_LuckySpin::EndRoutine(Ref<UI_LuckySpin> self)
{
    if (!self) co_return;
    if (self->AquirableButton) self->AquirableButton->AbandonPress();
    if (self->ExitButtonParent) self->StartRoutine(ScaleOut(self->ExitButtonParent.get()));
    co_await engine::Seconds(0.25f);
    if (self && self->AquirableButton) self->StartRoutine(ScaleOut(self->AquirableButton->transform()));
    co_await engine::Seconds(0.25f);
    if (self && self->openablePanel) {
        engine::RoutineHandle close = self->openablePanel->PlayOut();
        co_await close;
    }
}

// ---- the screen as the garage scene places it ------------------------------------

namespace {
engine::Text* KeyLabel(engine::RectTransform* rect, Scene_Garage_UI key, float size, engine::Color colour)
{
    return PanelKeyLabel(rect, LocalizationGroup::Scene_Garage_UI, static_cast<int>(key), size, colour);
}

// The fill is white so that the sprite keeps its own colours.
engine::UiImage* Picture(engine::RectTransform* rect, const std::string& name)
{
    engine::UiImage* image = PanelFill(rect, engine::Color::white());
    image->SetSprite(RewardPicture(name));
    image->preserveAspect = true;
    return image;
}

// The slot's node is centred on the wheel, as large as it, and turned by its share of the circle:
// with 8 slots, slot 2 is turned by 90 degrees. Children placed straight up from the centre
// therefore land on the slot's own spoke. With a radius of 420 the picture sits about 332 out and
// the value about 239.
SpinSlot* BuildSlot(engine::RectTransform* center, engine::RectTransform* labels, int k, int count, float radius)
{
    const engine::Vector2 size = center->sizeDelta();
    const float angle = 360.0f * static_cast<float>(k) / static_cast<float>(count);
    engine::RectTransform* parent = PanelNode("Slot" + std::to_string(k), center, {0, 0}, size);
    parent->SetLocalEulerAngles({0, 0, angle});
    auto* slot = parent->gameObject()->AddComponent<SpinSlot>();
    slot->SlotParent = parent;
    engine::RectTransform* glow = PanelNode("BonusParticles", parent, {0, radius * 0.79f}, {160, 160});
    Picture(glow, "Glow");
    glow->gameObject()->SetActive(false);
    slot->BonusParticles = glow->gameObject();
    const char* looks[] = {"Coin", "Coin", "Empty"};
    const float sizes[] = {72, 96, 60};
    // The three looks share one place and go into PriceTypesList in the order small, big, none.
    // Small and big use the same coin picture at 72 and 96.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* look = PanelNode(i == 0 ? "Small" : i == 1 ? "Big" : "None", parent,
                                                {0, radius * 0.79f}, {sizes[i], sizes[i]});
        Picture(look, looks[i]);
        slot->PriceTypesList.push_back(look->gameObject());
    }
    // The value on a small plate of its own, kept level over its place while the wheel turns.
    engine::RectTransform* anchor = PanelNode("SpinTextPlace", parent, {0, radius * 0.57f}, {10, 10});
    // The plate hangs under labels, a sibling of the turning centre, so it doesn't inherit the
    // wheel's rotation. FollowLevel gets the anchor inside the slot as its target.
    engine::RectTransform* plate = PanelNode("SpinTextPlate" + std::to_string(k), labels, {0, 0}, {124, 48});
    PanelFill(plate, UiLook::Pill);
    auto* follow = plate->gameObject()->AddComponent<FollowLevel>();
    follow->target = anchor;
    slot->SpinText = PanelLabel(PanelNode("SpinText", plate, {0, 0}, {114, 44}), 32, GameTheme().text.onDark);
    slot->SpinText->SetWrap(false);
    slot->SpinText->SetAutoSize(true, 18, 32);
    return slot;
}
} // namespace

// Creates the whole tree and returns plain pointers to the two components, which stay owned by
// their game object. The root is switched off before components are added and is left so; Play
// switches it on.
LuckySpinPieces BuildLuckySpin(engine::RectTransform* parent, const LuckySpinDesignData& data)
{
    const UiTheme& theme = GameTheme();
    engine::RectTransform* root = PanelNode("UI_LuckySpin", parent, {0, 0}, {1080, 1920});
    root->gameObject()->SetActive(false);
    auto* screen = root->gameObject()->AddComponent<UI_LuckySpin>();
    auto* manager = root->gameObject()->AddComponent<LuckySpinManager>();
    manager->SpinTime = data.SpinTime;
    manager->HowManySpins = data.HowManySpins;
    manager->WinBigPrice = data.WinBigPrice;
    manager->BigPriceCount = data.BigPriceCount;
    manager->WinSmallPrice = data.WinSmallPrice;
    manager->SmallPriceCount = data.SmallPriceCount;
    manager->CurrentInitialPrice = data.CurrentInitialPrice;
    screen->EnabledSpinSpriteColor = data.EnabledSpinSpriteColor;
    screen->DisabledSpinSpriteColor = data.DisabledSpinSpriteColor;

    PanelFill(root, UiLook::Dim, true);
    auto* open = root->gameObject()->AddComponent<AnimUIPanelListOpenableBG>();
    open->myCanvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    screen->openablePanel = open;

    // One plate over the result screen: the title, the wheel, its buttons.
    engine::RectTransform* body = PanelNode("Body", root, {0, 0}, {980, 1720});
    PanelFill(body, UiLook::PanelBody, true);
    KeyLabel(PanelNode("Title", body, {0, 740}, {640, 130}), Scene_Garage_UI::Lucky_Spin, theme.type.title,
             theme.text.ink);

    // The wheel, its pointer at the top and the won-prize label on its hub.
    engine::RectTransform* wheelArea = PanelNode("Wheel", body, {0, 170}, {900, 960});
    auto* controller = wheelArea->gameObject()->AddComponent<SpinController>();
    const float diameter = 840, radius = diameter / 2;
    engine::RectTransform* center = PanelNode("SpinCenter", wheelArea, {0, 0}, {diameter, diameter});
    screen->SpinWheelImage = PanelFill(center, engine::Color::white());
    // The wheel picture and the slot loop take the same SlotCount, so the drawn sectors match the
    // angles BuildSlot computes. A count of zero builds no slots and so never divides by it.
    screen->SpinWheelImage->SetSprite(WheelSprite(data.SlotCount));
    controller->SpinCenter = center;
    engine::RectTransform* labels = PanelNode("SlotValues", wheelArea, {0, 0}, {diameter, diameter});
    for (int k = 0; k < data.SlotCount; ++k)
        controller->AllSlots.emplace_back(BuildSlot(center, labels, k, data.SlotCount, radius));
    engine::RectTransform* pointer = PanelNode("SpinPointer", wheelArea, {0, radius + 6}, {110, 110});
    Picture(pointer, "Pointer");
    controller->SpinPointer = pointer;
    engine::RectTransform* price = PanelNode("PriceParent", wheelArea, {0, 0}, {230, 96});
    PanelFill(price, UiLook::Card);
    controller->PriceParent = price;
    controller->PriceText = PanelLabel(PanelNode("PriceText", price, {0, 0}, {210, 84}), 60, theme.text.ink);
    controller->PriceText->SetWrap(false);
    controller->PriceText->SetAutoSize(true, 28, 60);
    manager->spinController = controller;

    engine::RectTransform* exitParent = PanelNode("ExitButtonParent", body, {400, 770}, {120, 120});
    engine::Text* cross = nullptr;
    screen->ExitButton = PanelButton(exitParent, UiLook::Close, &cross);
    if (cross) cross->SetText("X");
    screen->ExitButtonParent = exitParent;

    // The spin and price buttons under the wheel.
    engine::RectTransform* buttons = PanelNode("Buttons", body, {0, -560}, {900, 420});
    // Offsets are from the centre of the buttons node at -560: the spin button's centre lies at
    // -450 in the body and the price button's at -660, which leaves a gap of 55 between them. The
    // pulse scales SpinButtonParent, and the face and text under it follow.
    engine::RectTransform* spinParent = PanelNode("SpinButtonParent", buttons, {0, 110}, {440, 160});
    screen->SpinButtonParent = spinParent;
    engine::RectTransform* spinFace = PanelNode("SpinButton", spinParent, {0, 0}, {440, 160});
    screen->SpinButtonImage = PanelFill(spinFace, UiLook::ButtonPlain, true);
    screen->SpinButton = ThemeButton(spinFace->gameObject()->AddComponent<engine::Button>(), screen->SpinButtonImage.get());
    // The text has a parent of its own so that it can be scaled away while the button face stays
    // visible.
    engine::RectTransform* spinText = PanelNode("SpinTextParent", spinFace, {0, 0}, {400, 140});
    KeyLabel(spinText, Scene_Garage_UI::Spin, theme.type.title * 0.8f, theme.text.onDark);
    screen->SpinTextParent = spinText;
    screen->AquirableButton = BuildAquirableButton("FreeSpinButton", buttons, {0, -100}, {600, 150});
    screen->AquirableButton->ButtonSettings = data.SpinPrice;

    open->PanelRectList = {body};
    return {screen, manager};
}
