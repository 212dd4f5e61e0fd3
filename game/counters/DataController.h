#pragma once
// Base of every on-screen counter: connects to its manager while enabled,
// writes the number into its label and counts it up on a change.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/DataManagersTypes.h"

class AnimUiPanelOpenable;

class DataController : public engine::Component {
public:
    engine::Ref<engine::Text> TextMeshProField;
    engine::Ref<AnimUiPanelOpenable> PanelAnim;
    bool connected = false;

    virtual DataManagersTypes ConnectTo() const = 0;
    void OnEnable() override;
    void OnDisable() override;
    virtual std::string GetString(int oldValue, int newValue, int MaxValue);
    virtual void SetText(int oldValue, int newValue, int MaxValue);
    // Ends when the count-up ends; the display may go meanwhile (a scene change).
    virtual engine::Routine AnimateText(int oldValue, int newValue, int MaxValue, bool playSound);
    void PlaySound(int oldValue, int newValue);

    // The label's text, "" without a label.
    std::string shownText() const;

private:
    static engine::Routine RetryConnect(engine::Ref<DataController> self);
    static engine::Routine CountUp(engine::Ref<DataController> self, int oldValue, int newValue, int MaxValue,
                                   bool playSound);
    static engine::Routine PlaySoundRoutine(int sound, float wait);
};
