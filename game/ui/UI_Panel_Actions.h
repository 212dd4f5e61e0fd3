#pragma once
// Four optional callbacks around a panel's life: before open, after open,
// before close, after close. A panel may carry its own set; the caller's set
// is merged into it, the panel's callback running first.

#include <functional>
#include <memory>

class UI_Panel_Actions {
public:
    using Action = std::function<void()>;

    Action BeforeOpenAction;
    Action AfterOpenAction;
    Action BeforePlayOutAction;
    Action AfterPlayOutAction;

    UI_Panel_Actions() = default;
    UI_Panel_Actions(Action beforeOpen, Action afterOpen, Action beforePlayOut, Action afterPlayOut);

    // Merges other into this set (this set's callback first); absent other changes nothing.
    void includeActions(const std::shared_ptr<UI_Panel_Actions>& _panelActions);
};
