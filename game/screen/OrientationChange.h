#pragma once
// The scene's orientation watcher: polls the screen's orientation in game
// time and tells its listeners when it has turned.

#include <functional>
#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/Device.h"

class OrientationChange : public engine::Component {
public:
    static OrientationChange* instance;

    float CheckDelay = 0.5f;
    // None until the first check.
    std::optional<engine::ScreenOrientation> currentOrientation;

    // A multicast callback without arguments; the id removes a listener again.
    int AddOnOrientationChange(std::function<void()> callback);
    void RemoveOnOrientationChange(int id);
    void OnOrientationChange() const;

    engine::Routine CheckForChange();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::map<int, std::function<void()>> listeners_;
    int nextId_ = 1;
};
