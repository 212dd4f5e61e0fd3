#include "game/rewards/UI_Panel_GetFreePowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/bidding/PowerUpPanelTemplates.h"
#include "game/core/PernamentScene.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/rewards/AquirableManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;

void UI_Panel_GetFreePowerUp::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

void UI_Panel_GetFreePowerUp::Initialize(std::shared_ptr<PanelDataClass>)
{
    const std::string label =
        LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(Scene_Garage_UI::FreePowerUp) : "";
    InitializeAqurable(
        [] {
            if (PowerUpsManagers::instance) PowerUpsManagers::instance->GetRandomPoweUp();
        },
        "{0}", "{0}", label);
}

void UI_Panel_GetFreePowerUp::InitializeAqurable(std::function<void()> ButtonAction, std::string,
                                                 std::string, std::string _EndFormattedString)
{
    buttonAction_ = std::move(ButtonAction);
    // Nothing to pay shows on this button: its caption is the last of the three texts.
    if (GetFreePowerUpBtnText) GetFreePowerUpBtnText->Initialize(_EndFormattedString);
    if (!GetFreePowerUpBtn) return;
    if (ButtonSettings.NeedToWatchAd > 0) {
        engine::Log::Info("The free power-up asks for ads, which cannot be played yet: it is not offered");
        GetFreePowerUpBtn->gameObject()->SetActive(false);
        return;
    }
    GetFreePowerUpBtn->onClick.RemoveAllListeners();
    Ref<UI_Panel_GetFreePowerUp> self(this);
    GetFreePowerUpBtn->onClick.AddListener([self] {
        if (self) self->Use();
    });
}

void UI_Panel_GetFreePowerUp::Use()
{
    // The record's price is met once: a second tap draws nothing more.
    if (used_) return;
    used_ = true;
    if (GetFreePowerUpBtn) GetFreePowerUpBtn->SetInteractable(false);
    if (PernamentScene* hub = PernamentScene::instance; hub && hub->aguirableManager)
        hub->aguirableManager->GettingReward(ButtonSettings.Getting, ButtonSettings.howMuchGet);
    if (buttonAction_) buttonAction_();
}

Routine UI_Panel_GetFreePowerUp::OneFrame() { co_await engine::NextFrame(); }

Routine UI_Panel_GetFreePowerUp::StartRoutinePanelSpecific() { return OneFrame(); }

Routine UI_Panel_GetFreePowerUp::EndRoutinePanelSpecific() { return OneFrame(); }

namespace {
engine::Text* GarageLabel(engine::RectTransform* rect, Scene_Garage_UI key, float size)
{
    engine::Text* t = PanelLabel(rect, size, GameTheme().text.ink);
    t->SetAutoSize(true, 24, size);
    auto* loc = rect->gameObject()->AddComponent<LocalizedTextmeshProWithEmums>();
    loc->thisText = t;
    loc->Localization = LocalizationEnumClass::Create(LocalizationGroup::Scene_Garage_UI, static_cast<int>(key));
    return t;
}

void FillOffer(UI_Panel_GetFreePowerUp& p, PanelFrame& f, const SomethingForSomethigSO& offer)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 340}, {600, 130}), Scene_Garage_UI::GetFreePowerUp, 72);
    GarageLabel(PanelNode("Text", f.body, {0, 200}, {760, 160}), Scene_Garage_UI::Get_1x_random_Power_Up, 56);
    // What the draw may give: the three power-ups side by side.
    const auto pictures = PowerUpSprites();
    for (int k = 0; k < kPowerUpTypesCount; ++k) {
        engine::RectTransform* slot = PanelNode("PowerUp", f.body, {(k - 1) * 190.0f, -50}, {150, 150});
        PanelFill(slot, engine::Color::white())->SetSprite(pictures[static_cast<size_t>(k)]);
    }
    engine::Text* caption = nullptr;
    engine::RectTransform* button = PanelNode("FreePowerUpButton", f.body, {0, -280}, {520, 160});
    p.GetFreePowerUpBtn = PanelButton(button, UiLook::ButtonSpecial, &caption);
    caption->SetAutoSize(true, 24, GameTheme().type.button);
    p.GetFreePowerUpBtnText = caption->gameObject()->AddComponent<LocalizedTextmeshProInRuntime>();
    p.GetFreePowerUpBtnText->thisText = caption;
    p.ButtonSettings = offer;
}
} // namespace

void RegisterFreePowerUpPanel(SomethingForSomethigSO offer)
{
    PanelFrameLook look;
    look.bodySize = {880, 1000};
    RegisterPanelTemplate(GenericPanelType::FreePowerUpsOpportunity,
                          MakePanelTemplate<UI_Panel_GetFreePowerUp>(
                              "UI_Panel_GetFreePowerUp", look,
                              [offer](UI_Panel_GetFreePowerUp& p, PanelFrame& f) { FillOffer(p, f, offer); }));
}
