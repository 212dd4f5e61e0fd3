#pragma once
// The pawn shop's scene: its Sell and Pawn sides behind two tabs and a fade,
// the Pawn side locked below the pawning level, and the back button that ends
// the visit.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

class PawnShopSellManager;

enum class PawnShopType : int { Selling = 0, Pawning = 1 };
enum class PawnSellType : int { Sell = 0, Pawn = 1 };

class PawnSellButtonController : public engine::Component {
public:
    PawnSellType pawnSellType = PawnSellType::Sell;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiImage> Picture;
    engine::Color SelectedColor{1, 1, 1, 1};
    engine::Color UnselectedColor{0.62f, 0.62f, 0.62f, 1};
    engine::Ref<engine::GameObject> SelectedGlow;

    void SelectButton(bool Select);
};

class PawnShopGameplayManager : public engine::Component {
public:
    static PawnShopGameplayManager* instance;

    engine::Ref<PawnShopSellManager> SellManager;
    engine::Ref<PawnSellButtonController> SellShopButton;
    engine::Ref<PawnSellButtonController> PawnShopButton;
    engine::Ref<engine::CanvasGroup> PawnShopButtonCanvasGroup;
    engine::Ref<engine::CanvasGroup> FadeOutImageCanvasGroup;
    engine::Ref<engine::GameObject> SellShopUI;
    engine::Ref<engine::GameObject> PAwnShopUI;
    PawnShopType CurrentPawnShopType = PawnShopType::Selling;
    engine::RoutineHandle PlayCoroutine;
    // The button of the first visitor waiting to pawn, which the pawning lesson points at;
    // set by the Pawn side's visitors (unset or null: nobody waits).
    std::function<engine::Ref<engine::Button>()> FirstOfferPersonButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The visit: runs until the back button ends it, then the city button loses its alert.
    engine::Routine GamePlay();
    void StopAndFinishRoutine();
    void SetPawnShopButtonState();
    void ChangeTo(PawnShopType type);
    void SelectButton(PawnShopType type);
    void EnableShopSwitchButtonsInteractions(bool on);
    void EnableShopUI(PawnShopType type);
    void InitializeButtons();
    void ShowPawnShopNotAvailableInfoPanel();

private:
    static engine::Routine SkippablePlayRoutine();
    static engine::Routine ChangeShop(engine::Ref<PawnShopGameplayManager> self, PawnShopType type);
    bool playing_ = false;
    bool stopRequested_ = false;
};

class BackToCityController : public engine::Component {
public:
    engine::Ref<engine::Button> BackToCityButton;
    engine::Ref<PawnShopGameplayManager> gamePlayManager;

    void Start() override;
    void FinishPawnRoutineAndGoToCity();
};
