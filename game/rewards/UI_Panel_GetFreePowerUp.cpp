/*
 * Fills a panel with one price-and-reward button whose paid action draws a random power-up.
 * RegisterFreePowerUpPanel stores a template that carries the offer, FillOffer lays out each panel
 * made from it, and Initialize gives the button its label and action.
 */
#include "game/rewards/UI_Panel_GetFreePowerUp.h"

#include "engine/core/GameObject.h"
#include "game/auction/PowerUpsManagers.h"
#include "game/bidding/PowerUpPanelTemplates.h"
#include "game/core/localisation/LocalizationManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/ui/AnimUIPanelOpenableBG.h"
#include "game/ui/LocalizedTextmeshProWithEmums.h"
#include "game/ui/UI_PanelTemplates.h"

using engine::Ref;
using engine::Routine;

void UI_Panel_GetFreePowerUp::OveriddeCloseButton() { CloseButtonOnlyCloses(); }

// The action captures nothing from the panel and looks the power-ups manager up when it runs, so
// it doesn't depend on the panel still being there. If the button is missing nothing is set up; if
// the manager is missing the press draws nothing.
void UI_Panel_GetFreePowerUp::Initialize(std::shared_ptr<PanelDataClass>)
{
    if (!GetFreePowerUpBtn) return;
    const std::string label =
        LocalizationManager::Instance ? LocalizationManager::Instance->GetEnumText(Scene_Garage_UI::FreePowerUp) : "";
    // Served once: the button stays busy after its press, so a second tap draws nothing.
    GetFreePowerUpBtn->InitializeAqurable(
        [] {
            if (PowerUpsManagers::instance) PowerUpsManagers::instance->GetRandomPoweUp();
        },
        "{0}", "{0}", label);
}

// The start and end hooks must return a routine, and this panel has nothing of its own to animate,
// so both wait a single frame.
Routine UI_Panel_GetFreePowerUp::OneFrame() { co_await engine::NextFrame(); }

Routine UI_Panel_GetFreePowerUp::StartRoutinePanelSpecific() { return OneFrame(); }

Routine UI_Panel_GetFreePowerUp::EndRoutinePanelSpecific() { return OneFrame(); }

namespace {
engine::Text* GarageLabel(engine::RectTransform* rect, Scene_Garage_UI key, float size)
{
    return PanelKeyLabel(rect, LocalizationGroup::Scene_Garage_UI, static_cast<int>(key), size, GameTheme().text.ink, 24);
}

void FillOffer(UI_Panel_GetFreePowerUp& p, PanelFrame& f, const SomethingForSomethigSO& offer)
{
    f.openable->UseUnscaledTime = true;
    GarageLabel(PanelNode("Title", f.body, {0, 340}, {600, 130}), Scene_Garage_UI::GetFreePowerUp, 72);
    GarageLabel(PanelNode("Text", f.body, {0, 200}, {760, 160}), Scene_Garage_UI::Get_1x_random_Power_Up, 56);
    // What the draw may give: the three power-ups side by side.
    const auto pictures = PowerUpSprites();
    // Centres the row on the middle picture: k = 0, 1, 2 gives x = -190, 0, 190, and with pictures
    // 150 wide the gaps are 40.
    for (int k = 0; k < kPowerUpTypesCount; ++k) {
        engine::RectTransform* slot = PanelNode("PowerUp", f.body, {(k - 1) * 190.0f, -50}, {150, 150});
        PanelFill(slot, engine::Color::white())->SetSprite(pictures[static_cast<size_t>(k)]);
    }
    p.GetFreePowerUpBtn = BuildAquirableButton("FreePowerUpButton", f.body, {0, -280}, {560, 160});
    p.GetFreePowerUpBtn->ButtonSettings = offer;
}
} // namespace

// The builder keeps its own copy of the offer, because it can run after this function has returned
// and its parameter is gone.
void RegisterFreePowerUpPanel(SomethingForSomethigSO offer)
{
    PanelFrameLook look;
    look.bodySize = {880, 1000};
    RegisterPanelTemplate(GenericPanelType::FreePowerUpsOpportunity,
                          MakePanelTemplate<UI_Panel_GetFreePowerUp>(
                              "UI_Panel_GetFreePowerUp", look,
                              [offer](UI_Panel_GetFreePowerUp& p, PanelFrame& f) { FillOffer(p, f, offer); }));
}
