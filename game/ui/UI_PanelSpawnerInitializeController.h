#pragma once
// One per scene that shows panels: hands the scene's panel parent to the
// persistent spawner, so panels always appear in the active scene's canvas.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

enum class PanelSpawnerInitializeType : int { InitializeOnAwake = 0, InitializeOnStart = 1 };

class UI_PanelSpawnerInitializeController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> PanelSpawnerParent;
    PanelSpawnerInitializeType InitializeType = PanelSpawnerInitializeType::InitializeOnAwake;

    void Awake() override;
    void Start() override;

private:
    void Fill();
};
