/*
 * Sizes a subtree of rectangles in one call and answers the size questions layout groups ask
 * meanwhile. The rebuild lists the active objects, finds their layout components once, then for
 * each axis gathers inputs and runs controllers. The queries in LayoutUtility use the same
 * findings through g_roles while a rebuild runs, and look the components up themselves otherwise.
 */
#include "engine/ui/Layout.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The layout roles of one object's components, found once per rebuild: the
// groups ask for every child's sizes several times per axis.
struct Roles {
    // Two views of the same object: the Component tells whether it is in use, the other pointer is
    // the one called.
    std::vector<std::pair<Component*, LayoutInput*>> inputs;
    std::vector<std::pair<Component*, LayoutController*>> controllers;
};
using RoleCache = std::unordered_map<const GameObject*, Roles>;
// Points at the cache on the stack of the running rebuild; null outside one.
RoleCache* g_roles = nullptr;

Roles FindRoles(const GameObject* go)
{
    Roles r;
    for (const auto& c : go->components()) {
        if (auto* in = dynamic_cast<LayoutInput*>(c.get())) r.inputs.emplace_back(c.get(), in);
        if (auto* lc = dynamic_cast<LayoutController*>(c.get())) r.controllers.emplace_back(c.get(), lc);
    }
    return r;
}

// The result lives in the cache or in scratch, so the caller must keep scratch alive while using
// it.
const Roles& RolesOf(const GameObject* go, Roles& scratch)
{
    if (g_roles) {
        auto it = g_roles->find(go);
        if (it == g_roles->end()) it = g_roles->emplace(go, FindRoles(go)).first;
        return it->second;
    }
    scratch = FindRoles(go);
    return scratch;
}

// Asked at each use instead of being cached with the roles, since a component may be disabled
// during a rebuild.
bool Usable(const Component* c) { return c->enabled() && !c->IsDestroyRequested(); }

// The highest priority with an opinion wins, and the larger value among equals. Preferred widths
// of 120 and 150 at priority 0 give 150; an 80 at priority 1 beats both, while a -1 there is
// skipped and leaves 150.
float Property(const RectTransform* rect, float (LayoutInput::*getter)() const, float fallback)
{
    if (!rect || !rect->gameObject()) return fallback;
    float value = fallback;
    int priority = -1000000;
    Roles scratch;
    for (const auto& [c, in] : RolesOf(rect->gameObject(), scratch).inputs) {
        if (!Usable(c)) continue;
        float v = (in->*getter)();
        if (v < 0) continue;
        int p = in->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

void Collect(GameObject* go, std::vector<GameObject*>& out)
{
    // An inactive object drops its whole subtree. Parents are listed before their children, an
    // order the rebuild depends on in both directions.
    if (!go->activeSelf()) return;
    out.push_back(go);
    for (const auto& ch : go->children()) Collect(ch.get(), out);
}


} // namespace

namespace LayoutUtility {

bool IgnoresLayout(const RectTransform* rect)
{
    // A rectangle that is missing or has no object counts as ignored, so groups can skip it
    // without a test of their own.
    if (!rect || !rect->gameObject()) return true;
    Roles scratch;
    for (const auto& [c, in] : RolesOf(rect->gameObject(), scratch).inputs)
        if (c->enabled() && in->ignoresLayout()) return true;
    return false;
}

float GetMinSize(const RectTransform* rect, int axis)
{
    return Property(rect, axis == 0 ? &LayoutInput::minWidth : &LayoutInput::minHeight, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis)
{
    float pref = Property(rect, axis == 0 ? &LayoutInput::preferredWidth : &LayoutInput::preferredHeight, 0);
    // Preferred is raised to the minimum: a minimum of 50 with a preferred 30 gives 50.
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform* rect, int axis)
{
    return Property(rect, axis == 0 ? &LayoutInput::flexibleWidth : &LayoutInput::flexibleHeight, 0);
}

} // namespace LayoutUtility

namespace LayoutRebuilder {

void ForceRebuildLayoutImmediate(RectTransform* root)
{
    if (!root || !root->gameObject()) return;
    UiSystem::LayoutScope scope;  // changes made here do not ask for another rebuild
    std::vector<GameObject*> nodes;
    Collect(root->gameObject(), nodes);
    RoleCache cache;
    // A rebuild started inside another uses its own cache, and the outer one is put back at the
    // end.
    RoleCache* outer = g_roles;
    g_roles = &cache;
    std::vector<const Roles*> roles;
    roles.reserve(nodes.size());
    // unordered_map does not move its elements when it grows, so these pointers survive later
    // additions by RolesOf.
    for (GameObject* go : nodes) roles.push_back(&cache.emplace(go, FindRoles(go)).first->second);
    // Widths are fully applied before any height is gathered, as wrapped text needs its width to
    // know its height.
    for (int axis = 0; axis < 2; ++axis) {
        // Inputs bottom-up: children before their parents.
        for (size_t i = nodes.size(); i-- > 0;)
            for (const auto& [c, in] : roles[i]->inputs) {
                if (!Usable(c)) continue;
                if (axis == 0)
                    in->CalculateLayoutInputHorizontal();
                else
                    in->CalculateLayoutInputVertical();
            }
        // Controllers top-down; one that sizes its own rectangle goes first.
        for (size_t i = 0; i < nodes.size(); ++i)
            for (int pass = 0; pass < 2; ++pass)
                for (const auto& [c, lc] : roles[i]->controllers) {
                    // Pass 0 takes the controllers that size their own rectangle, pass 1 the
                    // others, which then read the settled size.
                    if (!Usable(c) || lc->controlsOwnSize() != (pass == 0)) continue;
                    if (axis == 0)
                        lc->SetLayoutHorizontal();
                    else
                        lc->SetLayoutVertical();
                }
    }
    g_roles = outer;
}

} // namespace LayoutRebuilder

} // namespace engine
