#pragma once
// Which step of a local tutorial receives which kind of run-time data, in
// authored order; the tutorial manager addresses it by kind or by position.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tutorial/TutorialAbstact.h"

struct TutorialCustomData {
    engine::Ref<TutorialAbstact> Tutorial;
    TutorialCustomDataWhatToFill whatToFill = TutorialCustomDataWhatToFill::TextBubbleLocalisedData;
};

class TutorialFillCustomData : public engine::Component {
public:
    std::vector<TutorialCustomData> CustomDataFill;
};
