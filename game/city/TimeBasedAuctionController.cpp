/*
 * Counts down to a saved time stamp and swaps a waiting badge for a ready badge when it is due.
 * Awake hides both badges, loads and checks the stamp, then starts a loop that calls
 * UpdateTimedController about once a second. Waiting and Enabled remember which state was last
 * entered, so a badge animation starts on a change of state and not on every tick. The stamps
 * belong to the manager held by PernamentScene; while that is absent, the countdown simply does
 * not advance.
 */
#include "game/city/TimeBasedAuctionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "game/animation/AnimateTransformExtensions.h"
#include "game/city/SpecialLevelController.h"
#include "game/core/PernamentScene.h"
#include "game/core/TimeStampManager.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

namespace {
TimeStampManager* Stamps()
{
    PernamentScene* hub = PernamentScene::instance;
    return hub ? hub->timeStampManager.get() : nullptr;
}

// A missing badge ends the routine at once, so a caller that awaits two of these in a row still
// reaches the second.
engine::Routine Scale(engine::Ref<engine::Transform> badge, float to, Ease ease)
{
    if (!badge) co_return;
    std::shared_ptr<AnimateVector> scale =
        AnimateTransformExtensions::AnimateLocalScale(badge.get(), 0.25f, engine::Vector3(to, to, to));
    scale->Ease(ease, With::Back);
    co_await scale->Run();
}
} // namespace

engine::TimeSpan TimeBasedAuctionController::RemainingTime(const TimeStampManager& stamps) const
{
    return TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(stamps.GetTimeBasedData(WhatToSave), addMinutes);
}

bool TimeBasedAuctionController::Unreadable(engine::DateTime stamp) const
{
    if (stamp == engine::DateTime::MinValue()) return true;
    const engine::DateTime latest = TimedAuctionSettings.CreateNextEventDateTime(engine::Clock::Now(), engine::TimeSpan::Zero());
    // A stamp equal to the latest possible time passes. If the schedule's next time from now is
    // Tuesday 00:00, a stamp for Tuesday 00:00 is kept and one for Wednesday 00:00 is not. A stamp
    // in the past also passes: it means the auction is due.
    return (stamp - latest).Ticks() > 0;
}

void TimeBasedAuctionController::Awake()
{
    if (isActiveAlert) isActiveAlert->SetLocalScale(engine::Vector3(0, 0, 0));
    if (isWaitingAlert) isWaitingAlert->SetLocalScale(engine::Vector3(0, 0, 0));
    // The button stays dead until the first tick of UpdateTimedController switches it on.
    if (TimedAuctionController && TimedAuctionController->myButton) TimedAuctionController->myButton->SetInteractable(false);
    InitializeTimestamp();
    StartRoutine(UpdateTimestampRoutine());
}

void TimeBasedAuctionController::InitializeTimestamp()
{
    TimeStampManager* stamps = Stamps();
    if (!stamps) return;
    // Loading comes first, because the check below reads the stamp back from the manager.
    stamps->LoadLastTimestamp(TimedAuctionSettings, WhatToSave, SaveLoadThis::TimeStampData);
    RenewIfUnreadable(*stamps);
}

void TimeBasedAuctionController::RenewIfUnreadable(TimeStampManager& stamps)
{
    const engine::DateTime stamp = stamps.GetTimeBasedData(WhatToSave);
    if (!Unreadable(stamp)) return;
    const char* name = WhatToSave == AllTimeStampTypes::NextWeeklyTimestamp ? "NextWeeklyTimestamp" : "NextDaylyTimestamp";
    if (stamp == engine::DateTime::MinValue())
        engine::Log::Info(engine::Log::Str("Timed auction: ", name, " is unset; the schedule's next time is stored"));
    else
        engine::Log::Warning(engine::Log::Str("Timed auction: ", name, " lies at ", stamp.ToIsoString(),
                                              ", later than its schedule can set from now (the clock went back); renewed"));
    stamps.CreateNextTimeEvent(TimedAuctionSettings, WhatToSave);
}

engine::Routine TimeBasedAuctionController::UpdateTimestampRoutine()
{
    engine::Ref<TimeBasedAuctionController> self(this);
    // The loop ends once the component is destroyed or its object is inactive; self is tested
    // again after each wait.
    while (self && self->gameObject()->activeInHierarchy()) {
        self->UpdateTimedController(self->WhatToSave);
        co_await engine::RealSeconds(1.0f);
    }
}

void TimeBasedAuctionController::UpdateTimedController(AllTimeStampTypes stampType)
{
    SpecialLevelController* button = TimedAuctionController.get();
    // Done before the test of Enabled, so the button of a ready auction is switched on too.
    if (button && button->myButton && !button->myButton->interactable()) button->myButton->SetInteractable(true);
    if (Enabled) return;
    TimeStampManager* stamps = Stamps();
    if (!stamps) return;
    // Repeated on each tick while waiting, so a clock set back during play is noticed as well as
    // one changed between runs.
    RenewIfUnreadable(*stamps);
    const engine::TimeSpan remaining =
        TimeBasedRepeatableSettings::GetRemainingTimeFromNowToEvent(stamps->GetTimeBasedData(stampType), addMinutes);
    // With a stamp of 12:00 and addMinutes at 10, the auction is ready from 11:50. Clearing
    // Waiting lets a later countdown bring its badge in again.
    if (remaining.TotalSeconds() <= 0) {
        Waiting = false;
        Enabled = true;
        StartRoutine(RunWaitingGreenlightAnim());
        return;
    }
    if (isWaitingAlertText_L) isWaitingAlertText_L->Initialize(TimeBasedRepeatableSettings::UpdateTimedValuesShort2Digits(remaining));
    // The text changes on every waiting tick, the badge is animated just on the first.
    if (!Waiting) {
        Waiting = true;
        StartRoutine(RunWaitingAnim());
    }
}

engine::Routine TimeBasedAuctionController::RunWaitingAnim()
{
    engine::Ref<TimeBasedAuctionController> self(this);
    // The old badge is gone before the new one grows, so the two do not overlap; the swap takes
    // two steps of a quarter second.
    co_await Scale(isActiveAlert, 0.0f, Ease::In);
    if (!self) co_return;
    co_await Scale(self->isWaitingAlert, 1.0f, Ease::Out);
}

engine::Routine TimeBasedAuctionController::RunWaitingGreenlightAnim()
{
    engine::Ref<TimeBasedAuctionController> self(this);
    co_await Scale(isWaitingAlert, 0.0f, Ease::In);
    if (!self) co_return;
    co_await Scale(self->isActiveAlert, 1.0f, Ease::Out);
}
