#pragma once
// Every call made on an audio source, with the frame it was made in, so that
// tests (and headless runs) can assert the sound sequence the game produced.
// Natural ends are recorded too (Ended). The log keeps the latest entries
// only, so a long run does not grow without bound.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AudioAction { Play, PlayOneShot, Stop, Pause, UnPause, SetClip, SetVolume, SetPitch, SetLoop, SetTime, Ended };
const char* AudioActionName(AudioAction action);

struct AudioEvent {
    int64_t frame = 0;
    double time = 0;       // real time of the frame
    std::string object;    // name of the source's object
    int sourceId = 0;      // instance id of the source
    AudioAction action = AudioAction::Play;
    std::string clip;      // the clip concerned (the one-shot's for PlayOneShot)
    float volume = 1, pitch = 1;  // the source's values after the call
    bool loop = false;
    // "12 Play click @Sound volume=0.2 pitch=1"
    std::string ToString() const;
};

class AudioLog {
public:
    static constexpr size_t Capacity = 100000;

    static void Record(AudioEvent event);
    static const std::vector<AudioEvent>& Entries();
    // Only the entries of one kind, in order.
    static std::vector<AudioEvent> Of(AudioAction action);
    // "Play click", "Ended click", ... of the given kinds (all when empty): a compact sequence for assertions.
    static std::vector<std::string> Sequence(const std::vector<AudioAction>& actions = {});
    static void Clear();
    // On by default; the window backend may switch it off.
    static void SetRecording(bool on);
    static bool recording();
};

} // namespace engine
