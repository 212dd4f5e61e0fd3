#pragma once
// The lock over a city's page. Three looks: locked (the whole panel, its
// price shown but not usable), reached but unpaid (header and padlock gone,
// the price button usable once affordable) and unlocked (the panel gone). A
// free city opens as soon as it is reached; a priced one when its price
// button's deal is done. The panel keeps the city record's CityLocked in step.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/records/CitySavedData.h"
#include "game/storage/CitiesSO.h"

class LevelController;
class LocalizedTextmeshProInRuntime;
class ParticleEnablePlayDisable;
class UI_Button_Aquirable;
struct SomethingForSomethigSO;

class UI_CityLock : public engine::Component {
public:
    engine::Ref<engine::RectTransform> PanelParent;  // shrunk to nothing when the panel goes
    engine::Ref<engine::CanvasGroup> LockCanvasGroup;
    engine::Ref<ParticleEnablePlayDisable> Particles;  // the burst when the city is reached
    engine::Ref<LocalizedTextmeshProInRuntime> CityName_L;
    engine::Ref<UI_Button_Aquirable> AquirableButton;
    engine::Ref<engine::RectTransform> LockedIcon;
    engine::Ref<engine::RectTransform> LockedHeader;
    std::function<void()> CityUnLockedingAction;

    // The page's name and whether the city has a price to show.
    void SetLockValues(const CitiesSO* CitySoData);
    // At map start-up: the unlock action for this record and first level,
    // and the price button, usable only once the city is reached.
    void FillButtonListener(std::shared_ptr<const SomethingForSomethigSO> somethingForSomething,
                            std::shared_ptr<CitySavedData> citySavedData, LevelController* FirstCityLevel);
    // The reached-but-unpaid look at once.
    void UnlocCityPartialy();
    // The arrival at a new city, waited on by the garage connector.
    static engine::Routine UnlockCity(engine::Ref<UI_CityLock> self, engine::Ref<LevelController> FirstCityLevel,
                                      const CitiesSO* CitySoData, std::shared_ptr<CitySavedData> citySavedData);
    // The opening of the city: the panel shrinks and fades, its first level lights up.
    static engine::Routine HideAlreadyUnlockedPanel(engine::Ref<UI_CityLock> self,
                                                    engine::Ref<LevelController> FirstCityLevel);
    void TestParticles();

    static bool IsFree(const SomethingForSomethigSO* unlockSettings);
    bool Reached() const;

private:
    void SetCondition(bool reached);
};
