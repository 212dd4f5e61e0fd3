/*
 * Ties an on-screen number to the manager that owns it. The display registers through the hub when
 * enabled and unregisters when disabled; in between it is told to write a number at once with
 * SetText or to count up to it with AnimateText. Both take their format from GetString, where {0}
 * is the running number, so a derived display can change its look there alone. The waiting
 * routines that need the display hold it by weak handle, because a scene change can destroy it
 * meanwhile.
 */
#include "game/counters/DataController.h"

#include "game/animation/AnimateTMProUGuiExtensions.h"
#include "game/core/PernamentScene.h"
#include "game/core/TextFormat.h"
#include "game/core/audio/SoundManager.h"
#include "game/ui/AnimUiPanelOpenable.h"

void DataController::OnEnable()
{
    if (PernamentScene::instance) {
        PernamentScene::instance->ConnectToManager(ConnectTo(), this, false);
        return;
    }
    // The hub may come later in the same scene load: one retry a frame later.
    StartRoutine(RetryConnect(engine::Ref<DataController>(this)));
}

void DataController::OnDisable()
{
    if (PernamentScene::instance) PernamentScene::instance->ConnectToManager(ConnectTo(), this, true);
}

// If the hub is still absent after the frame, the display stays unconnected until it is enabled
// again; there is no second retry.
engine::Routine DataController::RetryConnect(engine::Ref<DataController> self)
{
    co_await engine::NextFrame();
    if (self && PernamentScene::instance) PernamentScene::instance->ConnectToManager(self->ConnectTo(), self.get(), false);
}

std::string DataController::GetString(int, int, int) { return "{0}"; }

void DataController::SetText(int oldValue, int newValue, int MaxValue)
{
    if (!TextMeshProField) return;
    TextMeshProField->SetText(FormatText(GetString(oldValue, newValue, MaxValue), {std::to_string(newValue)}));
}

std::string DataController::shownText() const { return TextMeshProField ? TextMeshProField->text() : std::string(); }

engine::Routine DataController::AnimateText(int oldValue, int newValue, int MaxValue, bool playSound)
{
    return CountUp(engine::Ref<DataController>(this), oldValue, newValue, MaxValue, playSound);
}

engine::Routine DataController::CountUp(engine::Ref<DataController> self, int oldValue, int newValue, int MaxValue,
                                        bool playSound)
{
    if (!self) co_return;
    if (self->PanelAnim) self->PanelAnim->Pop(false);
    if (playSound) self->PlaySound(oldValue, newValue);
    // The pop and the sound above do not need a label, so a display without one still reacts to
    // the change.
    if (!self->TextMeshProField) co_return;
    // The label is held weakly by the animation: a label gone mid-way is skipped.
    auto count = AnimateTMProUGuiExtensions::AnimateFormatted(self->TextMeshProField.get(), 1.0f,
                                                              static_cast<float>(oldValue),
                                                              static_cast<float>(newValue),
                                                              self->GetString(oldValue, newValue, MaxValue));
    engine::Routine run = count->Run();
    co_await run;
}

void DataController::PlaySound(int oldValue, int newValue)
{
    // Only a gain is heard: 5 to 8 plays, while 5 to 5 and 5 to 3 stay silent.
    if (newValue <= oldValue) return;
    SoundFxTypes sound;
    float wait = 0;
    switch (ConnectTo()) {
    case DataManagersTypes::moneyManager: sound = SoundFxTypes::IncreaeMoney; break;
    case DataManagersTypes::diamondsManager: sound = SoundFxTypes::IncreasyGems; break;
    case DataManagersTypes::energyManager: sound = SoundFxTypes::IncreseEnergy; break;
    case DataManagersTypes::powerUpXrayShower:
    case DataManagersTypes::powerUpKickOfShower:
    case DataManagersTypes::powerUpApprisalShower:
        sound = SoundFxTypes::BuyPowerUp;
        wait = 1.0f;
        break;
    // Leaving here also keeps sound from being read unset, since only the cases above assign it.
    default: return;
    }
    StartRoutine(PlaySoundRoutine(static_cast<int>(sound), wait));
}

engine::Routine DataController::PlaySoundRoutine(int sound, float wait)
{
    if (wait > 0) co_await engine::RealSeconds(wait);
    SoundManager::Play(static_cast<SoundFxTypes>(sound), 1.0f);
}
