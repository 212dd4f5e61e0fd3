#pragma once
// Puts its object on a UI rectangle's world position on its first frame, and
// again whenever MatchPosition is called.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class MatchPositionAtStart : public engine::Component {
public:
    void Start() override;
    void MatchPosition();

    engine::Ref<engine::RectTransform> RecttransformToMatch;
};
