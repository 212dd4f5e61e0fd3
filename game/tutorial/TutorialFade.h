#pragma once
// Dims the screen: a new overlay faded in, or the current one faded out and,
// at a final alpha of exactly 0, removed.

#include "game/tutorial/TutorialAbstact.h"

enum class TutorialFadeState : int { FadeIn = 0, FadeOut = 1 };

class TutorialFade : public TutorialAbstact {
public:
    TutorialFadeState FadeState = TutorialFadeState::FadeIn;
    float fadeInAlpha = 0.5f;
    float fadeOutAlpha = 0.0f;

    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::Fade; }
    engine::Routine Run() override;
    engine::Routine Finish() override;
    void FillCustomData(TutorialCustomDataWhatToFill, const TutorialCustomDataValue&) override {}
};
