#pragma once
// The bidding screen's bar of five buttons: Pass, the three power-ups and
// Bid. Which of them pop in depends on the tutorial lesson that can run.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class Animate;

// The tutorial lesson the bar's buttons follow, as the garage visit knows it.
struct BiddingBarLesson {
    bool BiddingIntroduction = false;
    bool PowerUpsIntroduction = false;
    int StorageIndex = 0;  // the unit of the power-up visit on auction
};

class UI_BiddingPanel : public engine::Component {
public:
    // The visit's lesson; the garage scene builder connects it to the visit. Unset, no lesson
    // runs and every button pops in.
    static std::function<BiddingBarLesson()> LessonHook;

    engine::Ref<engine::Button> Pass;
    engine::Ref<engine::Button> Bid;
    engine::Ref<engine::Button> CalculatePrice;
    engine::Ref<engine::Button> X_Ray;
    engine::Ref<engine::Button> KickOut;
    // 0 Pass, 1 CalculatePrice, 2 X_Ray, 3 KickOut, 4 Bid.
    std::vector<engine::Ref<engine::RectTransform>> ButtonList;

    void Start() override;

    void EnablePassButtonInteractbility(bool on);
    void EnableBidButtonInteractbility(bool on);
    // The run-time actions of the button are replaced by this one.
    void ButtonBidPressed(std::function<void()> action);
    void ButtonPassPressed(std::function<void()> action);
    void PlayGoodByeSound();
    std::vector<std::shared_ptr<Animate>> AddButtonsByTutorial();

    engine::Routine AnimInPlay();
    engine::Routine AnimOutPlay();
    // The kick-out lesson's pop-in of the kick-out button.
    engine::Routine ShowKickOutButton();

    // Fills ButtonList from the buttons; the first frame does it too.
    void FillButtonList();

private:
    bool filled_ = false;
    std::shared_ptr<Animate> PopIn(int index);
};
