#pragma once
// What the lower layers ask of the tutorial: whether a global milestone may still run.

enum class TutorialProgressGlobal : int;

class TutorialService {
public:
    virtual ~TutorialService() = default;
    virtual bool CanIRunGlobalTutorial(TutorialProgressGlobal tutorialProgress) const = 0;
};
