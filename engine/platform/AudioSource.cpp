/*
 * Keeps each source's playback state by the engine's real time and mirrors it into AudioMixer
 * voices, which only make the sound. OnEnable puts the source in a shared list, and AudioSystem
 * calls AdvanceAll at each frame start to move listed sources on and end finished clips. The
 * decision that a clip has ended is made here from elapsed time, never from the mixer. Calls that
 * change playback also write an AudioLog entry, and a voice id of 0 means the main clip has no
 * voice.
 */
#include "engine/platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AudioLog.h"

namespace engine {

namespace {
constexpr double kEndEpsilon = 1e-7;  // same tolerance as the routine waits

// Holds raw pointers, so both OnDisable and the destructor must take the source out, or AdvanceAll
// would reach a dead object.
std::vector<AudioSource*>& Sources()
{
    static std::vector<AudioSource*> sources;
    return sources;
}

class AudioSystem : public EngineSystem {
public:
    void OnFrameStart() override { AudioSource::AdvanceAll(); }
};
AudioSystem& System()
{
    static AudioSystem system;
    return system;
}
} // namespace

AudioSource::~AudioSource()
{
    StopVoices();
    auto& list = Sources();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

double AudioSource::Length(const AudioClipPtr& c) const
{
    // A missing clip or a zero rate counts as length 0, which also avoids a division by zero.
    return c && c->frequency() > 0 ? static_cast<double>(c->samples()) / c->frequency() : 0.0;
}

void AudioSource::Record(AudioAction action, const AudioClipPtr& which) const
{
    AudioEvent e;
    e.frame = Time::frameCount();
    e.time = Time::unscaledTimeAsDouble();
    e.object = gameObject() ? gameObject()->name : std::string();
    e.sourceId = GetInstanceID();
    e.action = action;
    e.clip = which ? which->name() : std::string();
    e.volume = volume_;
    e.pitch = pitch_;
    e.loop = loop_;
    AudioLog::Record(std::move(e));
}

void AudioSource::OnEnable()
{
    // The flag keeps a source from being listed twice if OnEnable runs again without OnDisable
    // between.
    if (!registered_) {
        Sources().push_back(this);
        registered_ = true;
    }
    if (Engine* e = Engine::Current()) e->AddSystem(&System());
    AudioMixer::Get().Install();
    if (playOnEnable) Play();
}

void AudioSource::OnDisable()
{
    // An idle source is disabled without a Stop entry in the log.
    if (playing_ || paused_ || !oneShots_.empty()) Stop();
    auto& list = Sources();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

void AudioSource::StopVoices()
{
    AudioMixer& m = AudioMixer::Get();
    if (voice_) m.Stop(voice_);
    voice_ = 0;
    for (auto& s : oneShots_)
        if (s.voice) m.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::SetClip(AudioClipPtr clip)
{
    // Only the main voice is dropped; one-shots already started play on.
    if (voice_) AudioMixer::Get().Stop(voice_);
    voice_ = 0;
    playing_ = paused_ = false;
    time_ = 0;
    clip_ = std::move(clip);
    Record(AudioAction::SetClip, clip_);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer& m = AudioMixer::Get();
    if (voice_) m.SetVolume(voice_, volume_);
    // Each one-shot keeps its own scale, so a later change still applies it: volume 0.5 with scale
    // 0.4 gives 0.2.
    for (auto& s : oneShots_) m.SetVolume(s.voice, volume_ * s.volumeScale);
    Record(AudioAction::SetVolume, clip_);
}

void AudioSource::SetPitch(float pitch)
{
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    AudioMixer& m = AudioMixer::Get();
    if (voice_) m.SetPitch(voice_, pitch_);
    for (auto& s : oneShots_) m.SetPitch(s.voice, pitch_);
    Record(AudioAction::SetPitch, clip_);
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    if (voice_) AudioMixer::Get().SetLoop(voice_, loop_);
    Record(AudioAction::SetLoop, clip_);
}

void AudioSource::SetTime(float seconds)
{
    double len = Length(clip_);
    time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
    if (voice_) AudioMixer::Get().Seek(voice_, time_);
    Record(AudioAction::SetTime, clip_);
}

bool AudioSource::isPlaying() const { return playing_ || !oneShots_.empty(); }

void AudioSource::Play()
{
    // Logged before the checks, so a Play that is refused or has no clip still shows in the
    // sequence.
    Record(AudioAction::Play, clip_);
    if (!isActiveAndEnabled()) {
        Log::Warning(Log::Str("Can not play a disabled audio source on '", gameObject() ? gameObject()->name : "?", "'"));
        return;
    }
    if (voice_) AudioMixer::Get().Stop(voice_);
    voice_ = 0;
    // A restart begins at 0, but a stopped source keeps a position set by SetTime: SetTime(0.5)
    // and then Play starts half a second in.
    if (playing_ || paused_) time_ = 0;
    paused_ = false;
    playing_ = false;
    if (!clip_ || clip_->samples() == 0) return;
    if (time_ >= Length(clip_)) time_ = 0;
    playing_ = true;
    // Time is counted from this moment. A source that was not being advanced has an old stamp,
    // initially 0, and the next frame would count all that gap as played.
    lastAdvance_ = Time::unscaledTimeAsDouble();
    voice_ = AudioMixer::Get().Start(clip_, volume_, pitch_, loop_, time_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale)
{
    Record(AudioAction::PlayOneShot, clip);
    if (!clip) {
        Log::Warning("PlayOneShot was called with no clip");
        return;
    }
    if (!isActiveAndEnabled() || clip->samples() == 0) return;
    // While the main clip plays, the stamp is shared with it and must stay, or the main clip would
    // lose the time since its last advance.
    if (!playing_) lastAdvance_ = Time::unscaledTimeAsDouble();
    auto voice = AudioMixer::Get().Start(clip, volume_ * volumeScale, pitch_, false, 0.0);
    oneShots_.push_back({std::move(clip), volumeScale, 0.0, voice});
}

void AudioSource::Stop()
{
    Record(AudioAction::Stop, clip_);
    StopVoices();
    playing_ = paused_ = false;
    time_ = 0;
}

void AudioSource::Pause()
{
    Record(AudioAction::Pause, clip_);
    // Only the main clip pauses. One-shots run on, so isPlaying can still be true afterwards.
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    if (voice_) AudioMixer::Get().SetPaused(voice_, true);
}

void AudioSource::UnPause()
{
    Record(AudioAction::UnPause, clip_);
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    // Restarts the count so that the time spent paused is not added to the position.
    lastAdvance_ = Time::unscaledTimeAsDouble();
    if (voice_) AudioMixer::Get().SetPaused(voice_, false);
}

// Moves the main clip and the one-shots by the same pitch-scaled step. At pitch 0 the step is 0,
// so nothing gets nearer its end.
void AudioSource::Advance(double realSeconds)
{
    const double step = realSeconds * pitch_;
    AudioMixer& m = AudioMixer::Get();
    if (playing_) {
        double len = Length(clip_);
        time_ += step;
        // Summed frame steps can land a hair under the length; without the tolerance the end would
        // come one frame late.
        if (time_ + kEndEpsilon >= len) {
            if (loop_ && len > 0) {
                // Keeps the overshoot: a 2 s loop at 1.9 s moved by 0.3 s continues at 0.2 s.
                time_ = std::fmod(time_, len);
                // A position just under the length passes through fmod unchanged, so it is wrapped
                // to the start here.
                if (time_ + kEndEpsilon >= len) time_ = 0;
            } else {
                if (voice_) m.Stop(voice_);
                voice_ = 0;
                playing_ = false;
                time_ = 0;
                Record(AudioAction::Ended, clip_);
            }
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& s = oneShots_[i];
        s.time += step;
        if (s.time + kEndEpsilon >= Length(s.clip)) {
            if (s.voice) m.Stop(s.voice);
            // Copied first because the erase destroys the entry s refers to, and the log entry
            // still needs the clip. The index stays put, as the next one-shot moves into this
            // slot.
            AudioClipPtr ended = s.clip;
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            Record(AudioAction::Ended, ended);
        } else {
            ++i;
        }
    }
}

void AudioSource::AdvanceAll()
{
    const double now = Time::unscaledTimeAsDouble();
    // Works on a copy so that changes to the shared list cannot break the loop; the lookup below
    // then skips a source that has since left the list.
    std::vector<AudioSource*> list = Sources();
    for (AudioSource* s : list) {
        if (std::find(Sources().begin(), Sources().end(), s) == Sources().end()) continue;
        double delta = now - s->lastAdvance_;
        // Stamped for idle sources too. A second call at the same time finds a delta of 0 and
        // advances nothing.
        s->lastAdvance_ = now;
        if (delta > 0 && (s->playing_ || !s->oneShots_.empty())) s->Advance(delta);
    }
}

size_t AudioSource::ActiveSourceCount() { return Sources().size(); }

} // namespace engine
