/*
 * Drives one level button on the city map by switching its state objects on and off while
 * buttonstate remembers which state it is in. The ByState methods move only between Unlocked and
 * Selected, so a locked place stays locked. SetButton wires the tap to ButtonAction, which either
 * goes straight to the storage scene for a tutorial lesson or opens the facility panel. The star
 * is shown and hidden by its scale alone.
 */
#include "game/city/UI_StoragePlace.h"

#include "engine/core/Log.h"
#include "game/animation/AnimateRectTransformExtensions.h"
#include "game/city/AuctionData.h"
#include "game/city/CityController.h"
#include "game/city/CityGarageConnector.h"
#include "game/city/CityGlobalManager.h"
#include "game/city/LevelController.h"
#include "game/city/LevelManager.h"
#include "game/city/UI_Panel_Facility.h"
#include "game/core/PernamentScene.h"
#include "game/core/audio/SoundManager.h"
#include "game/counters/ParticleComponents.h"
#include "game/ui/UI_PanelSpawner.h"

namespace {
// Skips an object that isn't assigned or no longer exists, so the state methods need no checks of
// their own.
void Show(const engine::Ref<engine::GameObject>& go, bool on)
{
    if (go) go->SetActive(on);
}
} // namespace

void UI_StoragePlace::Awake()
{
    DisableAllStates();
    HideAllStars();
}

// Hides the state objects but leaves buttonstate as it was; a Lock, Unlock or Select call has to
// follow to make the two agree.
void UI_StoragePlace::DisableAllStates()
{
    Show(StageLocked, false);
    Show(UnlockedLocked, false);
    Show(StageActive, false);
    Show(LockIcon, false);
}

void UI_StoragePlace::HideAllStars()
{
    if (star) star->SetLocalScale({0, 0, 0});
}

// Only switches objects on, so whatever another state left showing must be hidden first, as
// DisableAllStates does.
void UI_StoragePlace::LockStage()
{
    Show(StageLocked, true);
    Show(LockIcon, true);
    buttonstate = ButtonState::Locked;
}

void UI_StoragePlace::UnlockStage()
{
    Show(LockIcon, false);
    Show(UnlockedLocked, true);
    buttonstate = ButtonState::Unlocked;
}

// Selects from whatever state the place is in and touches only StageActive; SelectStageByState is
// the guarded form that also hides UnlockedLocked.
void UI_StoragePlace::SelectStage()
{
    Show(StageActive, true);
    buttonstate = ButtonState::Selected;
}

void UI_StoragePlace::SelectStageByState()
{
    // A Locked place can't be selected, and one already Selected has nothing to change.
    if (buttonstate != ButtonState::Unlocked) return;
    Show(StageActive, true);
    Show(UnlockedLocked, false);
    buttonstate = ButtonState::Selected;
}

void UI_StoragePlace::DeSelectStageByState()
{
    if (buttonstate != ButtonState::Selected) return;
    Show(StageActive, false);
    Show(UnlockedLocked, true);
    buttonstate = ButtonState::Unlocked;
}

// Can only reveal the star, and only for Unlocked; other states leave its scale alone.
// ShowStarsByProgress sets it both ways.
void UI_StoragePlace::ShowStars(ButtonState state)
{
    if (state == ButtonState::Unlocked && star) star->SetLocalScale({1, 1, 1});
}

void UI_StoragePlace::ShowStarsByProgress(bool IsFinished)
{
    if (star) star->SetLocalScale(IsFinished ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0));
}

float UI_StoragePlace::StarScale() const { return star ? star->localScale().x : 0.0f; }

engine::RoutineHandle UI_StoragePlace::ShowStar()
{
    SoundManager::Play(SoundFxTypes::CompleteLevel, 1.0f);
    // The sound has already played by now; without a star the caller gets an empty handle.
    if (!star) return {};
    auto grow = AnimateRectTransformExtensions::AnimateLocalScale(star.get(), 0.5f, engine::Vector3(1, 1, 1));
    // Back easing overshoots the target a little and then settles at full size.
    grow->Ease(Ease::Out, With::Back);
    return StartRoutine(grow->Run());
}

void UI_StoragePlace::PlayParticles()
{
    if (Particles) Particles->Play();
}

void UI_StoragePlace::SetLevelText(const std::string& text)
{
    if (stageText) stageText->SetText(text);
}

void UI_StoragePlace::SetButton(std::vector<engine::Ref<CityController>> cities, CityController* city,
                                LevelController* level)
{
    cityController = city;
    levelController = level;
    if (!myButton) return;
    // Clearing first lets SetButton run again for the same button without one tap firing several
    // actions.
    myButton->onClick.RemoveAllListeners();
    engine::Ref<UI_StoragePlace> self(this);
    engine::Ref<CityController> cityRef(city);
    engine::Ref<LevelController> levelRef(level);
    // The listener outlives this call, so it holds Refs and its own copy of the city list. If the
    // city or level is gone by the time of the tap, ButtonAction receives null and returns.
    myButton->onClick.AddListener([self, cities, cityRef, levelRef] {
        if (self) self->ButtonAction(cities, cityRef.get(), levelRef.get());
    });
    myButton->onClick.AddListener([] { SoundManager::Play(SoundFxTypes::ButtonClick, 1.0f); });
}

void UI_StoragePlace::ButtonAction(const std::vector<engine::Ref<CityController>>& cities, CityController* city,
                                   LevelController* level)
{
    if (!city || !level) return;
    engine::Log::Info(engine::Log::Str("cityController.CityIndex ", MapCityIndexNames()[size_t(city->CityIndex)].first));
    engine::Log::Info(engine::Log::Str("_levelController.levelID ", LevelIdName(level->levelID)));
    CityTutorial* tutorial = CityGarageConnector::Tutorial();
    // Without a tutorial object no milestone counts as open, so the tap takes the normal panel
    // path.
    auto open = [tutorial](TutorialProgressGlobal m) { return tutorial && tutorial->CanIRunGlobalTutorial(m); };
    const bool firstCity = city->CityIndex == MapCityIndex::City_01;
    // A lesson needs the first city and a matching pair: bidding with Level_01 or power-ups with
    // Level_02.
    const bool lesson = firstCity && ((open(TutorialProgressGlobal::BiddingIntroduction) &&
                                       level->levelID == StorageLevelSO::LevelId::Level_01) ||
                                      (open(TutorialProgressGlobal::PowerUpsIntroduction) &&
                                       level->levelID == StorageLevelSO::LevelId::Level_02));
    if (lesson) {
        if (CityGlobalManager::instance) CityGlobalManager::instance->OpenStorageScene(cities, city, level);
        return;
    }
    if (LevelManager::instance) LevelManager::instance->currentFacilityType = FacilityType::MapLevel;
    PernamentScene* hub = PernamentScene::instance;
    if (!hub || !hub->panelSpawner) return;
    auto data = std::make_shared<AuctionData>(cities, engine::Ref<CityController>(city), engine::Ref<LevelController>(level));
    StartRoutine(hub->panelSpawner->CreatePanel<UI_Panel_Facility>(data));
}

void UI_StoragePlace::SelectCurrent(const std::vector<engine::Ref<CityController>>& cities)
{
    // Deselecting comes first because SelectStageByState accepts only Unlocked: if this place was
    // Selected, the loop returns it to Unlocked. If it is Locked, the map ends with nothing
    // selected.
    for (const auto& city : cities) {
        if (!city) continue;
        for (const auto& level : city->LevelControllersList)
            if (level && level->LevelUICtrl) level->LevelUICtrl->DeSelectStageByState();
    }
    SelectStageByState();
}
