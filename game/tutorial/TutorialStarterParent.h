#pragma once
// The one owner per scene of the tutorial's on-screen parts: the dim overlay,
// the text bubble and the floating face, made on demand from the tutorial
// manager's templates under the scene's tutorial UI parents.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/UI_TutorialController.h"
#include "game/tutorial/UI_TutorialTextBubbleController.h"

enum class TutorialBubbleTextPosition : int { Up = 0, Middle = 1, Down = 2 };

// One parent per bubble position, indexed by TutorialBubbleTextPosition.
class UI_TutorialBubbleParent : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> PositionParents;
};

// The scene's tutorial canvas parents.
class UI_TutorialParent : public engine::Component {
public:
    engine::Ref<engine::RectTransform> TutorialUIParent;
    engine::Ref<UI_TutorialBubbleParent> BubblePositionParents;
    engine::Ref<engine::RectTransform> BubbleTextUIParent;
};

class TutorialStarterParent : public engine::Component {
public:
    static TutorialStarterParent* instance;

    engine::Ref<UI_TutorialParent> UIParent;
    engine::Ref<UI_TutorialFace> TutorialFace;
    engine::Ref<UI_TutorialController> TutorialController;
    engine::Ref<UI_TutorialTextBubbleController> BubbleController;

    // A new overlay from the manager's template, transparent, interactive, hole closed.
    // One made by an earlier fade-in and not removed stays on screen beneath.
    UI_TutorialController* CreateTutorialController();
    // Destroys the current overlay and forgets it, so no later step drives a destroyed one.
    void RemoveController();
    // bubble true: the text bubble, made once and then moved under the position's parent
    // keeping its place on screen; false: the face, made once.
    void CreateTextBubbleTutorialController(TutorialBubbleTextPosition bubblePosition, bool bubble);

    void Awake() override;
    void OnDestroy() override;
};
