#pragma once
// A speech bubble: shows a text for a while, then goes. This is the plain
// form the auction drives; the pop-in and shrink come with the bidding screen.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class UI_BubbleText : public engine::Component {
public:
    engine::Ref<engine::Text> BubbleText;  // optional label
    float inTime = 1.0f;                   // pop-in and shrink each take this long

    // Replaces the running text at once; the caller does not wait.
    void CustomTalk(std::string Speak, float HideTime, float waitTime);
    // Replaces the running text and waits until it has gone again.
    engine::Routine CustomTalkRoutine(std::string Speak, float HideTime);
    engine::Routine FillText(std::string newText, float HideTime, float waitTime);

    // What the bubble shows now ("" while hidden), and every text it was given.
    const std::string& Shown() const { return shown_; }
    const std::string& LastText() const { return last_; }
    int TextCount() const { return count_; }

private:
    engine::RoutineHandle myTextRoutine;
    std::string shown_, last_;
    int count_ = 0;
    void SetShown(const std::string& text);
};
