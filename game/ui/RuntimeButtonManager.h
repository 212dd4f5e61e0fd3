#pragma once
// Scene singletons and markers of the menus that carry no behaviour of
// their own.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class UI_AllCityParent;

class RuntimeButtonManager : public engine::Component {
public:
    static RuntimeButtonManager* instance;
    engine::Ref<UI_AllCityParent> myCityParent;

    void Awake() override;
    void OnDestroy() override;
};

// Read as data by the catalog.
class UI_Tab : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Focus;
    engine::Ref<engine::Button> TabButton;
};

class UI_TabsManager : public engine::Component {};
class UI_Group : public engine::Component {};
class UIPanelState : public engine::Component {};
class ButtonMethods : public engine::Component {};
