#pragma once
// The city's tutorial as the game wires it: milestones and steps are the
// tutorial manager's (the saved visited list, the local tutorials of the loaded
// scenes, which end at once while no scene authors them); the shop and the
// league switch on through their own managers.

#include "game/city/CityTutorial.h"

class HubCityTutorial : public CityTutorial {
public:
    bool CanIRunGlobalTutorial(TutorialProgressGlobal milestone) const override;
    void RecordGlobalTutorial(TutorialProgressGlobal milestone) override;
    TutorialProgressGlobal CurrentGlobalTutorial() const override;
    engine::Routine RunIfAvailable(CityTutorialStep step) override;
    engine::Routine TutorialBackInCityFromSecondLevel() override;
    engine::Routine EnablePawnShopRoutine() override;
    engine::Routine EnableLeagueRoutine() override;
};
