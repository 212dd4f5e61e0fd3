/*
 * Takes a city's lock panel from locked to open and keeps the city record in step. SetLockValues
 * and FillButtonListener prepare the name, the price button and the action that runs on payment.
 * UnlockCity plays the arrival, then opens a free city itself or leaves a priced one to its
 * button; both ways end in HideAlreadyUnlockedPanel. Whether the city is reached is carried by the
 * button's customCondition, and the code that changes it on arrival calls Recalculate afterwards
 * so that the buttons are judged anew.
 */
#include "game/city/UI_CityLock.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animation/AnimateCanvasGroupExtensions.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/LevelController.h"
#include "game/city/UI_StoragePlace.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/counters/ParticleComponents.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"
#include "game/ui/SomethingForSomethigSO.h"
#include "game/ui/UI_Button_Aquirable.h"

namespace {
// Takes half a second; a missing rectangle ends it at once, so a panel without that part is not
// held up.
engine::Routine Shrink(engine::Ref<engine::RectTransform> rect)
{
    if (!rect) co_return;
    auto shrink = AnimateRectTransformExtensions::AnimateLocalScale(rect.get(), 0.5f, engine::Vector3(0, 0, 0));
    shrink->Ease(Ease::In, With::Back);
    co_await shrink->Run();
}

void Recalculate()
{
    if (AquirableButtonsService* service = AquirableButtonsService::current) service->RecalculateCurrentButtonAvailablility();
}
} // namespace

bool UI_CityLock::IsFree(const SomethingForSomethigSO* unlockSettings)
{
    // A price may be ads alone: settings that take nothing but ask for two ads are not free.
    return !unlockSettings || (unlockSettings->Take == GameTakeTypes::NONE && unlockSettings->NeedToWatchAd <= 0);
}

bool UI_CityLock::Reached() const
{
    return AquirableButton && AquirableButton->customCondition && AquirableButton->customCondition->CustomCondition;
}

void UI_CityLock::SetLockValues(const CitiesSO* CitySoData)
{
    if (!CitySoData) return;
    if (CityName_L) CityName_L->Initialize(std::make_shared<LocalizatianCityNames>(CitySoData->CityIndex));
    // A free city has no price to show, so its button is hidden altogether.
    if (AquirableButton) AquirableButton->gameObject()->SetActive(!IsFree(CitySoData->UnlocCitySettings.get()));
}

void UI_CityLock::FillButtonListener(std::shared_ptr<const SomethingForSomethigSO> somethingForSomething,
                                     std::shared_ptr<CitySavedData> citySavedData, LevelController* FirstCityLevel)
{
    // The action can outlive the panel, so it holds Refs and shares the record: the unlock is
    // stored even if the panel is gone, and just the animation is left out.
    engine::Ref<UI_CityLock> self(this);
    engine::Ref<LevelController> first(FirstCityLevel);
    // Run by the price button once its ads are watched and its price taken,
    // inside the deal's one write: the city is saved unlocked with the payment.
    CityUnLockedingAction = [self, first, citySavedData] {
        // The flag must change before SaveSpecific, or the city would be written as still locked.
        // The animation starts after the save, so breaking it off does not lose the unlock.
        if (citySavedData) citySavedData->CityLocked = false;
        PernamentScene* hub = PernamentScene::instance;
        if (hub && hub->saveLoadMgr) hub->saveLoadMgr->SaveSpecific(SaveLoadThis::CityData);
        if (self) self->StartRoutine(HideAlreadyUnlockedPanel(self, first));
    };
    if (!AquirableButton) return;
    // An existing condition is kept, so a city already marked as reached does not fall back to
    // unreached here.
    if (!AquirableButton->customCondition) AquirableButton->customCondition = std::make_shared<AquirableCustomCondition>(false);
    // The settings are copied into the button before InitializeAqurable, which sets the button up.
    if (somethingForSomething) AquirableButton->ButtonSettings = *somethingForSomething;
    AquirableButton->InitializeAqurable(CityUnLockedingAction, "{0}", "{0}", "{0}");
}

void UI_CityLock::SetCondition(bool reached)
{
    if (!AquirableButton) return;
    AquirableButton->customCondition = std::make_shared<AquirableCustomCondition>(reached);
    Recalculate();
}

void UI_CityLock::UnlocCityPartialy()
{
    // The header is scaled to zero, the same end state that UnlockCity reaches by animation. The
    // panel is switched on last, when its look is complete.
    if (LockedHeader) LockedHeader->SetLocalScale({0, 0, 0});
    if (LockedIcon) LockedIcon->gameObject()->SetActive(false);
    SetCondition(true);
    gameObject()->SetActive(true);
}

engine::Routine UI_CityLock::UnlockCity(engine::Ref<UI_CityLock> self, engine::Ref<LevelController> FirstCityLevel,
                                        const CitiesSO* CitySoData, std::shared_ptr<CitySavedData> citySavedData)
{
    if (!self) co_return;
    self->TestParticles();
    if (self->LockedIcon) self->LockedIcon->gameObject()->SetActive(false);
    co_await engine::Seconds(0.5f);
    if (!self) co_return;
    co_await Shrink(self->LockedHeader);
    if (!self) co_return;
    // A priced city stays marked as locked until the payment action clears the flag; a free one is
    // cleared a few lines below.
    if (citySavedData) citySavedData->CityLocked = true;
    const bool priced = CitySoData && !IsFree(CitySoData->UnlocCitySettings.get());
    if (!priced) {
        if (citySavedData) citySavedData->CityLocked = false;
        // Awaited, so for a free city the caller goes on after the opening has played. For a
        // priced city the routine ends as soon as the button is usable, without waiting for
        // payment.
        co_await HideAlreadyUnlockedPanel(self, FirstCityLevel);
        if (!self) co_return;
    }
    if (self->AquirableButton) {
        if (!self->AquirableButton->customCondition)
            self->AquirableButton->customCondition = std::make_shared<AquirableCustomCondition>(true);
        // Changed in place, so whoever shares this condition object sees the new value too.
        self->AquirableButton->customCondition->CustomCondition = true;
    }
    Recalculate();
}

engine::Routine UI_CityLock::HideAlreadyUnlockedPanel(engine::Ref<UI_CityLock> self, engine::Ref<LevelController> FirstCityLevel)
{
    if (!self) co_return;
    // No tap reaches the map (its first level among them) until the city is open.
    std::optional<CityGlobalManager::InputHold> hold;
    // The hold is a local of the routine, so it is released on every way out, including the early
    // returns when the panel has been destroyed.
    hold.emplace();
    SoundManager::Play(SoundFxTypes::EngineVroom, 1.0f);
    // The first level is shown locked while the panel shrinks, so that its change to open is seen
    // once the panel is gone.
    if (FirstCityLevel) FirstCityLevel->SetLevelStage(ButtonState::Locked);
    co_await Shrink(self->PanelParent);
    if (!self) co_return;
    if (self->LockCanvasGroup) {
        auto fade = AnimateCanvasGroupExtensions::AnimateAlpha(self->LockCanvasGroup.get(), 0.5f, 0.0f);
        co_await fade->Run();
    }
    if (!self) co_return;
    if (FirstCityLevel) {
        if (FirstCityLevel->LevelUICtrl) FirstCityLevel->LevelUICtrl->PlayParticles();
        FirstCityLevel->SetLevelStage(ButtonState::Unlocked);
        // Selected follows Unlocked directly and is the stage the level is left in.
        FirstCityLevel->SetLevelStage(ButtonState::Selected);
    }
    // Switched off as the last step, because the payment action runs this routine on this very
    // panel and nothing after it should depend on the object being active.
    self->gameObject()->SetActive(false);
}

void UI_CityLock::TestParticles()
{
    if (Particles) Particles->Play();
}
