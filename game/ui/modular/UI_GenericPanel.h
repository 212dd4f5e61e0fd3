#pragma once
// Switches the automatic layout of a panel's hierarchy on and off, so a
// panel laid out once can keep its places while its content moves.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class UI_GenericPanel : public engine::Component {
public:
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::GameObject> CloseButton;
    engine::Ref<engine::Transform> ContentParent;

    void TurnOfAllFittersAndLayouts();
    // Fitters off, layout groups on.
    void TurnOnAllFitters();
    void TurnOnAllFittersAndLayouts();
    // Every child below myTransform, depth first, inactive ones too; not myTransform itself.
    static void TraverseHierarchy(engine::Transform* myTransform, bool FittersValue, bool LayoutGroupsValue);
};
