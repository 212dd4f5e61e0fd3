/*
 * Double-buffers pointer events: pushed events wait in a queue until the start-of-frame call makes
 * them current and derives the button flags and position from them.
 */
#include "engine/core/Input.h"

namespace engine {

std::vector<PointerEvent> Input::queued_;
std::vector<PointerEvent> Input::current_;
bool Input::downThisFrame_ = false;
bool Input::upThisFrame_ = false;
bool Input::held_ = false;
Vector2 Input::position_;

void Input::Push(PointerEvent e) { queued_.push_back(e); }

void Input::NewFrame()
{
    // Clearing before the swap leaves the queue empty, so no event is delivered twice.
    current_.clear();
    current_.swap(queued_);
    downThisFrame_ = upThisFrame_ = false;
    for (const auto& e : current_) {
        position_ = e.position;
        if (e.phase == PointerPhase::Down) {
            downThisFrame_ = true;
            held_ = true;
        } else if (e.phase == PointerPhase::Up) {
            // A press and release in one batch sets both frame flags yet leaves held_ false.
            upThisFrame_ = true;
            held_ = false;
        }
    }
}

std::vector<PointerEvent>& Input::Events() { return current_; }

void Input::Reset()
{
    queued_.clear();
    current_.clear();
    downThisFrame_ = upThisFrame_ = held_ = false;
    position_ = {};
}

} // namespace engine
