#pragma once
// Plays the animations of other players one after another, as one list.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/animation/AnimateList.h"
#include "game/animation/MonoAnimate.h"

class AnimationListPlayer : public MonoAnimate {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Collects the members' animations in order into a one-after-another list.
    void Init();

    std::vector<engine::Ref<MonoAnimate>> AnimationsList;
    // Authored scenes rely on members playing in turn without pauses, so these
    // two settings stay as editor notes.
    ListPlaybackType playbackType = ListPlaybackType::RunAtOnce;
    float WaitInBetween = 0;
    LoopType myLoopType = LoopType::Once;
    int LoopCount = 0;
    bool ResetOnEnable = false;
    bool AutoPlayOnEnable = false;
    bool test = false;  // developer switch: plays once and clears itself
    std::vector<std::shared_ptr<::Animate>> AnimateList;
};
