#pragma once
// Plays one effect at the plain pitch: bound to buttons and scene events,
// and on enabling when playonEnable is set.

#include "engine/core/Component.h"
#include "game/core/audio/SoundFxTypes.h"

class PlaySoundFx : public engine::Component {
public:
    SoundFxTypes soundToPlay = SoundFxTypes::ButtonClick;
    bool playonEnable = false;

    void PlaySound();
    void OnEnable() override;
};
