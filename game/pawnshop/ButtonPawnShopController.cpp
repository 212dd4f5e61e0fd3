/*
 * Ties the map button to the pawn-shop manager. Start registers the button there, and the manager
 * answers by passing the stored state to ProcessPawnShopState, which sets the look. A tap reads
 * the state from the stored record again, not from ShownState, then either starts the trip to the
 * shop or opens a notice.
 */
#include "game/pawnshop/ButtonPawnShopController.h"

#include "engine/core/Transform.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopPanels.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
PawnShopManager* Shop()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->pawnShopmanager.get() : nullptr;
}
} // namespace

void ButtonPawnShopController::Start()
{
    if (PawnShopManager* shop = Shop()) {
        shop->ConnectToManager(this, false);
        connected_ = true;
    }
    InitializeButton();
}

void ButtonPawnShopController::OnDisable()
{
    if (!connected_) return;
    connected_ = false;
    // The manager's disconnect clears its reference whichever button asks, so a button that has
    // since been replaced by another must not call it.
    if (PawnShopManager* shop = Shop(); shop && shop->ButtonPawnShopController.get() == this) shop->ConnectToManager(this, true);
}

void ButtonPawnShopController::InitializeButton()
{
    if (!OpenPawnShopButton) return;
    OpenPawnShopButton->onClick.RemoveAllListeners();
    engine::Ref<ButtonPawnShopController> self(this);
    OpenPawnShopButton->onClick.AddListener([self] {
        if (self) self->ButtonClicked();
    });
}

void ButtonPawnShopController::ButtonClicked()
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    PernamentScene* hub = PernamentScene::instance;
    PawnShopManager* shop = Shop();
    PawnShopData* data = shop ? shop->GetStoredPawnData() : nullptr;
    // Without a manager or a record the tap falls through to the notice, just as for a DISABLED
    // shop.
    if (data && data->PawnShopButtonState != PawnShopButtonState::DISABLED) {
        if (hub && hub->CityPawnShopConnector) hub->CityPawnShopConnector->GotoPawnShop();
        return;
    }
    if (hub && hub->panelSpawner)
        hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(
            GenericPanelType::PawnShopNotAvailable,
            std::make_shared<PawnshowNotAwailableData>(PawnshowNotAwailableEnum::PawnshopDisabled)));
}

void ButtonPawnShopController::ProcessPawnShopState(PawnShopButtonState state)
{
    ShownState = state;
    const bool locked = state == PawnShopButtonState::DISABLED;
    if (ButtonCanvasGroup) ButtonCanvasGroup->SetAlpha(locked ? 0.5f : 1.0f);
    if (ButtonImage) ButtonImage->color = locked ? PawnShopDisabledColor : PawnShopEnabledColor;
    if (Exclamation) {
        // The mark is hidden by scale 0, not by deactivating its object: ENABLEDALERT gives scale
        // 1, the other states 0.
        const float s = state == PawnShopButtonState::ENABLEDALERT ? 1.0f : 0.0f;
        Exclamation->transform()->SetLocalScale({s, s, s});
    }
}

engine::Routine ButtonPawnShopController::TurnOnPawnShop()
{
    SoundManager::Play(SoundFxTypes::UnlockItem, 1.0f);
    co_await engine::Seconds(1.0f);
}
