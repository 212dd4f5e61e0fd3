#pragma once
// The back key, the quit panel and saving on quit. Lives on the persistent
// hub and watches the back key every frame.

#include "engine/core/Component.h"

class QuitGameController : public engine::Component {
public:
    // A quit panel is open and not yet dismissed.
    bool quitPanelVisible = false;

    void QuitGame();
    void QuitPanelCanBeInstatiated();

    void Update() override;
    void OnApplicationQuit() override;
};
