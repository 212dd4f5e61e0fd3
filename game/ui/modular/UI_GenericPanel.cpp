/*
 * Enables or disables the size fitters and layout groups below a panel in one recursive walk. The
 * public switches differ only in the pair of flags they pass on.
 */
#include "game/ui/modular/UI_GenericPanel.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

void UI_GenericPanel::TurnOfAllFittersAndLayouts() { TraverseHierarchy(transform(), false, false); }

void UI_GenericPanel::TurnOnAllFitters() { TraverseHierarchy(transform(), false, true); }

void UI_GenericPanel::TurnOnAllFittersAndLayouts() { TraverseHierarchy(transform(), true, true); }

void UI_GenericPanel::TraverseHierarchy(engine::Transform* myTransform, bool FittersValue, bool LayoutGroupsValue)
{
    if (!myTransform) return;
    for (size_t i = 0; i < myTransform->childCount(); ++i) {
        engine::Transform* child = myTransform->GetChild(i);
        engine::GameObject* go = child->gameObject();
        // Either component may be absent from a child. The walk goes on below it all the same, so
        // a plain container does not shield its children.
        if (auto* fitter = go->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(FittersValue);
        if (auto* group = go->GetComponent<engine::LayoutGroup>()) group->SetEnabled(LayoutGroupsValue);
        TraverseHierarchy(child, FittersValue, LayoutGroupsValue);
    }
}
