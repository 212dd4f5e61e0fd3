#pragma once
// The floating-text templates of the garage carry one of these: the world
// text of the hints and the canvas text of the item stages. FloatAway makes
// a floating text or a particle burst remove itself once it has played.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

class ShowMeTheMoney : public engine::Component {
public:
    engine::Ref<LocalisedTMPInRuntime> myText_L;
};

class ShowMeTheMoneyCanvas : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> TextLocalizationRuntime;
};

// Rises by `rise` over `lifeTime` (game time), fading out over the last
// `fadeTime`, then destroys its object. Nothing else ever removes these.
class FloatAway : public engine::Component {
public:
    float lifeTime = 2.0f;
    float fadeTime = 0.5f;
    float rise = 0.0f;  // local units
    engine::Ref<engine::CanvasGroup> fade;

    void Start() override;

private:
    engine::Routine Live();
};
