/*
 * Advances named clip states on a stack of layers. A layer holds an index into states_ and an
 * unwrapped time; Play sets both and poses nothing until the next Advance, which moves the time,
 * samples the clip and then sends the events passed on the way. States are replaced in place and
 * not removed, so the indices in the layers and in defaultState_ stay valid.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr double kMinLength = 1.0 / 60.0;  // a clip without length counts as one frame
// Limits how many passes SendEvents walks in one step, so a long step over a very short clip
// cannot stall the frame.
constexpr int kMaxLoopsPerAdvance = 1000;
} // namespace

void Animator::AddState(const std::string& name, AnimationClipPtr clip, float speed)
{
    if (int i = FindState(name); i >= 0) {
        states_[i] = {name, std::move(clip), speed};
        return;
    }
    states_.push_back({name, std::move(clip), speed});
    if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size()) - 1;
}

void Animator::SetDefaultState(const std::string& name)
{
    int i = FindState(name);
    if (i >= 0) defaultState_ = i;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) >= 0; }

std::vector<std::string> Animator::ClipNames() const
{
    std::vector<std::string> out;
    for (const auto& s : states_) out.push_back(s.clip ? s.clip->name : std::string());
    return out;
}

int Animator::FindState(const std::string& name) const
{
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

double Animator::EffectiveLength(const State& s) const
{
    double len = s.clip ? s.clip->length() : 0.0;
    return len > 0 ? len : kMinLength;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime)
{
    int i = FindState(state);
    if (i < 0 || layer < 0) {
        Log::Warning(Log::Str("Animator on '", gameObject() ? gameObject()->name : "?", "': state '", state,
                              "' could not be found"));
        return;
    }
    // Layers that the resize adds below this one keep state -1, which Advance passes by.
    if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.state = i;
    // Not wrapped: 1.5 on a 4 s clip starts at 6 s, halfway through the second pass of a loop.
    // Negative starts become 0.
    l.time = std::max(0.0, static_cast<double>(normalizedTime) * EffectiveLength(states_[i]));
    l.eventsFromStart = true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    AnimatorStateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.state < 0) return info;
    const State& s = states_[static_cast<size_t>(l.state)];
    double len = EffectiveLength(s);
    info.name = s.name;
    info.length = static_cast<float>(len);
    info.normalizedTime = static_cast<float>(l.time / len);
    info.speed = s.speed;
    info.loop = s.clip && s.clip->loop;
    return info;
}

void Animator::SendEvents(const State& s, double from, double to, bool includeFrom)
{
    if (!s.clip || s.clip->events().empty() || to < from) return;
    GameObject* root = gameObject();
    double len = EffectiveLength(s);
    if (!s.clip->loop) {
        s.clip->SendEvents(root, static_cast<float>(from), static_cast<float>(std::min(to, len)), includeFrom);
        return;
    }
    // Unwrapped times: every pass over the clip sends its events again.
    long first = static_cast<long>(std::floor(from / len));
    long last = static_cast<long>(std::floor(to / len));
    // Drops the earliest passes: a step from 0 to 2000 s over a 1 s clip starts at pass 1000.
    if (last - first > kMaxLoopsPerAdvance) first = last - kMaxLoopsPerAdvance;
    Ref<GameObject> keep(root);
    for (long k = first; k <= last && keep; ++k) {
        for (const auto& e : s.clip->events()) {
            // With a 2 s clip, an event at 0.5 and a step from 1.8 to 2.6, pass 0 gives 0.5,
            // already behind, and pass 1 gives 2.5, which is sent.
            double at = k * len + e.time;
            bool after = includeFrom ? at >= from : at > from;
            // An event at or past the length is left out, since the wrapped time of a loop stays
            // below it.
            if (after && at <= to && e.time < len) AnimationClip::SendEvent(root, e);
            if (!keep) return;
        }
    }
}

void Animator::Advance(float seconds)
{
    if (!gameObject()) return;
    if ((layers_.empty() || layers_[0].state < 0) && defaultState_ >= 0) {
        if (layers_.empty()) layers_.resize(1);
        layers_[0].state = defaultState_;
        layers_[0].time = 0;
        layers_[0].eventsFromStart = true;
    }
    Ref<Component> self(this);
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (l.state < 0) continue;
        // A copy, since an event handler may call AddState and move or replace the entry while
        // SendEvents still reads it.
        const State s = states_[static_cast<size_t>(l.state)];
        double from = l.time;
        bool includeFrom = l.eventsFromStart;
        // Written back before the events go out, so a handler that calls Play has the last word on
        // the layer's time. l is not used after SendEvents, as Play may resize layers_.
        l.time = std::max(0.0, l.time + static_cast<double>(seconds) * speed_ * s.speed);
        l.eventsFromStart = false;
        double len = EffectiveLength(s);
        double t = (s.clip && s.clip->loop) ? std::fmod(l.time, len) : std::min(l.time, len);
        if (s.clip) s.clip->SampleAnimation(gameObject(), static_cast<float>(t));
        SendEvents(s, from, l.time, includeFrom);
        if (!self) return;  // an event handler destroyed the animator
    }
}

void Animator::Update()
{
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

} // namespace engine
