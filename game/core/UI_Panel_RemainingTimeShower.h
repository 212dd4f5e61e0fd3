#pragma once
// One countdown label bound to a saved stamp. It connects itself to the
// manager that owns the stamp when enabled; that manager writes its text once
// per second through the three Update operations.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "game/core/AllTimeStampTypes.h"

class UI_Panel_RemainingTimeShower : public engine::Component {
public:
    AllTimeStampTypes ConnectionType = AllTimeStampTypes::LastEnergyTimestamp;
    engine::Ref<engine::Text> timeShowerText;
    engine::Ref<engine::Component> layoutGroup;  // a scene reference the shower does not use
    bool AutoConnect = true;
    bool VirtualShover = false;  // connected as the pawn shop's extra countdown

    void ConnectTimeShower();
    void ConnectVirtualShower();

    // Long text with unit words, short text, two-place text. A shower being
    // destroyed, or whose label is gone, is left alone.
    void UpdateTimeBasedText(engine::TimeSpan span);
    void UpdateTimeBasedTextShort(engine::TimeSpan span);
    void UpdateTimeBasedTextShort2Places(engine::TimeSpan span);
    // The long text of the time left until a saved stamp; zero once it has passed or while unset.
    void ShowTimeLeftTo(engine::DateTime stamp);

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ConnectNextFrame();
    void Write(const std::string& text);
};
