#pragma once
// Base of the player components: an animation built from editor settings,
// which code may also run and wait on.

#include <memory>

#include "engine/core/Component.h"
#include "game/animation/Animate.h"

class MonoAnimate : public engine::Component {
public:
    std::shared_ptr<::Animate> Anim;
};
