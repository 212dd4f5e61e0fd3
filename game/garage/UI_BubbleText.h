#pragma once
// A speech bubble: pops in with a text, stays for a while and shrinks away.
// A new text stops the one before where it stands and grows from the size
// the bubble has, never shrinking first.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PhrasesSO;

class UI_BubbleText : public engine::Component {
public:
    engine::Ref<engine::RectTransform> BubbleTextParent;  // none: the bubble's own rect
    engine::Ref<engine::Text> BubbleText;
    engine::AnimationCurve PopAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<engine::ContentSizeFitter> contentsFitter;
    float hideTime = 1.0f;
    float inTime = 1.0f;
    bool ShowNext = false;
    std::vector<std::string> TestText = {"the auction start in 5 soconds", "Am I Hear?", "3"};
    std::vector<std::string> TestTextCopy;
    // The opening talk's phrases; the scene hands the garage's set over.
    std::shared_ptr<PhrasesSO> AuctioneerPreBiddingPhrases;

    void OnEnable() override;
    void Update() override;

    void CustomTalk(std::string Speak, float HideTime, float waitTime);
    engine::Routine CustomTalkRoutine(std::string Speak, float HideTime);
    void TellNextPhrase(std::shared_ptr<PhrasesSO> PhraseGroup, float HideTime);
    engine::Routine FillText(std::string newText, float HideTime, float waitTime);
    engine::RoutineHandle PlayAuctioneerInitialTalk();
    void ForceFinishAuctioneerInitialTalk();
    engine::Routine FinishTalk();
    engine::Routine AuctioneerInitialTalk();
    void Initialize();
    std::string GiveMeRandomPhrase();
    void TestRoutine();

    // What the bubble shows now ("" while hidden), the last text it was given
    // and how many it was given.
    const std::string& Shown() const { return shown_; }
    const std::string& LastText() const { return last_; }
    int TextCount() const { return count_; }
    engine::RectTransform* Bubble() const;

private:
    engine::RoutineHandle myTextRoutine;
    engine::RoutineHandle AuctioneerInitialTalkRoutine;
    std::string shown_, last_;
    int count_ = 0;
    void SetShown(const std::string& text);
    void Restart(engine::Routine routine);
};
