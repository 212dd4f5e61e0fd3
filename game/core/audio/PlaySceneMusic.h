#pragma once
// Starts its scene's track afresh on the scene's first frame.

#include "engine/core/Component.h"
#include "game/core/audio/MusicTypes.h"

class PlaySceneMusic : public engine::Component {
public:
    MusicTypes musicToPlay = MusicTypes::MainMenu;

    void Start() override;
};
