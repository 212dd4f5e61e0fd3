#pragma once
// An authored animation: curves bound to properties of objects below the
// animated root (by relative path, "" for the root itself), and events at
// times. Sampling sets the pose for one time; events are sent by the animator
// as its time passes them (sampling alone sends none).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class GameObject;

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
    // Called with the animated root when set; receivers are told either way.
    std::function<void(GameObject& root, const AnimationEvent& e)> callback;
};

// A component on the animated root that hears the clip's events.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct CurveBinding {
    std::string path;      // "Door/Panel"; "" is the root
    std::string property;  // "localPosition.x", "color.a", ...
    AnimationCurve curve;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string n) : name(std::move(n)) {}

    std::string name;
    bool loop = false;  // an animator state playing this clip wraps around

    // The explicit length if set, else the latest key or event time.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // A second curve for the same path and property replaces the first.
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    const std::vector<CurveBinding>& curves() const { return curves_; }
    void AddEvent(AnimationEvent e);  // kept sorted by time
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Poses root and its descendants at time (in seconds of the clip, not wrapped).
    void SampleAnimation(GameObject* root, float time) const;
    // Sends the events with from < time <= to (from <= time when includeFrom).
    void SendEvents(GameObject* root, float from, float to, bool includeFrom) const;
    static void SendEvent(GameObject* root, const AnimationEvent& e);

private:
    std::vector<CurveBinding> curves_;
    std::vector<AnimationEvent> events_;
    float length_ = -1;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
