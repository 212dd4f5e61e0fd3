#pragma once
// The lucky-spin screen of the result: the wheel with a spin button, an exit
// and a price button that buys a spin. The first spin is free or bought;
// after it the prizes grow and a second spin can be bought, whose prize
// replaces the first one's.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/result/LuckySpinScreen.h"
#include "game/ui/UI_Button_Aquirable.h"

class AnimUIPanelListOpenableBG;
class LuckySpinManager;

class UI_LuckySpin : public LuckySpinScreen {
public:
    engine::Ref<AnimUIPanelListOpenableBG> openablePanel;
    engine::Ref<engine::RectTransform> SpinButtonParent;
    engine::Ref<engine::RectTransform> ExitButtonParent;
    engine::Ref<engine::Button> SpinButton;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<UI_Button_Aquirable> AquirableButton;
    engine::Ref<engine::UiImage> SpinButtonImage;
    engine::Ref<engine::UiImage> SpinWheelImage;
    engine::Color EnabledSpinSpriteColor{1, 1, 1, 1};
    engine::Color DisabledSpinSpriteColor{0.45f, 0.45f, 0.45f, 1};
    engine::Ref<engine::RectTransform> SpinTextParent;
    bool SpinButtonPressed = false;
    bool ExitButtonPressed = false;
    bool IcanSpin = false;
    std::optional<engine::RoutineHandle> PlayCoroutine;
    engine::RoutineHandle AddSpinButtonCorou;
    engine::RoutineHandle SpinButtonCorou;

    engine::Routine SkippablePlayRoutine(LuckySpinPrize* luckySpingMgr, bool isFree) override;
    void Start() override;

    engine::RoutineHandle AddSpinButtonOutRoutine();
    engine::RoutineHandle SpinButtonLoopRoutine();
    void HideFreeSpinButton();
    void PressButton(bool& value, const std::vector<engine::Ref<engine::Button>>& buttons);
    void ButtonPressed(std::function<void()> action, engine::Button* button);
    void FinishRoutine();

private:
    static engine::Routine Play(engine::Ref<UI_LuckySpin> self, engine::Ref<LuckySpinManager> mgr, bool isFree);
    static engine::Routine PlayRoutine(engine::Ref<UI_LuckySpin> self, engine::Ref<LuckySpinManager> mgr, bool isFree);
    static engine::Routine SpinTheWheelRoutine(engine::Ref<UI_LuckySpin> self, engine::Ref<LuckySpinManager> mgr,
                                               bool isFree);
    static engine::Routine EndRoutine(engine::Ref<UI_LuckySpin> self);
    static engine::Routine EnableSpinning(engine::Ref<UI_LuckySpin> self);
    static engine::Routine DisableSpinning(engine::Ref<UI_LuckySpin> self);
    static engine::Routine AddFreeSpinAndExitButtonAnimIn(engine::Ref<UI_LuckySpin> self);
    static engine::Routine LeaveOffer(engine::Ref<UI_LuckySpin> self);
    // Sets the price button up for an offer: its action makes the spin possible.
    void OfferSpin();
};

struct LuckySpinDesignData;

struct LuckySpinPieces {
    UI_LuckySpin* screen = nullptr;
    LuckySpinManager* manager = nullptr;
};

// The screen and its wheel under parent (the scene canvas's content), hidden,
// laid out and tuned from the design data.
LuckySpinPieces BuildLuckySpin(engine::RectTransform* parent, const LuckySpinDesignData& data);
