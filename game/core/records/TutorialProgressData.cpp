/*
 * Appends a milestone and moves the saved capacity and version on as the .NET list's own would.
 */
#include "game/core/records/TutorialProgressData.h"

void TutorialProgressData::Add(TutorialProgressGlobal milestone)
{
    // The class library's list grows 0, 4, 8, 16...
    if (static_cast<int>(VisitedGlobalTutorials.size()) == listCapacity) listCapacity = listCapacity == 0 ? 4 : listCapacity * 2;
    VisitedGlobalTutorials.push_back(milestone);
    ++listVersion;
}
