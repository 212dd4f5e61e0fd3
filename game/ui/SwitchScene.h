#pragma once
// A button that switches to a named scene. The switch runs on the persistent
// manager, so it goes on after this button's scene is unloaded.

#include <string>

#include "engine/core/Component.h"

class SwitchScene : public engine::Component {
public:
    std::string SwitchToScene;

    void SwitchmyScene();
};

// Marks a scene's reference holder; no behaviour.
class SceneManagerRefferences : public engine::Component {
};
