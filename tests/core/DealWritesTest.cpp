// A deal is one write of the store; the haul bought on a visit and not yet settled is stored
// with its payment and paid out whole at the next start.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/counters/DiamondsManager.h"
#include "game/counters/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/SaveLoadManager.h"
#include "tests/core/HubStart.h"

namespace {

// Looks for the text anywhere within a captured line, so callers can name just the telling part of
// a message.
bool Has(const engine::LogCapture& log, const std::string& text)
{
    for (const std::string& line : log.Lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Learns the starting money from a real first start instead of repeating the number here. It
// leaves that run's records in the store, so callers switch to a fresh one before their own start.
int FirstRunMoney()
{
    PlayerPrefs::UseInMemory();
    int money = 0;
    WithHub([&](PernamentScene& hub) { money = hub.saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount; });
    return money;
}

TEST(DealWrites, EverySlotADealChangesGoesIntoOneWriteOfTheStoreWhenTheOutermostDealEnds)
{
    const int first = FirstRunMoney();
    PlayerPrefs::UseInMemory();
    WithHub([first](PernamentScene& hub) {
        PlayerSavedData& player = *hub.saveLoadMgr->LastSavedData.PlayerSavedData;
        // Starting the hub may itself write, so the checks compare with the count taken here.
        const int writes = PlayerPrefs::DurableWrites();
        {
            // The money and the diamonds share the player's record, while the pawn shop has a slot
            // of its own. All of it waits until this object leaves its scope.
            DealWrites deal;
            hub.moneyManager->AddValue(-300, true, false, 0);
            {
                // The inner deal ends first and must not write, because the outer one is still
                // running; the check further down would see it.
                DealWrites inner;
                hub.diamondsManager->AddValue(5, true, false, 0);
            }
            hub.saveLoadMgr->LastSavedData.pawnShopData->pawnShopEnabled = true;
            hub.saveLoadMgr->SaveSpecific(SaveLoadThis::pawnShopData);
            EXPECT_EQ(PlayerPrefs::DurableWrites(), writes) << "nothing is written while the deal runs";
        }
        EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 1);
        // Without a deal each counter change is a write of its own.
        hub.moneyManager->AddValue(100, true, false, 0);
        EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 2);
        EXPECT_EQ(player.MoneyCount, first - 300 + 100);
    });
}

TEST(PendingHaul, AHaulStoredWithItsPaymentIsPaidAtTheNextStartAsTheFindingsWouldSellIt)
{
    PlayerPrefs::UseInMemory();
    int moneyAfterPurchase = 0;
    WithHub([&](PernamentScene& hub) {
        DealWrites deal;
        hub.moneyManager->AddValue(-650, true, false, 0);
        // The payment of 650 and the haul of items 11 and 56, worth 950, are stored by the same
        // deal, so a stop in between cannot keep one without the other.
        hub.saveLoadMgr->AddToPendingHaul({11, 56}, 950);
        moneyAfterPurchase = hub.saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount;
    });
    // The stored text is the worth, a semicolon and then the item ids separated by commas.
    EXPECT_EQ(PlayerPrefs::GetString(PendingHaul::Key), "950;11,56");
    // The game killed here: the next start pays the haul, once.
    for (int start = 0; start < 2; ++start) {
        // The first start adds the 950 and empties the slot. The second must show the same money
        // and no settling message, which proves that the haul is not paid twice.
        engine::LogCapture log;
        WithHub([&](PernamentScene& hub) {
            const DataToSave& d = hub.saveLoadMgr->LastSavedData;
            EXPECT_EQ(d.PlayerSavedData->MoneyCount, moneyAfterPurchase + 950);
            EXPECT_TRUE(d.AllObjectSavedData->IsObjectSaved(11));
            EXPECT_TRUE(d.AllObjectSavedData->IsObjectSaved(56));
            EXPECT_FALSE(hub.saveLoadMgr->HasPendingHaul());
        });
        EXPECT_EQ(PlayerPrefs::GetString(PendingHaul::Key), "");
        EXPECT_EQ(Has(log, "is settled at the start"), start == 0);
    }
}

TEST(PendingHaul, AWaitingHaulTheGameDoesNotWriteIsKeptAsideAndPaysNothing)
{
    const int first = FirstRunMoney();
    // Two characters longer than the limit, so it is refused for its length and its copy has to be
    // cut.
    const std::string tooLong = "1;" + std::string(PendingHaul::MaxTextBytes, '1');
    // Each text breaks one rule: no ids, a negative worth, an empty id between or after commas, an
    // id outside 0 to 1999, a worth that is no number, or too great a length.
    for (const std::string text : {"abc", "950", "-5;11", "950;11,,56", "950;11,", "950;2000", "950;-1", "x;11", tooLong.c_str()}) {
        SCOPED_TRACE(text.substr(0, 20));
        PlayerPrefs::UseInMemory();
        // The text must be in the store before the hub starts, because the haul is settled during
        // that start.
        PlayerPrefs::Store().SetString(PendingHaul::Key, text);
        engine::LogCapture log;
        WithHub([first](PernamentScene& hub) {
            EXPECT_EQ(hub.saveLoadMgr->LastSavedData.PlayerSavedData->MoneyCount, first);
            EXPECT_FALSE(hub.saveLoadMgr->HasPendingHaul());
        });
        EXPECT_TRUE(Has(log, "could not be read"));
        EXPECT_EQ(PlayerPrefs::GetString(std::string(PendingHaul::Key) + ".corrupt"), text.substr(0, PendingHaul::MaxTextBytes));
        EXPECT_EQ(PlayerPrefs::GetString(PendingHaul::Key), "");
    }
}

} // namespace
