/*
 * Shows one text at a time by keeping a single running routine, which is stopped before another
 * text starts. Without that stop, the old routine's closing step would blank the newer text
 * halfway through.
 */
#include "game/auction/UI_BubbleText.h"

#include <utility>

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

void UI_BubbleText::SetShown(const std::string& text)
{
    shown_ = text;
    if (BubbleText) BubbleText->SetText(text);
}

// After the optional delay the text stands for twice inTime plus HideTime: with inTime 1 and
// HideTime 2, that is 4 seconds. A text replaced during its delay is not counted and does not
// become the last text.
Routine UI_BubbleText::FillText(std::string newText, float HideTime, float waitTime)
{
    if (waitTime != 0) co_await Seconds(waitTime);
    last_ = newText;
    ++count_;
    SetShown(newText);
    co_await Seconds(inTime + HideTime);
    co_await Seconds(inTime);
    SetShown("");
}

void UI_BubbleText::CustomTalk(std::string Speak, float HideTime, float waitTime)
{
    StopRoutine(myTextRoutine);
    if (!gameObject()->activeInHierarchy()) return;
    myTextRoutine = StartRoutine(FillText(std::move(Speak), HideTime, waitTime));
}

Routine UI_BubbleText::CustomTalkRoutine(std::string Speak, float HideTime)
{
    StopRoutine(myTextRoutine);
    if (!gameObject()->activeInHierarchy()) co_return;
    myTextRoutine = StartRoutine(FillText(std::move(Speak), HideTime, 0));
    // Waits on its own copy of the handle, since a later talk overwrites the member.
    engine::RoutineHandle talk = myTextRoutine;
    co_await talk;
}
