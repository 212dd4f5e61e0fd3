#pragma once
// The floating-text templates of the garage carry one of these: the world
// text of the hints and the canvas text of the item stages. FloatAway makes
// a floating text or a particle burst remove itself once it has played.
// FloatingPlate keeps floating texts readable.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizedTextmeshProInRuntime.h"

class ShowMeTheMoney : public engine::Component {
public:
    engine::Ref<LocalisedTMPInRuntime> myText_L;

    // A copy of the hint template beside `position` (on its canvas), unrotated, reading the text of `key`.
    static engine::GameObject* ShowHint(const engine::Template& hintTemplate, engine::GameObject* position,
                                        std::shared_ptr<LocalizationEnumClass> key);
};

class ShowMeTheMoneyCanvas : public engine::Component {
public:
    engine::Ref<LocalizedTextmeshProInRuntime> TextLocalizationRuntime;
};

// Sizes a floating text's plate to its words and puts it where it reads:
// inside its parent's rectangle and clear of the plates already shown there.
// Added before FloatAway, so the text rises from the place found here.
class FloatingPlate : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // on a child stretched inside the plate by `padding`
    engine::Vector2 padding{20, 10};
    float gap = 8;  // between two plates
    float edgeAir = 30;  // kept free between a plate and its parent's edge (the screen's)

    void Start() override;
    // The plate in its parent's space.
    engine::Rect Placed() const;

private:
    bool placed_ = false;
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
