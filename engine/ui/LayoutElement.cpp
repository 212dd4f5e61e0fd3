/*
 * Stores size overrides and marks the layout dirty; the float setters skip the mark when the value
 * is unchanged, while the other changes mark it each time.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutElement::Change(float& field, float v)
{
    if (field == v) return;
    field = v;
    UiSystem::MarkLayoutDirty();
}

void LayoutElement::SetLayoutPriority(int p)
{
    priority_ = p;
    UiSystem::MarkLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool on)
{
    ignoreLayout_ = on;
    UiSystem::MarkLayoutDirty();
}

void LayoutElement::OnEnable() { UiSystem::MarkLayoutDirty(); }
void LayoutElement::OnDisable() { UiSystem::MarkLayoutDirty(); }

} // namespace engine
