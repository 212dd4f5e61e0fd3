/*
 * Fades an overlay in or out according to FadeState and marks the step finished itself, so no tap
 * is involved. A fade-in stores its overlay on the enclosing TutorialStarter, and a fade-out in
 * the same lesson prefers that one to the scene's current overlay.
 */
#include "game/tutorial/TutorialFade.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialStarter.h"
#include "game/tutorial/TutorialStarterParent.h"
#include "game/tutorial/UI_TutorialController.h"

using engine::Ref;
using engine::Routine;

Routine TutorialFade::Run()
{
    Ref<TutorialFade> self(this);
    TutorialStarterParent* parent = TutorialStarterParent::instance;
    TutorialStarter* lesson = gameObject()->GetComponentInParent<TutorialStarter>();
    if (FadeState == TutorialFadeState::FadeIn) {
        UI_TutorialController* overlay = parent ? parent->CreateTutorialController() : nullptr;
        if (lesson) lesson->Overlay = overlay;
        if (overlay) co_await overlay->FadeInOutCanvas(true, fadeInAlpha);
    } else if (parent) {
        Ref<TutorialStarterParent> owner(parent);
        Ref<UI_TutorialController> overlay = lesson && lesson->Overlay ? lesson->Overlay : parent->TutorialController;
        if (overlay) co_await overlay->FadeInOutCanvas(false, fadeOutAlpha);
        // Only a fade to nothing takes the overlay away; a faint one stays over the game.
        if (self && overlay && self->fadeOutAlpha == 0.0f) {
            // The parent removes the overlay it currently points at; one it no longer points at is
            // destroyed directly, so that a newer current overlay stays.
            if (owner && owner->TutorialController == overlay)
                owner->RemoveController();
            else
                engine::GameObject::Destroy(overlay->gameObject());
        }
    }
    if (self) self->FinishPartTutorial();
}

// One frame is enough, as Run has already done the fade and any removal.
Routine TutorialFade::Finish() { co_await engine::NextFrame(); }
