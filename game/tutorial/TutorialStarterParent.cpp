/*
 * Makes the tutorial's overlay, text bubble and face for one scene, and is reached through a
 * static pointer to the scene's owner. The parts are instantiated from templates held by the
 * tutorial manager, found through the permanent hub, and placed under a scene parent or, without
 * one, under this object. The overlay is made anew on every request, while bubble and face are
 * kept and reused.
 */
#include "game/tutorial/TutorialStarterParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/PernamentScene.h"
#include "game/tutorial/TutorialManager.h"

using engine::GameObject;

TutorialStarterParent* TutorialStarterParent::instance = nullptr;

namespace {
TutorialManager* Manager()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->tutorialManager.get() : nullptr;
}

template <typename T>
T* Make(const engine::Template& tpl, engine::Transform* parent, const char* what)
{
    if (!tpl) {
        engine::Log::Error(engine::Log::Str("TutorialStarterParent: the tutorial manager has no ", what, " template"));
        return nullptr;
    }
    GameObject* go = GameObject::Instantiate(tpl, parent);
    T* made = go ? go->GetComponent<T>() : nullptr;
    if (!made) engine::Log::Error(engine::Log::Str("TutorialStarterParent: the ", what, " template lacks its component"));
    return made;
}
} // namespace

void TutorialStarterParent::Awake()
{
    // An owner already asked to be destroyed does not count, so the next one takes over; beside a
    // living owner the newcomer destroys its own object.
    if (instance && instance != this && !instance->IsDestroyRequested()) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void TutorialStarterParent::OnDestroy()
{
    // A successor may have claimed the pointer already, so only the current owner clears it.
    if (instance == this) instance = nullptr;
}

UI_TutorialController* TutorialStarterParent::CreateTutorialController()
{
    TutorialManager* manager = Manager();
    engine::Transform* parent = UIParent && UIParent->TutorialUIParent ? UIParent->TutorialUIParent.get() : transform();
    auto* overlay = manager ? Make<UI_TutorialController>(manager->TutorialController, parent, "overlay") : nullptr;
    TutorialController = overlay;
    if (!overlay) return nullptr;
    overlay->ResetCanvasAlpha();
    overlay->ResetHole(engine::Vector2(0.01f, 0.01f));
    return overlay;
}

void TutorialStarterParent::RemoveController()
{
    if (TutorialController) GameObject::Destroy(TutorialController->gameObject());
    TutorialController.reset();
}

void TutorialStarterParent::CreateTextBubbleTutorialController(TutorialBubbleTextPosition bubblePosition, bool bubble)
{
    TutorialManager* manager = Manager();
    if (bubble) {
        engine::Transform* parent = transform();
        const size_t at = static_cast<size_t>(bubblePosition);
        // Down is 2 and needs a list of at least three parents; a shorter list or an empty entry
        // leaves the bubble under this object.
        if (UIParent && UIParent->BubblePositionParents && at < UIParent->BubblePositionParents->PositionParents.size() &&
            UIParent->BubblePositionParents->PositionParents[at])
            parent = UIParent->BubblePositionParents->PositionParents[at].get();
        // An existing bubble is only moved: running Initialize again would set its scale to zero
        // and hide it in the middle of a talk.
        if (BubbleController) {
            BubbleController->transform()->SetParent(parent, true);
            return;
        }
        BubbleController =
            manager ? Make<UI_TutorialTextBubbleController>(manager->TextBubbleController, parent, "text bubble") : nullptr;
        if (BubbleController) BubbleController->Initialize();
        return;
    }
    if (TutorialFace) return;
    engine::Transform* parent = UIParent && UIParent->BubbleTextUIParent ? UIParent->BubbleTextUIParent.get() : transform();
    TutorialFace = manager ? Make<UI_TutorialFace>(manager->FaceController, parent, "face") : nullptr;
    if (TutorialFace) TutorialFace->Initialize();
}
