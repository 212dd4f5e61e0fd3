#pragma once
// Plays authored clips by state name. Each state maps a name to a clip (and
// its own speed); Play(state) starts it at a normalised time on a layer,
// later layers pose over earlier ones. Normalised time is time / length and
// keeps growing past 1: a non-looping state holds its last pose, a looping
// one wraps, and its integer part counts the loops. The animator poses its
// object in Update, in game time or real time. A disabled animator keeps its
// pose and state and goes on from there when enabled again.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
public:
    // The first state added is the default: entered when the animator first
    // updates with nothing playing on layer 0.
    void AddState(const std::string& name, AnimationClipPtr clip, float speed = 1.0f);
    void SetDefaultState(const std::string& name);
    bool HasState(const std::string& name) const;
    // Clip names of the states in the order they were added.
    std::vector<std::string> ClipNames() const;

    // Unknown states are refused with a warning and change nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string GetCurrentStateName(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).name; }
    bool IsInState(const std::string& name, int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).IsName(name); }
    float normalizedTime(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Moves every layer on by seconds (times the speeds), poses and sends events.
    void Advance(float seconds);

    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        float speed;
    };
    struct Layer {
        int state = -1;
        double time = 0;          // seconds into the state, not wrapped
        bool eventsFromStart = false;  // the next advance includes the start time's events
    };
    int FindState(const std::string& name) const;
    double EffectiveLength(const State& s) const;
    void SendEvents(const State& s, double from, double to, bool includeFrom);

    std::vector<State> states_;
    std::vector<Layer> layers_;
    int defaultState_ = -1;
    float speed_ = 1.0f;
};

} // namespace engine
