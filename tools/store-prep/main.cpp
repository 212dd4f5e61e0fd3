// store-prep: writes a saved record into a data folder before a scripted run,
// so the run can start where a test needs the game to be.
//
//   store-prep DIR lessons-done   the bidding and power-up lessons count as visited: the
//                                 next garage visit is an ordinary one
//
// The other records are left to the game, which makes first-run ones for what is missing.
// Exit 0 when written; 1 with a one-line error on standard error.

#include <iostream>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveLoadController.h"
#include "game/core/records/TutorialProgressData.h"

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[2]) != "lessons-done") {
        std::cerr << "usage: store-prep DIR lessons-done\n";
        return 1;
    }
    engine::PreferenceStore store = engine::PreferenceStore::Open(argv[1]);
    TutorialProgressData lessons;
    lessons.Add(TutorialProgressGlobal::BiddingIntroduction);
    lessons.Add(TutorialProgressGlobal::PowerUpsIntroduction);
    if (!store.SetString("TutorialProgress", SaveLoadController::SaveToStringBinary(lessons))) {
        std::cerr << "store-prep: the store in " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
