#pragma once
// What the garage visit asks of the garage screen's hub: an action on its
// pause button and one on the pause panel's resume button.

#include <functional>

class GaragePauseControls {
public:
    virtual ~GaragePauseControls() = default;
    virtual void ButtonPausePressed(std::function<void()> myAction) = 0;
    virtual void ButtonResumePressed(std::function<void()> myAction) = 0;
};
