#pragma once
// Pointer events for the UI. Each frame it takes the backend's pointer events
// from Input, ray casts them against the canvases and sends down, up, click
// and drag to the objects hit (or their nearest ancestor that handles the
// event); events that hit the UI are marked so world ray casts ignore them.
// TapScreen and TapObject drive the same path without a backend.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition;
    int drawIndex = -1;  // position in the draw order of all canvases
};

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 pressPosition;
    Vector2 delta;          // since the last event
    Ref<GameObject> pointerPress;     // receiver of the down (or the click handler)
    Ref<GameObject> rawPointerPress;  // what was hit on down
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// An object that passes the taps it gets on to another one lying beneath it (a hole
// in a dimmed overlay over the one control the player may use). Tap checks follow it.
class PointerForwarder {
public:
    virtual ~PointerForwarder() = default;
    // Where the taps go now; null while it forwards nothing.
    virtual GameObject* forwardTarget() const = 0;
};
// Keyboard focus (text entry): the selected object receives typed text.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};
enum class UiKey { Backspace, Enter, Escape };
class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

class EventSystem : public EngineSystem {
public:
    static EventSystem& Get();

    // Pixels the pointer must move before a drag starts.
    float dragThreshold = 10;

    void OnInput() override;

    // Every UI graphic under the point that takes ray casts, the top-most first
    // (the reverse of draw order).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    bool IsPointerOverUi(Vector2 screenPoint);

    // Sends an event to one object (its enabled components that handle it);
    // true when one did.
    static bool Send(GameObject* target, PointerEventKind kind, PointerEventData& data);
    // Sends to the nearest object from start upwards that handles it; returns it.
    static GameObject* SendUpwards(GameObject* start, PointerEventKind kind, PointerEventData& data);
    static GameObject* FindHandlerUpwards(GameObject* start, PointerEventKind kind);

    // The pointer path. True when the UI took the event.
    bool PointerDown(Vector2 screenPoint);
    bool PointerMove(Vector2 screenPoint);
    bool PointerUp(Vector2 screenPoint);
    bool pointerHeld() const { return held_; }
    const PointerEventData& pointer() const { return pointer_; }

    // A down and an up at the point; returns the object that got the click, if any.
    GameObject* TapScreen(float x, float y);
    // Taps the centre of the object's rectangle on the screen; whatever lies on
    // top there gets it, and a control that refuses input takes no click.
    GameObject* TapObject(GameObject* target);
    // True when a tap at the centre of the object would click it (or the control it
    // is part of): it is active, has a size on the screen, nothing that takes taps lies
    // over it there (or what lies over it forwards the tap to it) and the control takes input.
    bool CanTap(GameObject* target);
    // The centre of the object's rectangle in screen pixels; false for an object
    // without a rectangle or one scaled to nothing.
    static bool CentreOnScreen(GameObject* target, Vector2* screen);

    GameObject* currentSelected() const { return selected_.get(); }
    void SetSelected(GameObject* go);
    // Text typed by the player (backends), a script or a test, sent to the selected object;
    // false when nothing selected takes text.
    bool TypeText(const std::string& utf8);
    void PressKey(UiKey key);
    // True while the selected object takes typed text (a focused text field): the window
    // backend then collects text input, and Escape ends the edit instead of going back.
    bool WantsTextInput() const;

    // Forgets the pointer and the selection (between tests).
    void Reset();

private:
    PointerEventData pointer_;
    bool held_ = false;
    Ref<GameObject> selected_;
    Ref<GameObject> lastClicked_;
};

} // namespace engine
