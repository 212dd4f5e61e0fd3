#pragma once
// Several animations played together (started on ListPlayer, a wait apart) or
// one after another, in one or more passes; every pass runs each member anew.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/animation/Animate.h"

enum class ListPlaybackType { RunAtOnce = 0, RunOneAfterOne = 1 };

class AnimateList : public Animate {
public:
    AnimateList(engine::Component* ListPlayer, ListPlaybackType playType,
                std::vector<std::shared_ptr<Animate>> clips);

    AnimateList& WaitInBetween(float seconds);    // RunAtOnce only
    AnimateList& withUnscaledDeltaTime(bool value);  // RunAtOnce only
    AnimateList& Looping(LoopType type, int count);
    // Runs once after the last pass (not when the list is stopped).
    AnimateList& AddEndAction(std::function<void()> action);

    // An unknown playback type gives no routine (one that is already over).
    engine::Routine Run() override;
    void ResetToStart() override;  // every member, in order

    float waitInBetween = 0;
    ListPlaybackType listplaybacType = ListPlaybackType::RunAtOnce;
    engine::Ref<engine::Component> ListPlayer;
    std::vector<std::shared_ptr<Animate>> AnimationList;
};
