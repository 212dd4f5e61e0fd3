/*
 * Keeps a list of audio events in the order they were recorded, in one static state shared by all
 * callers, and offers it whole, filtered by action, or as short text lines. Nothing here locks
 * that state, so recording and reading must not overlap across threads.
 */
#include "engine/platform/AudioLog.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {
struct State {
    std::vector<AudioEvent> entries;
    bool recording = true;
};
State& S()
{
    static State s;
    return s;
}
} // namespace

const char* AudioActionName(AudioAction action)
{
    switch (action) {
    case AudioAction::Play: return "Play";
    case AudioAction::PlayOneShot: return "PlayOneShot";
    case AudioAction::Stop: return "Stop";
    case AudioAction::Pause: return "Pause";
    case AudioAction::UnPause: return "UnPause";
    case AudioAction::SetClip: return "SetClip";
    case AudioAction::SetVolume: return "SetVolume";
    case AudioAction::SetPitch: return "SetPitch";
    case AudioAction::SetLoop: return "SetLoop";
    case AudioAction::SetTime: return "SetTime";
    case AudioAction::Ended: return "Ended";
    }
    return "?";
}

std::string AudioEvent::ToString() const
{
    std::ostringstream s;
    // An empty clip name prints as "-", so the later fields keep their places in the line.
    s << frame << ' ' << AudioActionName(action) << ' ' << (clip.empty() ? "-" : clip) << " @" << object
      << " volume=" << volume << " pitch=" << pitch;
    if (loop) s << " loop";
    return s.str();
}

void AudioLog::Record(AudioEvent event)
{
    State& s = S();
    if (!s.recording) return;
    // A full log loses its oldest half in one go, so the costly shift does not happen on every
    // event. If Capacity were 10, the eleventh event would drop the first 5 and leave 6.
    if (s.entries.size() >= Capacity) s.entries.erase(s.entries.begin(), s.entries.begin() + Capacity / 2);
    s.entries.push_back(std::move(event));
}

// Refers to the live list, which a later Record or Clear changes; Of returns copies instead.
const std::vector<AudioEvent>& AudioLog::Entries() { return S().entries; }

std::vector<AudioEvent> AudioLog::Of(AudioAction action)
{
    std::vector<AudioEvent> out;
    for (const auto& e : S().entries)
        if (e.action == action) out.push_back(e);
    return out;
}

std::vector<std::string> AudioLog::Sequence(const std::vector<AudioAction>& actions)
{
    std::vector<std::string> out;
    for (const auto& e : S().entries) {
        // An empty filter lets every action through.
        if (!actions.empty() && std::find(actions.begin(), actions.end(), e.action) == actions.end()) continue;
        out.push_back(std::string(AudioActionName(e.action)) + " " + (e.clip.empty() ? "-" : e.clip));
    }
    return out;
}

void AudioLog::Clear() { S().entries.clear(); }
// Switching recording off keeps the entries already there.
void AudioLog::SetRecording(bool on) { S().recording = on; }
bool AudioLog::recording() { return S().recording; }

} // namespace engine
