#pragma once
// Base of every tutorial step (fade, focus, focus-click, text bubble): a step
// shows itself in Run, marks itself finished (often from a tap listener) and
// is taken off the screen in Finish.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/core/services/TutorialService.h"

enum class TutorialPlaylistType : int {
    NONE = 0,
    Fade = 1,
    Focus = 2,
    TextBubble = 3,
    FocusClick = 4,
};

class TutorialAbstact : public engine::Component {
public:
    bool Finished = false;

    virtual TutorialPlaylistType PlaylistType() const = 0;
    virtual engine::Routine Run() = 0;
    virtual engine::Routine Finish() = 0;
    virtual void FillCustomData(TutorialCustomDataWhatToFill DataType, const TutorialCustomDataValue& CustomData) = 0;

    // Runs the step to its end: Run, then a frame at a time until it is finished, then Finish.
    // There is no time limit: a step that waits for a tap finishes from its listener.
    engine::Routine RunTutorial();
    void FinishPartTutorial() { Finished = true; }

    // Binds FinishPartTutorial to a tap on the game's button. The listener is taken off the
    // button again when the step ends, whether by that tap or otherwise (a skip, the
    // step's object going away), so the button never finishes a later run of the step.
    void FinishOnTap(engine::Button* button);
    void OnDestroy() override { UnbindTapListeners(); }

    // The value a kind carries, or null with a log line when the calling code handed
    // data of another type (a text where a button is expected): such data is ignored.
    template <typename T>
    const T* DataAs(TutorialCustomDataWhatToFill kind, const TutorialCustomDataValue& data) const
    {
        if (const T* value = std::get_if<T>(&data)) return value;
        WrongData(kind);
        return nullptr;
    }

private:
    void WrongData(TutorialCustomDataWhatToFill kind) const;
    void UnbindTapListeners();
    std::vector<std::pair<engine::Ref<engine::Button>, engine::ListenerId>> tapListeners_;
};
