#pragma once
// Inputs handed to panels. Each panel that needs data has its own subclass
// and casts the input to it in Initialize.

#include <functional>
#include <utility>

class PanelDataClass {
public:
    virtual ~PanelDataClass() = default;

protected:
    PanelDataClass() = default;
};

// A callback the receiving panel runs from its progress button.
class PanelProgressButtonActionDataClass : public PanelDataClass {
public:
    std::function<void()> panelProgressAction;

    explicit PanelProgressButtonActionDataClass(std::function<void()> _panelProgressAction)
        : panelProgressAction(std::move(_panelProgressAction))
    {
    }
};
