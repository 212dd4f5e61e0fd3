#pragma once
// What the city map and its connector ask of the tutorial: whether a global
// milestone is still open, recording one, and the steps they wait on. The
// hub builder hands the connector the game's own; without one nothing runs
// and every milestone counts as done.

#include "engine/core/Routine.h"
#include "game/core/records/TutorialProgressData.h"

// The local steps the map starts, by their stored numbers.
enum class CityTutorialStep : int {
    CityIntroduction = 0,
    BackInCityFromFirstLevel = 5,
    BackInCityFromDefeatingCity01Boss = 19,
    BackInCityFromDefeatingCity01BossPart2 = 20,
    BackInCityAfterPuttingItemsToInventory = 33,
    LeagueIntro = 34,
    LeagueIntroPart2 = 35,
};

class CityTutorial {
public:
    virtual ~CityTutorial() = default;
    virtual bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const = 0;
    // Appends the milestone when it is still open and saves the tutorial slot.
    virtual void RecordGlobalTutorial(TutorialProgressGlobal milestone) = 0;
    // The milestone of the step that started last (NONE after start-up).
    virtual TutorialProgressGlobal CurrentGlobalTutorial() const = 0;
    // A step ends at once when no scene authors it.
    virtual engine::Routine RunIfAvailable(CityTutorialStep step) = 0;
    virtual engine::Routine TutorialBackInCityFromSecondLevel() = 0;
    // The shop and the league the tutorial opens with City_02 and City_03.
    virtual engine::Routine EnablePawnShopRoutine() = 0;
    virtual engine::Routine EnableLeagueRoutine() = 0;
};
