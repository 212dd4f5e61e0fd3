/*
 * Shows floating texts, places them and removes them. ShowHint copies a template and gives it its
 * text; FloatingPlate sizes a plate once at its start and moves it clear of plates already placed;
 * FloatAway then lifts and fades its object until it destroys it.
 */
#include "game/storage/ShowMeTheMoney.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* ShowMeTheMoney::ShowHint(const engine::Template& hintTemplate, engine::GameObject* position,
                                             std::shared_ptr<LocalizationEnumClass> key)
{
    if (!hintTemplate) return nullptr;
    // Beside its position: a hint on the screen's canvas is drawn with it.
    engine::Transform* parent = position ? position->transform()->parent() : nullptr;
    engine::GameObject* hint = engine::GameObject::Instantiate(hintTemplate, parent);
    // Set in world space after parenting, so the hint lands on the target whatever the parent's
    // own offset.
    if (position) hint->transform()->SetPosition(position->transform()->position());
    hint->transform()->SetRotation(engine::Quaternion::identity());
    if (ShowMeTheMoney* money = hint->GetComponent<ShowMeTheMoney>(); money && money->myText_L)
        money->myText_L->Initialize(std::move(key));
    return hint;
}

engine::Rect FloatingPlate::Placed() const
{
    const auto* rect = dynamic_cast<const engine::RectTransform*>(gameObject()->transform());
    if (!rect) return {};
    const engine::Rect r = rect->rect();
    const engine::Vector3 at = rect->localPosition();
    // The rectangle is relative to the plate's pivot, so adding the local position moves it into
    // the parent's space: at (100, 50) with a corner of (-40, -10), the plate starts at (60, 40).
    return {at.x + r.x, at.y + r.y, r.width, r.height};
}

void FloatingPlate::Start()
{
    auto* rect = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
    auto* parent = gameObject()->parent() ? dynamic_cast<engine::RectTransform*>(gameObject()->parent()->transform())
                                          : nullptr;
    if (!rect || !parent || !label) return;
    const engine::Rect whole = parent->rect();
    const engine::Rect area{whole.x + edgeAir, whole.y + edgeAir, whole.width - 2 * edgeAir, whole.height - 2 * edgeAir};
    // As wide as the words (wrapped where the parent is narrower), as tall as their lines.
    const float width = std::min(label->preferredWidth(), area.width - 2 * (padding.x + gap));
    // Width goes first, because the height of wrapped words depends on the width they are given.
    rect->SetSizeDelta({width + 2 * padding.x, area.height});
    rect->SetSizeDelta({width + 2 * padding.x, label->preferredHeight() + 2 * padding.y});

    engine::Vector3 at = rect->localPosition();
    auto keepInside = [&] {
        const engine::Rect box = Placed();
        // Each axis moves just by what sticks out: a left edge at 10 with the area starting at 30
        // moves the plate 20 to the right.
        at.x += std::max(0.0f, area.xMin() - box.xMin()) - std::max(0.0f, box.xMax() - area.xMax());
        at.y += std::max(0.0f, area.yMin() - box.yMin()) - std::max(0.0f, box.yMax() - area.yMax());
        rect->SetLocalPosition(at);
    };
    keepInside();
    // Above every plate it would cover; each move may meet another one.
    for (size_t round = 0; round < parent->gameObject()->children().size(); ++round) {
        bool moved = false;
        for (const auto& sibling : parent->gameObject()->children()) {
            const FloatingPlate* other = sibling->GetComponent<FloatingPlate>();
            // Plates not yet placed are passed over, as their size and position are not settled.
            if (!other || other == this || !other->placed_ || !sibling->activeInHierarchy()) continue;
            const engine::Rect mine = Placed(), theirs = other->Placed();
            if (!mine.Overlaps(theirs)) continue;
            // Puts the bottom edge one gap above the other's top: 40 under a top of 70 with a gap
            // of 8 moves up 38, to 78.
            at.y += theirs.yMax() + gap - mine.yMin();
            rect->SetLocalPosition(at);
            moved = true;
        }
        if (!moved) break;
    }
    // Stacking may have left the area at the top; staying inside the parent takes precedence over
    // staying clear of others.
    keepInside();
    placed_ = true;
}

void FloatAway::Start() { StartRoutine(Live()); }

engine::Routine FloatAway::Live()
{
    engine::Transform* t = gameObject()->transform();
    // Each step is measured from this start, so frame errors don't add up.
    const engine::Vector3 start = t->localPosition();
    float elapsed = 0;
    while (elapsed < lifeTime) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float k = std::min(elapsed / std::max(lifeTime, 1e-4f), 1.0f);
        t->SetLocalPosition(start + engine::Vector3(0, rise * k, 0));
        // With a life of 2 and a fade of 0.5 seconds, alpha stays 1 until 1.5 and is 0.5 at 1.75.
        if (fade && fadeTime > 0) fade->SetAlpha(std::clamp((lifeTime - elapsed) / fadeTime, 0.0f, 1.0f));
    }
    engine::GameObject::Destroy(gameObject());
}
