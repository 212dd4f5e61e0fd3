#include "game/tutorial/TutorialStarter.h"

#include "engine/core/GameObject.h"
#include "game/core/PernamentScene.h"
#include "game/tutorial/TutorialManager.h"

using engine::Ref;
using engine::Routine;

namespace {
TutorialManager* Manager()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->tutorialManager.get() : nullptr;
}
} // namespace

bool TutorialStarter::Register()
{
    TutorialManager* manager = Manager();
    if (!manager) return false;
    manager->AddStarter(this);
    registered_ = true;
    return true;
}

void TutorialStarter::OnEnable()
{
    if (Register()) return;
    // A starter of the first scene is enabled before the hub exists: it keeps looking each
    // frame while it stays enabled, so it registers as soon as there is a manager to take it.
    waiting_ = StartRoutine(RegisterWhenHubExists(Ref<TutorialStarter>(this)));
}

Routine TutorialStarter::RegisterWhenHubExists(Ref<TutorialStarter> self)
{
    co_await engine::NextFrame();
    while (self && self->isActiveAndEnabled() && !self->registered_ && !self->Register())
        co_await engine::NextFrame();
}

void TutorialStarter::OnDisable()
{
    StopRoutine(waiting_);
    waiting_.reset();
    if (TutorialManager* manager = Manager()) manager->RemoveStarter(this);
    registered_ = false;
}

void TutorialStarter::Start() { BuildPlaylist(); }

void TutorialStarter::BuildPlaylist()
{
    built_ = true;
    TutorialPlaylist.clear();
    for (TutorialAbstact* step : gameObject()->GetComponentsInChildren<TutorialAbstact>(false))
        TutorialPlaylist.emplace_back(step);
}

engine::RoutineHandle TutorialStarter::StartPlaylist()
{
    running_ = StartRoutine(RunPlaylist());
    return running_;
}

Routine TutorialStarter::RunPlaylist()
{
    Ref<TutorialStarter> self(this);
    Finished = false;
    if (!built_) BuildPlaylist();  // asked for in the frame it was enabled
    const std::vector<Ref<TutorialAbstact>> playlist = TutorialPlaylist;
    for (const Ref<TutorialAbstact>& step : playlist) {
        if (!self) co_return;
        if (!step || !step->gameObject()->activeInHierarchy()) continue;
        co_await step->RunTutorial();
    }
    if (self) self->Finished = true;
}
