#pragma once
// What the rest of the game asks of the tutorial: whether a global milestone
// may still run and recording it, handing run-time data (a button to focus, a
// text argument) to the steps of a local tutorial, and running its steps. A
// local tutorial no loaded scene authors ends at once: the caller goes on as
// if it had run.

#include <memory>
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/StorageObjectSO.h"
#include "game/core/TutorialProgressLocal.h"
#include "game/core/localisation/ExternalLocalisationData.h"
#include "game/core/records/TutorialProgressData.h"

// One piece of run-time data, of the type its kind names: a button (FocusFillButton), a
// rectangle (FocusFillPositionRect), a flag (SkippExecution), a text (TextBubbleStringData)
// or a text key (TextBubbleLocalisedData).
using TutorialCustomDataValue = std::variant<std::monostate, engine::Ref<engine::Button>,
                                             engine::Ref<engine::RectTransform>, bool, std::string,
                                             std::shared_ptr<LocalizationEnumClass>>;

class TutorialService {
public:
    virtual ~TutorialService() = default;
    virtual bool CanIRunGlobalTutorial(TutorialProgressGlobal tutorialProgress) const = 0;
    // Appends the milestone while it can still run and saves the tutorial slot.
    virtual void RecordGlobalTutorial(TutorialProgressGlobal tutorialProgress) = 0;
    // The milestone of the local tutorial that started last; NONE after start-up.
    virtual TutorialProgressGlobal CurrentGlobal() const = 0;
    // Called before RunIfAvailable, once per piece of data.
    virtual void FillCustomData(TutorialProgressLocal tutorial, TutorialCustomDataWhatToFill dataType,
                                TutorialCustomDataValue data, int index) = 0;
    virtual engine::Routine RunIfAvailable(TutorialProgressLocal tutorial) = 0;
    // A face a text bubble can show (0 the guide, 1.. the cities' bosses); "" past the list.
    virtual std::string TutorialFace(int index) const = 0;
    // The item the power-ups visit boxes in its second unit for the X-ray lesson; none unset.
    virtual const StorageObjectSO* XrayTutorialItem() const { return nullptr; }
};
