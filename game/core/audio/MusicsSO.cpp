/*
 * Fills the music list through the shared ReadAudibles, using the track names.
 */
#include "game/core/audio/MusicsSO.h"

MusicsSO MusicsSO::Read(engine::DataReader& r)
{
    MusicsSO so;
    so.Musics = ReadAudibles<Music>(r, "Musics", "thisMusic", MusicTypesNames, &Music::thisMusic);
    return so;
}
