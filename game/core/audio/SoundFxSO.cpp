/*
 * Fills the effect list through the shared ReadAudibles, using the effect names.
 */
#include "game/core/audio/SoundFxSO.h"

SoundFxSO SoundFxSO::Read(engine::DataReader& r)
{
    SoundFxSO so;
    so.Sounds = ReadAudibles<SoundFx>(r, "Sounds", "thisSound", SoundFxTypesNames, &SoundFx::thisSound);
    return so;
}
