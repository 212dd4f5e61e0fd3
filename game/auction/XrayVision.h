#pragma once
// What the X-ray shows once the player has confirmed it: game time stops, the
// unit's items are measured, the bidding bar slides away and every box and
// every item half hidden or worse is presented in turn, outlined, its
// contents popped up and pictured in the picture area, skippable. Then the
// bar comes back and game time runs; the pictures stay until the unit's
// auction is over and EndRoutine shrinks them away.
// The X-ray power-up starts it through EnableXrayVision.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/auction/UI_XrayViewPanel.h"

class GamePlayManager;
class CalculateVisibilityController;
class StorageItemStageController;
class StorageObject;

// One thing to present: a box with its contents, or a hidden item by itself.
class ObjectBehingObject {
public:
    ObjectBehingObject(std::vector<const StorageObjectSO*> settings, StorageObject* item);

    std::vector<const StorageObjectSO*> storageObjectSettings;
    engine::Ref<StorageObject> storageObject;
    std::vector<engine::Ref<UI_XrayViewPanel>> UIPanels;

    void AddUIPanel(UI_XrayViewPanel* panel) { UIPanels.emplace_back(panel); }
};

class XrayVision : public engine::Component {
public:
    static XrayVision* instance;

    engine::Ref<engine::RectTransform> BiddingMenu;  // rests at anchored position zero
    engine::Ref<engine::RectTransform> CanvasRect;
    engine::Ref<GamePlayManager> gamePlayManager;
    engine::Ref<engine::Button> SkipButton;  // its parent is scaled to show and hide it
    engine::Ref<StorageItemStageController> itemStageController;
    engine::Ref<CalculateVisibilityController> calculateVisibilityController;
    ShowMethod XrayShowMethod = ShowMethod::ImageInsideSquare;
    engine::Template UI_XrayPrefab;  // its root carries a UI_XrayViewPanel
    engine::Ref<engine::RectTransform> XrayObjectsParent;
    float visibilityTreshold = 0.5f;
    std::vector<ObjectBehingObject> ObjectsBehingObjects;
    engine::RoutineHandle SkippableRoutine;  // the running presentation
    // Set by the first presentation and kept for the scene: pictures may exist.
    bool XrayVisionRoutine = false;
    // The picture of the power-up lesson's item (the last one made), which the
    // lesson's step after the presentation points at.
    engine::Ref<UI_XrayViewPanel> Level2XrayBoxedObjectUIPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The confirmed X-ray: measure and present on this component.
    void EnableXrayVision();
    // True from EnableXrayVision until game time runs again.
    bool IsRunning() const { return running_; }

    // The end-of-unit clean-up: pictures shrink one after another and go.
    engine::Routine EndRoutine(bool Testing);
    void PressSkipButton();
    void StopSkippableRoutine();
    void Initialize();
    void AddSkipButtonListener();
    std::vector<ObjectBehingObject> GetAllNotVisibleObjects() const;
    void InstantiateXrayPanels(std::vector<ObjectBehingObject>& records);
    engine::Routine PlayXrayVisionRoutineIn();
    engine::Routine SkippablePlayRoutineStart();
    engine::Routine ShowObjectsBehingOBjects(std::vector<ObjectBehingObject>* records);
    engine::Routine SkippablePlayRoutineFinish(std::vector<ObjectBehingObject>* records);

private:
    engine::Routine ScaleSkipParent(float to);
    engine::Routine SlideBiddingMenu(bool out);
    engine::TimeHold hold_;  // game time stands still while the X-ray runs
    bool running_ = false;
};
