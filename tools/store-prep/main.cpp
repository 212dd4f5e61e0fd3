// store-prep: writes a saved record into a data folder before a scripted run,
// so the run can start where a test needs the game to be.
//
//   store-prep DIR lessons-done       the bidding and power-up lessons, and the city's lessons
//                                     after them, count as visited: the next garage visit is an
//                                     ordinary one and the map stays on the first facility
//   store-prep DIR pawn-shop ID...    the pawn shop is open (its city button alerting) with the
//                                     items of these ids in its inventory (at most 7)
//
// The other records are left to the game, which makes first-run ones for what is missing.
// Exit 0 when written; 1 with a one-line error on standard error.

#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveLoadController.h"
#include "game/core/records/PawnShopData.h"
#include "game/core/records/TutorialProgressData.h"

namespace {
int Usage()
{
    std::cerr << "usage: store-prep DIR lessons-done | store-prep DIR pawn-shop ID...\n";
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return Usage();
    const std::string mode = argv[2];
    std::string key, text;
    if (mode == "lessons-done" && argc == 3) {
        TutorialProgressData lessons;
        lessons.Add(TutorialProgressGlobal::BiddingIntroduction);
        lessons.Add(TutorialProgressGlobal::PowerUpsIntroduction);
        lessons.Add(TutorialProgressGlobal::City01BossIntroduction);
        key = "TutorialProgress";
        text = SaveLoadController::SaveToStringBinary(lessons);
    } else if (mode == "pawn-shop" && argc <= 3 + PawnShopData::InventoryPlaces) {
        std::vector<int> ids;
        for (int i = 3; i < argc; ++i) {
            try {
                ids.push_back(std::stoi(argv[i]));
            } catch (const std::exception&) {
                std::cerr << "store-prep: \"" << argv[i] << "\" is not an item id\n";
                return 1;
            }
        }
        PawnShopData shop(PawnShopState::EnabledSell, PawnShopButtonState::ENABLEDALERT, PawnShopData::FirstRunSlotTypes(),
                          {}, ids);
        shop.pawnShopEnabled = true;
        key = "pawnShopData";
        text = SaveLoadController::SaveToStringBinary(shop);
    } else {
        return Usage();
    }
    engine::PreferenceStore store = engine::PreferenceStore::Open(argv[1]);
    if (!store.SetString(key, text)) {
        std::cerr << "store-prep: the store in " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
