#include "game/storage/ShowMeTheMoney.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void FloatAway::Start() { StartRoutine(Live()); }

engine::Routine FloatAway::Live()
{
    engine::Transform* t = gameObject()->transform();
    const engine::Vector3 start = t->localPosition();
    float elapsed = 0;
    while (elapsed < lifeTime) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float k = std::min(elapsed / std::max(lifeTime, 1e-4f), 1.0f);
        t->SetLocalPosition(start + engine::Vector3(0, rise * k, 0));
        if (fade && fadeTime > 0) fade->SetAlpha(std::clamp((lifeTime - elapsed) / fadeTime, 0.0f, 1.0f));
    }
    engine::GameObject::Destroy(gameObject());
}
