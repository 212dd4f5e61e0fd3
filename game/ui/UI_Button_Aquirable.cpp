/*
 * Sets up, lays out and builds the button that trades ads or a price for a reward.
 * InitializeAqurable is the way in: it stores the owner's action and formats, fills plate, icon
 * and texts from ButtonSettings, then lists the button with the shared service and asks it to
 * recalculate what is available. A press goes to that service's TakeGet, not straight to the
 * owner's action. The service pointer can be null, so its uses are guarded, and the button then
 * shows its texts without preset pictures.
 */
#include "game/ui/UI_Button_Aquirable.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TextFormat.h"
#include "game/ui/UI_PanelTemplates.h"

AquirableButtonsService* AquirableButtonsService::current = nullptr;

// ButtonSettings must hold the record before this call, for instance through SetExternalSettings,
// because the fill reads it from there. Calling again refills the button and ends its busy time;
// MakeUnvailable keeps its value.
void UI_Button_Aquirable::InitializeAqurable(std::function<void()> ButtonAction, std::string _FrontFormattedString,
                                             std::string _MiddleFormattedString, std::string _EndFormattedString)
{
    // A free mode set before the setup is dropped here, so SetAlwaysAvailable has to come after
    // it.
    AlwaysAwailableAndForFree = false;
    busy_ = false;
    buttonAvailableAction = std::move(ButtonAction);
    FrontFormattedString = std::move(_FrontFormattedString);
    MiddleFormattedString = std::move(_MiddleFormattedString);
    EndFormattedString = std::move(_EndFormattedString);
    InitializeAquirableButton(ButtonSettings);
}

void UI_Button_Aquirable::InitializeAquirableButton(const SomethingForSomethigSO& settings)
{
    initialized_ = true;
    FillButtonSettings(settings);
    if (AquirableButtonsService* service = AquirableButtonsService::current) {
        service->AddButtonToList(this);
        service->RecalculateCurrentButtonAvailablility();
    }
}

void UI_Button_Aquirable::InitializeGettings(engine::UiImage* _AquireIcon, LocalizedTextmeshProInRuntime* _AquireCount,
                                             int differentShowingValue)
{
    if (_AquireIcon) AquireIcon = _AquireIcon;
    if (_AquireCount) AquireCount_L = _AquireCount;
    FillGettingSettings(ButtonSettings, differentShowingValue);
}

void UI_Button_Aquirable::FillGettingSettings(const SomethingForSomethigSO& buttonSettings, int differentShowingValue)
{
    if (AquireIcon && AquirableButtonsService::current)
        AquireIcon->SetSprite(AquirableButtonsService::current->GetAguirableSprite(buttonSettings.Getting));
    // Zero means no override, not a zero reward: with howMuchGet 50 and an argument of 0 a Money
    // counter reads "50$", and with an argument of 3 another kind reads "3 X".
    const int amount = differentShowingValue != 0 ? differentShowingValue : buttonSettings.howMuchGet;
    if (AquireCount_L)
        AquireCount_L->Initialize(std::to_string(amount) +
                                  (buttonSettings.Getting == GameAquirableTypes::Money ? "$" : " X"));
}

// With plain "{0}" formats, 0 ads and a price of 100 put 100 in the middle; 3 ads and that price
// put 3 in front and 100 in the middle; 3 ads without a price put 3 in the middle; 1 ad without a
// price fills neither the front nor the middle.
void UI_Button_Aquirable::FillButtonSettings(const SomethingForSomethigSO& buttonSettings)
{
    UI_Button_Controller* ctrl = butonCtrl.get();
    if (ctrl) {
        // The optional parts go dark first, since the cases below only switch parts on; a refill
        // would otherwise keep pieces of the earlier offer.
        if (ctrl->ButtonImage) ctrl->ButtonImage->gameObject()->SetActive(false);
        if (ctrl->ButtonImageFront) ctrl->ButtonImageFront->gameObject()->SetActive(false);
        ctrl->ClearText();
    }
    ButtonSettings = buttonSettings;
    AquirableButtonsService* service = AquirableButtonsService::current;
    ResultButtonPresets presets = service ? service->GetSpendingButtonPreset(ButtonSettings.Take, ButtonSettings.NeedToWatchAd)
                                          : ResultButtonPresets(nullptr, nullptr);
    FillButtonBG(presets.ButtonSprite);

    const int ads = ButtonSettings.NeedToWatchAd;
    const std::string price = std::to_string(ButtonSettings.howMuchTake);
    const bool nothingToPay = ads <= 0 && ButtonSettings.Take == GameTakeTypes::NONE;
    if (nothingToPay) {
        // Neither ads nor a price: no "0" and no price sign, the owner's words alone.
        AdButonRotation = 0;
    } else if (ads <= 0) {
        AdButonRotation = 0;
        FillButtonText(FormatText(MiddleFormattedString, {price}), ButtonTextPlacement::Middle);
    } else if (ButtonSettings.Take != GameTakeTypes::NONE) {
        if (ctrl && ctrl->ButtonImageFront) {
            // The front picture is the ad sign unless the button's scene gave it its own.
            if (!ctrl->ButtonImageFront->sprite && service)
                ctrl->ButtonImageFront->SetSprite(service->GetSpendingButtonPreset(GameTakeTypes::NONE, 1).IconSprite);
            ctrl->ButtonImageFront->gameObject()->SetActive(true);
        }
        if (ads >= 2) FillButtonText(FormatText(FrontFormattedString, {std::to_string(ads)}), ButtonTextPlacement::Front);
        FillButtonText(FormatText(MiddleFormattedString, {price}), ButtonTextPlacement::Middle);
        AdButonRotation = 0;
    } else if (ads >= 2) {
        // Ads only: the count goes in the middle place; a single ad shows no number.
        FillButtonText(FormatText(FrontFormattedString, {std::to_string(ads)}), ButtonTextPlacement::Middle);
    }
    // The end text is filled in each case; if it comes out empty, SetText returns early and the
    // slot stays hidden from ClearText.
    FillButtonText(FormatText(EndFormattedString, {std::string()}), ButtonTextPlacement::End);
    FillButtonIcon(presets.IconSprite, AdButonRotation);
    if (ctrl && ctrl->ButtonImage && !nothingToPay) ctrl->ButtonImage->gameObject()->SetActive(true);
    // Last, because it measures the parts that are now shown and the words they now hold.
    FitTextsToPlate();
}

// Each shown text gets the width its words take at full size; when the row
// would run past the plate, every text gives up room alike and its type
// shrinks. The row's spacing keeps a turned icon clear of its neighbours.
void UI_Button_Aquirable::FitTextsToPlate()
{
    UI_Button_Controller* ctrl = butonCtrl.get();
    if (!ctrl || !ctrl->EndButtonText || !ctrl->EndButtonText->transform()->parent()) return;
    auto* row = ctrl->EndButtonText->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
    if (!row) return;
    const auto* layout = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    const float spacing = layout ? layout->spacing() : 0.0f;
    // A tenth of the row stays free as margin. A row 560 wide starts with 504; a 93 wide icon
    // leaves 411, and two gaps of 22.5 between three shown parts leave 366. Texts wanting 400
    // together then get a share of 0.915 each.
    float room = row->rect().width * 0.9f, wanted = 0;
    int shown = 0;
    std::vector<engine::Text*> texts;
    // Shown pictures keep their full width and take it from the room first; only the texts shrink.
    for (engine::UiImage* image : {ctrl->ButtonImageFront.get(), ctrl->ButtonImage.get()})
        if (image && image->gameObject()->activeSelf()) {
            room -= image->rectTransform()->rect().width;
            ++shown;
        }
    for (engine::Text* text : {ctrl->FrontButtonText.get(), ctrl->MiddleButtonText.get(), ctrl->EndButtonText.get()})
        if (text && text->gameObject()->activeSelf()) {
            texts.push_back(text);
            wanted += text->preferredWidth();
            ++shown;
        }
    room -= spacing * static_cast<float>(std::max(shown - 1, 0));
    // The share is capped at 1, so short texts aren't stretched; the test on wanted avoids a
    // division by zero, and a negative room counts as none.
    const float share = wanted > room && wanted > 0 ? std::max(room, 0.0f) / wanted : 1.0f;
    for (engine::Text* text : texts) {
        engine::RectTransform* box = text->rectTransform();
        box->SetSizeDelta({text->preferredWidth() * share, box->sizeDelta().y});
    }
}

void UI_Button_Aquirable::SetButtonAsAvailable()
{
    if (!butonCtrl || !butonCtrl->Button) return;
    engine::Button* button = butonCtrl->Button.get();
    if (MakeUnvailable) {
        button->SetInteractable(false);
        return;
    }
    button->SetInteractable(true);
    // A fresh event drops the earlier listeners. This method can run again for the same button,
    // and each run would otherwise add another TakeGet to one press.
    button->onClick = engine::ClickEvent();
    // The listener outlives this call, so it holds a Ref and tests it at press time, and it looks
    // the service up then instead of keeping a pointer.
    engine::Ref<UI_Button_Aquirable> self(this);
    button->onClick.AddListener([self] {
        if (self && AquirableButtonsService::current) AquirableButtonsService::current->TakeGet(self.get());
    });
}

void UI_Button_Aquirable::SetButtonAsNotAvailable()
{
    if (butonCtrl && butonCtrl->Button) butonCtrl->Button->SetInteractable(false);
}

// Lasts until the next fill, which puts the preset plate back, so call it after
// InitializeAqurable.
void UI_Button_Aquirable::OverrideButtonBG(buttonType btnType)
{
    if (AquirableButtonsService* service = AquirableButtonsService::current) FillButtonBG(service->GetButtonSprite(btnType));
}

void UI_Button_Aquirable::FillButtonBG(std::shared_ptr<const engine::Sprite> BGSprite)
{
    if (!butonCtrl || !butonCtrl->buttonBGImage) return;
    engine::UiImage* bg = butonCtrl->buttonBGImage.get();
    // A plate picture carries its own colour; the built-in plate keeps its look when there is none.
    if (BGSprite) bg->SetColor(engine::Color::white());
    bg->SetSprite(std::move(BGSprite));
}

void UI_Button_Aquirable::FillButtonIcon(std::shared_ptr<const engine::Sprite> BtnSprite, float Rotation)
{
    if (!butonCtrl || !butonCtrl->ButtonImage) return;
    butonCtrl->ButtonImage->SetSprite(std::move(BtnSprite));
    butonCtrl->ButtonImage->transform()->SetLocalEulerAngles({0, 0, Rotation});
}

void UI_Button_Aquirable::FillButtonText(const std::string& ButtonText, ButtonTextPlacement buttonPlacement)
{
    if (butonCtrl) butonCtrl->SetText(ButtonText, buttonPlacement);
}

void UI_Button_Aquirable::AbandonPress()
{
    if (AquirableButtonsService* service = AquirableButtonsService::current) service->AbandonOffer(this);
    busy_ = true;  // after the offer's end, which gives the press back
    SetButtonAsNotAvailable();
}

void UI_Button_Aquirable::OnEnable()
{
    // BuildAquirableButton switches the holder on before any owner has set the button up; that
    // first enabling must not list a button without a record.
    if (!initialized_) return;
    if (AquirableButtonsService* service = AquirableButtonsService::current) {
        service->AddButtonToList(this);
        service->RecalculateCurrentButtonAvailablility();
    }
}

// The service's list takes raw pointers, so a button has to leave it when it is switched off.
void UI_Button_Aquirable::OnDisable()
{
    if (AquirableButtonsService* service = AquirableButtonsService::current) service->RemoveuttonFromList(this);
}

UI_Button_Aquirable* BuildAquirableButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                          engine::Vector2 size)
{
    // The pressable plate carries the name, so a script waits for and taps the control itself.
    engine::RectTransform* root = PanelNode(name + "Parent", parent, pos, size);
    // The holder stays off while the parts are added and comes on after butonCtrl is set, so the
    // button isn't enabled half built.
    root->gameObject()->SetActive(false);
    auto* aquirable = root->gameObject()->AddComponent<UI_Button_Aquirable>();

    engine::RectTransform* plate = PanelNode(name, root, {0, 0}, size);
    engine::UiImage* bg = PanelFill(plate, UiLook::ButtonPrimary, true);
    bg->type = engine::ImageType::Sliced;
    auto* ctrl = plate->gameObject()->AddComponent<UI_Button_Controller>();
    ctrl->buttonBGImage = bg;
    ctrl->Button = ThemeButton(plate->gameObject()->AddComponent<engine::Button>(), bg);

    engine::RectTransform* row = PanelNode("Row", plate, {0, 0}, size);
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(size.y * 0.15f);  // room for the icon turned by its ad angle
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The row must not size its children, or it would overwrite the widths FitTextsToPlate sets.
    layout->SetChildControlSize(false, false);
    layout->SetChildForceExpand(false, false);
    const float h = size.y, icon = h * 0.62f;
    const engine::Color ink = GameTheme().text.onDark;
    auto label = [&](const char* n, float width, float fontSize) {
        engine::Text* t = PanelLabel(PanelNode(n, row, {0, 0}, {width, h}), fontSize, ink);
        t->SetWrap(false);
        // With wrapping off, a narrower box shrinks the type, at most to half: the middle text of
        // a 150 high button can go from 69 to 34.5.
        t->SetAutoSize(true, fontSize * 0.5f, fontSize);
        t->gameObject()->SetActive(false);
        return t;
    };
    ctrl->FrontButtonText = label("FrontText", h * 0.8f, h * 0.42f);
    ctrl->ButtonImageFront = PanelFill(PanelNode("FrontImage", row, {0, 0}, {icon * 0.8f, icon * 0.8f}), engine::Color::white());
    ctrl->ButtonImageFront->preserveAspect = true;
    ctrl->ButtonImage = PanelFill(PanelNode("Icon", row, {0, 0}, {icon, icon}), engine::Color::white());
    ctrl->ButtonImage->preserveAspect = true;
    ctrl->MiddleButtonText = label("MiddleText", h * 1.2f, h * 0.46f);
    ctrl->EndButtonText = label("EndText", size.x * 0.6f, h * 0.36f);
    aquirable->butonCtrl = ctrl;
    root->gameObject()->SetActive(true);
    return aquirable;
}
