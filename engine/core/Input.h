#pragma once
// Pointer input for this frame. Backends (window or headless script) push
// events; the UI event system handles them first and marks the ones it used,
// so world ray casts only see taps that no UI took.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;       // screen pixels, origin at the bottom left
    bool usedByUi = false;  // set by the UI event system
};

class Input {
public:
    // Backends: queue an event for the next frame.
    static void Push(PointerEvent e);
    // Engine: move queued events into the current frame (start of frame).
    static void NewFrame();
    // This frame's events, in order.
    static std::vector<PointerEvent>& Events();

    static bool GetMouseButtonDown() { return downThisFrame_; }
    static bool GetMouseButtonUp() { return upThisFrame_; }
    static bool GetMouseButton() { return held_; }
    static Vector2 mousePosition() { return position_; }
    static void Reset();

private:
    static std::vector<PointerEvent> queued_;
    static std::vector<PointerEvent> current_;
    static bool downThisFrame_, upThisFrame_, held_;
    static Vector2 position_;
};

} // namespace engine
