#pragma once
// What the garage's screens and item stages share: the player's saved
// gender, sounds that quietly do nothing without a sound service, and a
// plain scale animation to wait on.

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/audio/SoundFxTypes.h"
#include "game/core/records/CharacterGender.h"

namespace garage {

// Male when no profile is loaded.
CharacterGender SavedPlayerGender();
void PlayDelayed(SoundFxTypes type, float delay, float pitch);
// Linear, in game time or in real time.
engine::Routine ScaleTo(engine::Transform* target, float seconds, float to, bool unscaled);

} // namespace garage
