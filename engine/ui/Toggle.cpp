/*
 * Keeps an on/off value in step with its graphic and with the group it belongs to. Clicks and
 * setters end in Set, which may refuse to switch off, stores the value, has the group switch the
 * others off, then updates the graphic and calls the listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify)
{
    if (isOn_ == on) return;
    // An inactive or disabled toggle skips this rule, so it can go off even as the last one on.
    if (ToggleGroup* g = group_.get(); g && !on && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;  // the group keeps one on
    }
    isOn_ = on;
    if (on)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: the ones already on are switched off.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::UpdateGraphic()
{
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    bool old = allowSwitchOff;
    allowSwitchOff = true;
    // Works on a copy because listeners may join or leave the group meanwhile; the raised flag
    // keeps Set from refusing the last one.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle* t)
{
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t)
{
    // Also sweeps out entries whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify)
{
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get(); t && t != on && t->isOn()) {
            // Bypasses Set and its keep-one-on check.
            t->isOn_ = false;
            t->UpdateGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

} // namespace engine
