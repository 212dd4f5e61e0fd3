#pragma once
// Makes a character talk: the guide's or a boss's face flies in beside a
// speech bubble with a localised text that may carry one run-time argument
// ("{0}": a name, a price, an item's name). With FinishBubble the step waits
// for a tap anywhere on the overlay; without, it leaves the bubble talking for
// a later focus-click to finish.

#include <memory>
#include <optional>

#include "engine/ui/Text.h"
#include "game/core/localisation/ExternalLocalisationData.h"
#include "game/core/localisation/LocalizationEnumClass.h"
#include "game/tutorial/TutorialAbstact.h"
#include "game/tutorial/TutorialStarterParent.h"
#include "game/tutorial/UI_TutorialTextBubbleController.h"

class TutorialBubble : public TutorialAbstact {
public:
    TutorialFaces tutorialFace = TutorialFaces::Guide;
    FaceSizeEnum FaceSize = FaceSizeEnum::Middle;
    TutorialBubbleTextPosition bubblePosition = TutorialBubbleTextPosition::Down;
    std::shared_ptr<LocalizatianTutorial> LocalizationSettings;
    bool FinishFace = false;
    bool FinishBubble = false;
    std::optional<ExternalLocalisationData> AddedExternalLocalization;

    TutorialPlaylistType PlaylistType() const override { return TutorialPlaylistType::TextBubble; }
    engine::Routine Run() override;
    engine::Routine Finish() override;
    void FillCustomData(TutorialCustomDataWhatToFill DataType, const TutorialCustomDataValue& CustomData) override;
    // Finish, run by a focus-click that has handed over its own flags.
    engine::Routine FinishFromFocusFinish();
    // The fill of the bubble's label: this step's text in the running language with its argument.
    void UpdateLocalizedTextAction(engine::Text* text) const;
    std::string Composed() const;
};
