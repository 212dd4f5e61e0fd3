/*
 * Wraps the saved profile, the sound service and the vector animation for callers that hold none
 * of them.
 */
#include "game/storage/GarageFeedback.h"

#include "game/animation/AnimateTransformExtensions.h"
#include "game/core/PernamentScene.h"
#include "game/core/SaveLoadManager.h"
#include "game/core/audio/SoundManager.h"

namespace garage {

CharacterGender SavedPlayerGender()
{
    const PlayerSavedData* player = SaveLoadManager::LivePlayerData();
    return player ? player->playerGender : CharacterGender::Male;
}

void PlayDelayed(SoundFxTypes type, float delay, float pitch)
{
    if (SoundManager::instance) SoundManager::instance->PlayAudioDelayed(type, delay, pitch);
}

engine::Routine ScaleTo(engine::Transform* target, float seconds, float to, bool unscaled)
{
    // One value serves all three axes: to = 0.5 ends at (0.5, 0.5, 0.5). The coroutine frame holds
    // the animation until Run has finished.
    std::shared_ptr<AnimateVector> scale =
        AnimateTransformExtensions::AnimateLocalScale(target, seconds, engine::Vector3::one() * to);
    scale->withUnscaledDeltaTime(unscaled);
    co_await scale->Run();
}

} // namespace garage
