/*
 * Poses a tree of objects from a clip's curves and delivers the clip's events. Sampling evaluates
 * each curve at the given time and sorts its property by name: plain numbers are set at once,
 * while the channels of vectors and colours are gathered per target and written together after the
 * loop. Events take a separate path, from a span of time through the list to the callback and the
 * receivers on the root. That list is kept in time order on insertion, so a span's events go out
 * in order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <set>

#include "engine/anim/AnimationProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
enum class Group { Position, Euler, Scale, Color, Float };

// The channel is 0 to 2 for x, y, z and 0 to 3 for r, g, b, a. For Float neither prefix nor
// channel is used; the full property name is looked up instead.
struct Parsed {
    Group group = Group::Float;
    std::string prefix;  // colour prefix
    int channel = 0;
};

// "localPosition.y" becomes Position with channel 1, and "color.a" becomes Color with prefix
// "color" and channel 3 if that colour is registered. Whatever does not match stays Float, so an
// unknown name is reported later by the float lookup.
Parsed Parse(const std::string& property)
{
    Parsed p;
    auto dot = property.rfind('.');
    // Accepts a single character after the last dot: in "color.a" the dot is at 5 and the size is
    // 7.
    if (dot == std::string::npos || dot + 2 != property.size()) return p;
    std::string head = property.substr(0, dot);
    char c = property[dot + 1];
    int xyz = c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    int rgba = c == 'r' ? 0 : c == 'g' ? 1 : c == 'b' ? 2 : c == 'a' ? 3 : -1;
    if (xyz >= 0 && head == "localPosition") return {Group::Position, "", xyz};
    if (xyz >= 0 && head == "localEulerAngles") return {Group::Euler, "", xyz};
    if (xyz >= 0 && head == "localScale") return {Group::Scale, "", xyz};
    if (rgba >= 0 && AnimationProperty::FindColor(head)) return {Group::Color, head, rgba};
    return p;
}

// One target's vector property with the channels the clip sets.
struct Pending {
    GameObject* target;
    Group group;
    std::string prefix;
    float values[4] = {0, 0, 0, 0};
    // Needed beside the values because 0 is a valid sampled value and cannot stand for "no curve".
    bool set[4] = {false, false, false, false};
};

// Sampling may run every frame, so each clip and property pair is logged once per process. The key
// uses the clip's name, so clips of the same name share one warning.
void WarnOnce(const std::string& clip, const std::string& property)
{
    static std::set<std::string> warned;
    if (warned.insert(clip + "/" + property).second)
        Log::Warning(Log::Str("Animation clip '", clip, "' binds unknown property '", property, "'"));
}

template <typename V>
V Merge(V current, const Pending& p)
{
    for (int i = 0; i < 3; ++i)
        if (p.set[i]) current[i] = p.values[i];
    return current;
}
} // namespace

float AnimationClip::length() const
{
    // The initial -1 means that no length was set; an explicit 0 counts as set. An explicit length
    // may also be shorter than the last key.
    if (length_ >= 0) return length_;
    float len = 0;
    for (const auto& b : curves_) len = std::max(len, b.curve.endTime());
    for (const auto& e : events_) len = std::max(len, e.time);
    return len;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve)
{
    // Replacing in place keeps one curve per path and property, so two curves never compete for
    // the same channel.
    for (auto& b : curves_)
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    curves_.push_back({path, property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e)
{
    // The upper bound puts an event behind those of equal time: with events at 0, 0.5 and 1,
    // another at 0.5 lands at index 2 and is sent after the earlier one.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const
{
    if (!root) return;
    std::vector<Pending> pending;
    for (const auto& b : curves_) {
        GameObject* target = b.path.empty() ? root : root->Find(b.path);
        // A path that leads nowhere is skipped without a warning, so a clip can play on a tree
        // that lacks some of its parts.
        if (!target) continue;
        const float value = b.curve.Evaluate(time);
        Parsed p = Parse(b.property);
        if (p.group == Group::Float) {
            const auto* setter = AnimationProperty::FindFloat(b.property);
            if (!setter) {
                WarnOnce(name, b.property);
                continue;
            }
            (*setter)(*target, value);
            continue;
        }
        // Curves for x, y and z of one object's position share an entry, so the transform is set
        // once with all three rather than three times.
        auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& x) {
            return x.target == target && x.group == p.group && x.prefix == p.prefix;
        });
        if (it == pending.end()) {
            pending.push_back(Pending{target, p.group, p.prefix});
            // Fetched again because push_back may move the storage and leave the old iterator
            // dangling.
            it = pending.end() - 1;
        }
        it->values[p.channel] = value;
        it->set[p.channel] = true;
    }
    for (const auto& p : pending) {
        Transform* t = p.target->transform();
        switch (p.group) {
        case Group::Position: t->SetLocalPosition(Merge(t->localPosition(), p)); break;
        case Group::Scale: t->SetLocalScale(Merge(t->localScale(), p)); break;
        case Group::Euler: {
            // Channels the clip leaves alone keep their current angle.
            Vector3 e = (p.set[0] && p.set[1] && p.set[2]) ? Vector3{} : t->localEulerAngles();
            t->SetLocalEulerAngles(Merge(e, p));
            break;
        }
        case Group::Color: {
            const ColorAccess* access = AnimationProperty::FindColor(p.prefix);
            if (!access) break;
            // An empty result means there is no colour to merge with, so the target is left as it
            // is.
            auto current = access->get(*p.target);
            if (!current) break;
            Color c = *current;
            // The order must match the channel numbers given by Parse: r, g, b, a.
            float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
            for (int i = 0; i < 4; ++i)
                if (p.set[i]) *ch[i] = p.values[i];
            access->set(*p.target, c);
            break;
        }
        case Group::Float: break;
        }
    }
}

void AnimationClip::SendEvent(GameObject* root, const AnimationEvent& e)
{
    if (!root) return;
    // The callback may destroy the root; this reference then tests false and the receivers are not
    // visited.
    Ref<GameObject> keep(root);
    if (e.callback) e.callback(*root, e);
    if (!keep) return;
    // Copy: a receiver may add or remove components.
    std::vector<Ref<Component>> comps;
    for (const auto& c : root->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        // Checked at each component's turn, since an earlier receiver may have destroyed or
        // disabled it. Components added meanwhile are not in the copy and miss this event.
        if (!c || !c->enabled()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) receiver->OnAnimationEvent(e);
    }
}

// Leaving out the start keeps adjoining spans from sending twice: an event at 0.5 goes out with 0
// to 0.5, not again with 0.5 to 1. An event at 0 needs includeFrom. A span with from after to
// sends nothing, so a wrapped loop takes two calls.
void AnimationClip::SendEvents(GameObject* root, float from, float to, bool includeFrom) const
{
    for (const auto& e : events_) {
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) SendEvent(root, e);
    }
}

} // namespace engine
