/*
 * Turns pointer events in screen pixels into calls on components. OnInput hands each event to
 * PointerDown, PointerMove or PointerUp; a down ray casts, moves the focus and stores its press
 * and drag targets in pointer_, and later moves and the up work from those until the release
 * clears them. Targets are found by climbing from the hit object to the nearest one with a live
 * handler, whose components Send then calls. Typed text and keys skip the ray cast and go to the
 * selected object.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Inverts the plane-to-pixel mapping of a rectangle (a homography, so it also
// holds for rectangles seen through a perspective camera).
bool PixelToLocal(const Matrix4x4& m, Vector2 pixel, Vector2* local)
{
    // The third column is left out because points of the rectangle have local z = 0.
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 3);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 3);
    const float g = m.at(3, 0), h = m.at(3, 1), i = m.at(3, 3);
    // Solve [a b c; d e f; g h i] [x y 1]^T ~ [px py 1]^T.
    const float px = pixel.x, py = pixel.y;
    // Multiplying px = (ax + by + c) / (gx + hy + i) out gives (a - px g)x + (b - px h)y = px i -
    // c, and the same for py; the two equations are then solved by Cramer's rule. With a = 2, b =
    // g = h = 0, c = 10, i = 1 and px = 30, 2x = 20 and x = 10.
    const float r00 = a - px * g, r01 = b - px * h, r02 = px * i - c;
    const float r10 = d - py * g, r11 = e - py * h, r12 = py * i - f;
    const float det = r00 * r11 - r01 * r10;
    // No single local point matches the pixel, as with a rectangle seen edge-on or scaled to
    // nothing.
    if (std::fabs(det) < 1e-12f) return false;
    local->x = (r02 * r11 - r01 * r12) / det;
    local->y = (r00 * r12 - r02 * r10) / det;
    return true;
}

// Counts only enabled components not yet marked for destruction, on an active object; Send applies
// the same tests, so a target found this way has something to call.
template <typename H>
bool Has(GameObject* go)
{
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (c->enabled() && !c->IsDestroyRequested() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

bool Handles(GameObject* go, PointerEventKind kind)
{
    switch (kind) {
    case PointerEventKind::Down: return Has<PointerDownHandler>(go);
    case PointerEventKind::Up: return Has<PointerUpHandler>(go);
    case PointerEventKind::Click: return Has<PointerClickHandler>(go);
    case PointerEventKind::BeginDrag: return Has<BeginDragHandler>(go);
    case PointerEventKind::Drag: return Has<DragHandler>(go);
    case PointerEventKind::EndDrag: return Has<EndDragHandler>(go);
    }
    return false;
}

} // namespace

EventSystem& EventSystem::Get()
{
    static EventSystem system;
    return system;
}

void EventSystem::Reset()
{
    // Forgets a held press without sending its up or end of drag, and clears the selection without
    // OnDeselect.
    pointer_ = {};
    held_ = false;
    selected_.reset();
    lastClicked_.reset();
}

void EventSystem::OnInput()
{
    for (PointerEvent& e : Input::Events()) {
        bool used = false;
        switch (e.phase) {
        case PointerPhase::Down: used = PointerDown(e.position); break;
        case PointerPhase::Move: used = PointerMove(e.position); break;
        case PointerPhase::Up: used = PointerUp(e.position); break;
        }
        // The flag is only ever raised here, so a mark set earlier on the event stays.
        if (used) e.usedByUi = true;
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint)
{
    UiSystem& ui = UiSystem::Get();
    // Brings the layout up to date first, so the hits are tested against current rectangles.
    ui.UpdateLayout();
    std::vector<RaycastResult> hits;
    const int w = Screen::width(), h = Screen::height();
    // Screen points count y from the bottom, the drawing pixels from the top: on a screen 1920
    // high, y = 100 becomes 1820.
    const Vector2 pixel{screenPoint.x, static_cast<float>(h) - screenPoint.y};
    int index = 0;
    for (Canvas* canvas : ui.CanvasesInDrawOrder()) {
        ui.VisitGraphics(canvas, w, h, [&](const GraphicVisit& v) {
            // Numbered before any test, so drawIndex is the place among all visited graphics, not
            // among the hits.
            const int myIndex = index++;
            Graphic* g = v.graphic;
            if (!g->raycastTarget || !v.blocksRaycasts || !v.clip.Contains(pixel.x, pixel.y)) return;
            RectTransform* rt = g->rectTransform();
            if (!rt) return;
            Vector2 local;
            // The point is tested in the graphic's local space, so turned and scaled rectangles
            // are hit by their true shape and not by their bounding box.
            if (!PixelToLocal(*v.worldToPixel * rt->localToWorldMatrix(), pixel, &local)) return;
            Rect r = rt->rect();
            if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return;
            if (!g->IsRaycastLocationValid(local)) return;
            hits.push_back({Ref<GameObject>(g->gameObject()), Ref<Graphic>(g), Ref<Canvas>(v.canvas), screenPoint,
                            myIndex});
        });
    }
    // Graphics were visited in draw order, the last drawn on top; callers rely on the front being
    // the top-most.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverUi(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

bool EventSystem::Send(GameObject* target, PointerEventKind kind, PointerEventData& data)
{
    if (!target || !target->activeInHierarchy()) return false;
    // Works on a copy of the component list, as a handler may add or destroy components while it
    // runs. Each Ref is looked up again just before its call, so one destroyed by an earlier
    // handler is skipped.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->components()) comps.emplace_back(c.get());
    bool handled = false;
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !c->enabled() || c->IsDestroyRequested()) continue;
        switch (kind) {
        case PointerEventKind::Down:
            if (auto* h = dynamic_cast<PointerDownHandler*>(c)) h->OnPointerDown(data), handled = true;
            break;
        case PointerEventKind::Up:
            if (auto* h = dynamic_cast<PointerUpHandler*>(c)) h->OnPointerUp(data), handled = true;
            break;
        case PointerEventKind::Click:
            if (auto* h = dynamic_cast<PointerClickHandler*>(c)) h->OnPointerClick(data), handled = true;
            break;
        case PointerEventKind::BeginDrag:
            if (auto* h = dynamic_cast<BeginDragHandler*>(c)) h->OnBeginDrag(data), handled = true;
            break;
        case PointerEventKind::Drag:
            if (auto* h = dynamic_cast<DragHandler*>(c)) h->OnDrag(data), handled = true;
            break;
        case PointerEventKind::EndDrag:
            if (auto* h = dynamic_cast<EndDragHandler*>(c)) h->OnEndDrag(data), handled = true;
            break;
        }
    }
    return handled;
}

GameObject* EventSystem::FindHandlerUpwards(GameObject* start, PointerEventKind kind)
{
    for (GameObject* g = start; g; g = g->parent())
        if (Handles(g, kind)) return g;
    return nullptr;
}

GameObject* EventSystem::SendUpwards(GameObject* start, PointerEventKind kind, PointerEventData& data)
{
    GameObject* target = FindHandlerUpwards(start, kind);
    if (target) Send(target, kind, data);
    return target;
}

void EventSystem::SetSelected(GameObject* go)
{
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before the callbacks, so currentSelected already gives the new object inside
    // OnDeselect and OnSelect.
    selected_ = Ref<GameObject>(go);
    if (old)
        for (const auto& c : old->components())
            if (auto* s = dynamic_cast<SelectHandler*>(c.get())) s->OnDeselect();
    if (go)
        for (const auto& c : go->components())
            if (auto* s = dynamic_cast<SelectHandler*>(c.get())) s->OnSelect();
}

bool EventSystem::PointerDown(Vector2 p)
{
    if (held_) PointerUp(pointer_.position);  // a lost up: finish the old press first
    auto hits = RaycastAll(p);
    // Starts a fresh record, so the drag state, targets and click count of the last press do not
    // carry over.
    pointer_ = {};
    pointer_.position = p;
    pointer_.pressPosition = p;
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
    if (!hits.empty()) {
        pointer_.pointerCurrentRaycast = hits.front();
        pointer_.pointerPressRaycast = hits.front();
    }
    held_ = true;
    pointer_.eligibleForClick = true;
    pointer_.rawPointerPress = Ref<GameObject>(hit);

    // Focus follows the press: the nearest selectable-for-typing object, or none.
    GameObject* selectable = nullptr;
    for (GameObject* g = hit; g && !selectable; g = g->parent())
        if (Has<SelectHandler>(g)) selectable = g;
    // A press on empty space or on something without a SelectHandler ends up with null here and
    // takes the focus away.
    SetSelected(selectable);

    // The nearest down handler becomes the press target; if nobody handles the down, the nearest
    // click handler does, so an object that only handles clicks can still be clicked.
    GameObject* press = SendUpwards(hit, PointerEventKind::Down, pointer_);
    if (!press) press = FindHandlerUpwards(hit, PointerEventKind::Click);
    pointer_.pointerPress = Ref<GameObject>(press);
    // Looked up separately from the press, so a button inside a scroll view can take the press
    // while the view stands ready for the drag.
    pointer_.pointerDrag = Ref<GameObject>(FindHandlerUpwards(hit, PointerEventKind::Drag));
    return hit != nullptr;
}

bool EventSystem::PointerMove(Vector2 p)
{
    // With no press running, a move sends nothing; it only reports whether it is over the UI.
    if (!held_) return IsPointerOverUi(p);
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    GameObject* drag = pointer_.pointerDrag.get();
    // Compares squared lengths, measured from the press point and not the last move: with a
    // threshold of 10, an offset of (6, 8) gives 100 and starts the drag.
    if (drag && !pointer_.dragging &&
        (p - pointer_.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold) {
        // Sent before the flag is set, so OnBeginDrag sees dragging still false. The same move
        // goes on to send the first Drag below.
        Send(drag, PointerEventKind::BeginDrag, pointer_);
        pointer_.dragging = true;
        // Dragging something else (a scroll view under a button) cancels the press.
        if (GameObject* press = pointer_.pointerPress.get(); press && press != drag) {
            // The press gets its up early, and resetting pointerPress keeps PointerUp from sending
            // a second one. An object that is both press and drag target skips this and may still
            // be clicked on release.
            Send(press, PointerEventKind::Up, pointer_);
            pointer_.eligibleForClick = false;
            pointer_.pointerPress.reset();
        }
    }
    // Read again from the Ref, since OnBeginDrag may have destroyed the target.
    if (pointer_.dragging && pointer_.pointerDrag) Send(pointer_.pointerDrag.get(), PointerEventKind::Drag, pointer_);
    return pointer_.rawPointerPress || pointer_.pointerDrag;
}

bool EventSystem::PointerUp(Vector2 p)
{
    if (!held_) return IsPointerOverUi(p);
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    auto hits = RaycastAll(p);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.get();
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // Worked out before the handlers run and the targets are cleared. A press that began on the UI
    // still counts as the UI's when released over empty space.
    const bool used = pointer_.rawPointerPress || hit;

    GameObject* press = pointer_.pointerPress.get();
    if (press) Send(press, PointerEventKind::Up, pointer_);
    GameObject* clickHandler = FindHandlerUpwards(hit, PointerEventKind::Click);
    // Cleared on each release, so TapScreen returns null when this one clicks nothing.
    lastClicked_.reset();
    // The release must lead to the same object as the press: pressing one button and letting go
    // over another clicks neither.
    if (press && press == clickHandler && pointer_.eligibleForClick) {
        // Each down resets pointer_, so this goes from 0 to 1 and does not add up over quick taps.
        ++pointer_.clickCount;
        Send(press, PointerEventKind::Click, pointer_);
        lastClicked_ = Ref<GameObject>(press);
    }
    // The end of a drag comes after the up and any click, while pointerDrag is still set.
    if (pointer_.dragging && pointer_.pointerDrag) Send(pointer_.pointerDrag.get(), PointerEventKind::EndDrag, pointer_);
    pointer_.dragging = false;
    pointer_.pointerPress.reset();
    pointer_.pointerDrag.reset();
    pointer_.rawPointerPress.reset();
    held_ = false;
    return used;
}

GameObject* EventSystem::TapScreen(float x, float y)
{
    // Both land on the same point with no move between, so a tap never starts a drag.
    PointerDown({x, y});
    PointerUp({x, y});
    return lastClicked_.get();
}

bool EventSystem::CentreOnScreen(GameObject* target, Vector2* screen)
{
    if (!target) return false;
    UiSystem::Get().UpdateLayout();
    auto* rt = dynamic_cast<RectTransform*>(target->transform());
    if (!rt) return false;
    auto c = rt->worldCorners();
    // These are opposite corners; sharing an x or a y is taken as having no area.
    if (c[0].x == c[2].x || c[0].y == c[2].y) return false;  // scaled to nothing
    Vector3 centre = (c[0] + c[2]) * 0.5f;
    Canvas* canvas = target->GetComponentInParent<Canvas>();
    *screen = {centre.x, centre.y};
    // Without a canvas above it, the object's world centre is returned as it stands.
    if (canvas) {
        Matrix4x4 toPixel;
        if (!UiSystem::Get().WorldToPixel(canvas, Screen::width(), Screen::height(), &toPixel)) return false;
        Vector3 px = toPixel.MultiplyPoint(centre);
        *screen = {px.x, static_cast<float>(Screen::height()) - px.y};
    }
    return true;
}

GameObject* EventSystem::TapObject(GameObject* target)
{
    Vector2 screen;
    // Returns before any event is sent, so the current press and selection stay untouched.
    if (!CentreOnScreen(target, &screen)) return nullptr;
    return TapScreen(screen.x, screen.y);
}

bool EventSystem::CanTap(GameObject* target)
{
    Vector2 screen;
    if (!target || !target->activeInHierarchy() || !CentreOnScreen(target, &screen)) return false;
    // The far edges lie outside: on a screen 1080 wide, x = 1079 passes and 1080 does not.
    if (screen.x < 0 || screen.y < 0 || screen.x >= Screen::width() || screen.y >= Screen::height()) return false;
    auto hits = RaycastAll(screen);
    if (hits.empty()) return false;
    GameObject* handler = FindHandlerUpwards(hits.front().gameObject.get(), PointerEventKind::Click);
    if (!handler) return false;
    // A forwarder on top hands the tap to its target when that lies under the point too.
    for (const auto& c : handler->components()) {
        // Only the first enabled forwarder with a target counts. If that target is not among the
        // hits, the forwarder's own object stays the handler and is judged below.
        auto* forwarder = dynamic_cast<PointerForwarder*>(c.get());
        GameObject* through = forwarder && c->enabled() ? forwarder->forwardTarget() : nullptr;
        if (!through) continue;
        for (const RaycastResult& hit : hits)
            if (hit.gameObject.get() == through) {
                handler = FindHandlerUpwards(through, PointerEventKind::Click);
                break;
            }
        break;
    }
    if (!handler) return false;
    if (auto* control = handler->GetComponent<Selectable>(); control && !control->IsInteractable()) return false;
    // The link may run either way: the target can be a label within the button that gets the
    // click, or a panel with that button at its centre.
    return handler->transform()->IsChildOf(target->transform()) || target->transform()->IsChildOf(handler->transform());
}

bool EventSystem::TypeText(const std::string& utf8)
{
    // Each enabled text handler on the selected object gets the whole string, not just the first.
    bool taken = false;
    if (GameObject* go = selected_.get())
        for (const auto& c : go->components())
            if (auto* h = dynamic_cast<TextInputHandler*>(c.get()); h && c->enabled()) {
                h->OnTextInput(utf8);
                taken = true;
            }
    return taken;
}

bool EventSystem::WantsTextInput() const
{
    GameObject* go = selected_.get();
    // Unlike TypeText, this also requires the selected object to be active in the hierarchy.
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (dynamic_cast<TextInputHandler*>(c.get()) && c->enabled()) return true;
    return false;
}

void EventSystem::PressKey(UiKey key)
{
    // The key is dropped silently when nothing is selected or no enabled component takes text.
    if (GameObject* go = selected_.get())
        for (const auto& c : go->components())
            if (auto* h = dynamic_cast<TextInputHandler*>(c.get()); h && c->enabled()) h->OnKey(key);
}

} // namespace engine
