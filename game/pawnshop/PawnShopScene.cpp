/*
 * Runs a visit to the pawn shop and the switching between its two sides. The connector's routine
 * brings in the shop scene, waits inside GamePlay, and loads the city once that returns. GamePlay
 * itself waits on an endless routine that the back button stops. Taps on the tabs go through
 * ChangeTo, which locks both tabs and lets ChangeShop fade, swap the sides and unlock them. Awake
 * has to claim the static instance first, because Start and the connector both rely on it.
 */
#include "game/pawnshop/PawnShopScene.h"

#include "engine/core/Log.h"
#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/services/TutorialService.h"
#include "game/pawnshop/CityPawnShopConnector.h"
#include "game/pawnshop/PawnShopManager.h"
#include "game/pawnshop/PawnShopPanels.h"
#include "game/pawnshop/PawnShopSell.h"
#include "game/ui/SceneNames.h"
#include "game/ui/TransitionManager.h"
#include "game/ui/UI_PanelSpawner.h"

using engine::Ref;
using engine::Routine;

namespace {
PawnShopManager* Shop()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->pawnShopmanager.get() : nullptr;
}

void SaveShop()
{
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->saveLoadMgr) hub->saveLoadMgr->SaveSpecific(SaveLoadThis::pawnShopData);
}

void PlayMusic(MusicTypes type)
{
    if (MusicManager::instance) MusicManager::instance->PlayMusic(type, false, 1.0f);
}

// Without saved player data the level counts as 1, which is below the fallback pawning level of 3,
// so the Pawn side stays locked.
int PlayerLevel()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub && hub->saveLoadMgr && hub->saveLoadMgr->LastSavedData.PlayerSavedData
               ? hub->saveLoadMgr->LastSavedData.PlayerSavedData->PlayerLevel
               : 1;
}
} // namespace

// ---- the trip from the map ----

engine::RoutineHandle CityPawnShopConnector::GotoPawnShop()
{
    // A second call during a trip gets an empty handle; the flag is cleared at the very end of the
    // routine, after the city is back.
    if (inShop_) return {};
    inShop_ = true;
    return StartRoutine(SwitchToPawnshopAndBack(Ref<CityPawnShopConnector>(this)));
}

Routine CityPawnShopConnector::SwitchToPawnshopAndBack(Ref<CityPawnShopConnector> self)
{
    PernamentScene* hub = PernamentScene::instance;
    TransitionManager* transitions = hub ? hub->TransitionMgr.get() : nullptr;
    if (transitions) co_await transitions->SwitchToSceneRoutine(SceneNames::_05_PawnShop);
    // Looked up after the switch, since the manager sets instance in its Awake. If it is missing,
    // the routine still goes on to load the city.
    if (PawnShopGameplayManager* shop = PawnShopGameplayManager::instance) {
        co_await shop->GamePlay();
    } else {
        engine::Log::Error("The pawn shop's scene has no PawnShopGameplayManager: back to the map");
    }
    // The visit can last many frames, so the hub and its transition manager are fetched again
    // instead of reusing the earlier pointers.
    hub = PernamentScene::instance;
    transitions = hub ? hub->TransitionMgr.get() : nullptr;
    if (transitions) co_await transitions->SwitchToSceneRoutine(SceneNames::_01_City_Main);
    if (self) self->inShop_ = false;
}

// ---- tabs ----

void PawnSellButtonController::SelectButton(bool Select)
{
    if (Picture) Picture->color = Select ? SelectedColor : UnselectedColor;
    if (SelectedGlow) SelectedGlow->SetActive(Select);
}

// ---- the scene's manager ----

PawnShopGameplayManager* PawnShopGameplayManager::instance = nullptr;

void PawnShopGameplayManager::Awake()
{
    // A second manager destroys its own object and leaves the first in place. Start and OnDestroy
    // compare against instance too, so the duplicate neither registers itself nor clears the first
    // one's entry.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    PlayMusic(MusicTypes::PawnShopSellMusic);
}

void PawnShopGameplayManager::Start()
{
    if (instance != this) return;
    if (PawnShopManager* shop = Shop()) shop->RunningGamePlayManager = this;
    InitializeButtons();
    if (SellManager) SellManager->FirstFillSellControllers();
    if (FadeOutImageCanvasGroup) {
        FadeOutImageCanvasGroup->SetAlpha(0);
        FadeOutImageCanvasGroup->SetBlocksRaycasts(false);
    }
    if (SellShopUI) SellShopUI->SetActive(true);
    if (PAwnShopUI) PAwnShopUI->SetActive(false);
    // Calls SelectButton directly: CurrentPawnShopType is already Selling, so ChangeTo would
    // return early and leave the tabs without their highlight.
    SelectButton(PawnShopType::Selling);
}

void PawnShopGameplayManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
    // Unregisters only if the shop still points here, so a manager that registered later keeps its
    // place.
    if (PawnShopManager* shop = Shop(); shop && shop->RunningGamePlayManager.get() == this) shop->RunningGamePlayManager = nullptr;
}

// Does nothing and has no end of its own; it exists to be stopped, and GamePlay takes the stop as
// the end of the visit.
Routine PawnShopGameplayManager::SkippablePlayRoutine()
{
    for (;;) co_await engine::NextFrame();
}

// Waits frame by frame until PlayCoroutine no longer runs. If StopAndFinishRoutine came first,
// stopRequested_ is true, no routine is started, the loop falls through at once and both flags are
// reset for the next visit.
Routine PawnShopGameplayManager::GamePlay()
{
    Ref<PawnShopGameplayManager> self(this);
    if (playing_) co_return;  // one visit at a time
    playing_ = true;
    // Back pressed while the scene was still coming in: the visit ends at once.
    if (!stopRequested_) PlayCoroutine = StartRoutine(SkippablePlayRoutine());
    while (self && self->PlayCoroutine.IsRunning()) co_await engine::NextFrame();
    if (self) self->playing_ = self->stopRequested_ = false;
    // Needs only the hub, so the city button's state is stored and saved even if this manager went
    // away during the wait.
    PawnShopManager* shop = Shop();
    if (PawnShopData* data = shop ? shop->GetStoredPawnData() : nullptr) {
        data->PawnShopButtonState = PawnShopButtonState::ENABLED;
        SaveShop();
    }
}

void PawnShopGameplayManager::StopAndFinishRoutine()
{
    // Set before the handle is checked, so a stop that arrives before GamePlay has started its
    // routine is remembered rather than lost.
    stopRequested_ = true;
    if (PlayCoroutine.IsRunning()) StopRoutine(PlayCoroutine);
    PlayCoroutine = {};
}

void PawnShopGameplayManager::InitializeButtons()
{
    if (SellShopButton && SellShopButton->button) {
        SellShopButton->button->onClick.RemoveAllListeners();
        Ref<PawnShopGameplayManager> self(this);
        SellShopButton->button->onClick.AddListener([self] {
            if (self) self->ChangeTo(PawnShopType::Selling);
        });
    }
    SetPawnShopButtonState();
}

// Can be called again when the level may have changed: it drops the old listener and picks a new
// one. With a pawning level of 3, levels 1 and 2 get a half-clear tab that opens the notice, while
// level 3 gets a full one that switches sides. The locked tab stays tappable so that it can
// explain itself.
void PawnShopGameplayManager::SetPawnShopButtonState()
{
    if (!PawnShopButton || !PawnShopButton->button) return;
    engine::Button* tab = PawnShopButton->button.get();
    tab->onClick.RemoveAllListeners();
    Ref<PawnShopGameplayManager> self(this);
    PawnShopManager* shop = Shop();
    const int level = shop ? shop->PawningEnableLevel : 3;
    if (PlayerLevel() < level) {
        if (PawnShopButtonCanvasGroup) PawnShopButtonCanvasGroup->SetAlpha(0.5f);
        tab->onClick.AddListener([self] {
            if (self) self->ShowPawnShopNotAvailableInfoPanel();
        });
        return;
    }
    if (PawnShopButtonCanvasGroup) PawnShopButtonCanvasGroup->SetAlpha(1.0f);
    tab->onClick.AddListener([self] {
        if (self) self->ChangeTo(PawnShopType::Pawning);
    });
    PawnShopData* data = shop ? shop->GetStoredPawnData() : nullptr;
    // Stores the unlock once; later calls find the flag set and skip the save.
    if (data && !data->pawningEnabled) {
        data->pawningEnabled = true;
        SaveShop();
    }
}

void PawnShopGameplayManager::ShowPawnShopNotAvailableInfoPanel()
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    PernamentScene* hub = PernamentScene::instance;
    if (hub && hub->panelSpawner)
        hub->panelSpawner->StartRoutine(hub->panelSpawner->CreatePanel(
            GenericPanelType::PawnShopNotAvailable,
            std::make_shared<PawnshowNotAwailableData>(PawnshowNotAwailableEnum::PawningDisabled)));
}

// Ignores a tap on the side already chosen. The new type is stored before the fade, so
// CurrentPawnShopType names the side being opened, not the one still visible. The tabs stay off
// until ChangeShop turns them on again, which keeps two fades from overlapping.
void PawnShopGameplayManager::ChangeTo(PawnShopType type)
{
    if (type == CurrentPawnShopType) return;
    SelectButton(type);
    EnableShopSwitchButtonsInteractions(false);
    CurrentPawnShopType = type;
    StartRoutine(ChangeShop(Ref<PawnShopGameplayManager>(this), type));
}

// The cover blocks taps from the start of the first fade to the end of the second, and the sides
// are swapped between them, when it is opaque. self is tested again after the waits because the
// scene may be left in the middle. Without a cover the swap happens at once.
Routine PawnShopGameplayManager::ChangeShop(Ref<PawnShopGameplayManager> self, PawnShopType type)
{
    if (self && self->FadeOutImageCanvasGroup) {
        self->FadeOutImageCanvasGroup->SetBlocksRaycasts(true);
        co_await AnimateCanvasGroupExtensions::AnimateAlpha(self->FadeOutImageCanvasGroup.get(), 0.5f, 1.0f)->Run();
    }
    if (!self) co_return;
    self->EnableShopUI(type);
    if (self->FadeOutImageCanvasGroup) {
        co_await AnimateCanvasGroupExtensions::AnimateAlpha(self->FadeOutImageCanvasGroup.get(), 0.5f, 0.0f)->Run();
        if (self) self->FadeOutImageCanvasGroup->SetBlocksRaycasts(false);
    }
    if (!self) co_return;
    // The tabs come back before the lesson starts, so they do not wait for it to finish.
    self->EnableShopSwitchButtonsInteractions(true);
    if (type != PawnShopType::Pawning) co_return;
    // The first look at the Pawn side points at the first visitor waiting to pawn.
    PernamentScene* hub = PernamentScene::instance;
    TutorialService* tutorials = hub ? hub->Tutorials() : nullptr;
    if (!tutorials || !tutorials->CanIRunGlobalTutorial(TutorialProgressGlobal::PawnShopPawningIntroduction)) co_return;
    constexpr TutorialProgressLocal lesson = TutorialProgressLocal::PawnShopPawningIntro;
    // The visitor's button must be filled in before the lesson runs. If the callback is unset or
    // returns null, the lesson starts without that button.
    if (self->FirstOfferPersonButton)
        if (engine::Ref<engine::Button> visitor = self->FirstOfferPersonButton())
            tutorials->FillCustomData(lesson, TutorialCustomDataWhatToFill::FocusFillButton, visitor, -1);
    co_await tutorials->RunIfAvailable(lesson);
}

void PawnShopGameplayManager::SelectButton(PawnShopType type)
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    if (SellShopButton) SellShopButton->SelectButton(type == PawnShopType::Selling);
    if (PawnShopButton) PawnShopButton->SelectButton(type == PawnShopType::Pawning);
}

void PawnShopGameplayManager::EnableShopSwitchButtonsInteractions(bool on)
{
    for (const Ref<PawnSellButtonController>& tab : {SellShopButton, PawnShopButton})
        if (tab && tab->button) tab->button->SetInteractable(on);
}

// Both sides follow from one bool, so exactly one is active after the call, and the music changes
// with them.
void PawnShopGameplayManager::EnableShopUI(PawnShopType type)
{
    const bool selling = type == PawnShopType::Selling;
    PlayMusic(selling ? MusicTypes::PawnShopSellMusic : MusicTypes::PawnShopPawnMusic);
    if (SellShopUI) SellShopUI->SetActive(selling);
    if (PAwnShopUI) PAwnShopUI->SetActive(!selling);
}

// ---- back to the map ----

void BackToCityController::Start()
{
    if (!BackToCityButton) return;
    BackToCityButton->onClick.RemoveAllListeners();
    Ref<BackToCityController> self(this);
    BackToCityButton->onClick.AddListener([self] {
        if (self) self->FinishPawnRoutineAndGoToCity();
    });
}

// Loads no scene itself: stopping the routine lets GamePlay return, and the connector waiting on
// it then switches to the city.
void BackToCityController::FinishPawnRoutineAndGoToCity()
{
    SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f);
    if (gamePlayManager) gamePlayManager->StopAndFinishRoutine();
}
