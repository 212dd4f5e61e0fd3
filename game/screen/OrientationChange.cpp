/*
 * Compares the device's orientation with the last one seen, at a fixed interval, and calls the
 * registered listeners on a difference. A static instance lets other components find the watcher.
 */
#include "game/screen/OrientationChange.h"

#include <vector>

#include "engine/core/GameObject.h"

OrientationChange* OrientationChange::instance = nullptr;

void OrientationChange::Awake()
{
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void OrientationChange::OnDestroy()
{
    // A duplicate on its way out must not clear the pointer to the watcher that stays.
    if (instance == this) instance = nullptr;
}

void OrientationChange::Start() { StartRoutine(CheckForChange()); }

int OrientationChange::AddOnOrientationChange(std::function<void()> callback)
{
    // Ids start at 1, which leaves 0 free to mean "not subscribed", as PhoneNotchFixer uses it.
    const int id = nextId_++;
    listeners_[id] = std::move(callback);
    return id;
}

void OrientationChange::RemoveOnOrientationChange(int id) { listeners_.erase(id); }

void OrientationChange::OnOrientationChange() const
{
    // A listener may unsubscribe while it runs.
    std::vector<std::function<void()>> calls;
    for (const auto& [id, fn] : listeners_)
        if (fn) calls.push_back(fn);
    for (const auto& fn : calls) fn();
}

engine::Routine OrientationChange::CheckForChange()
{
    // Taken before the loop so that the starting orientation does not count as a turn.
    currentOrientation = engine::Device::Orientation();
    for (;;) {
        const engine::ScreenOrientation now = engine::Device::Orientation();
        if (now != currentOrientation) {
            currentOrientation = now;
            OnOrientationChange();
        }
        co_await engine::Seconds(CheckDelay);
    }
}
