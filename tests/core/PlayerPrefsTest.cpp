/*
 * Checks the bookkeeping around the stored slots: the log of writes stays bounded, and slots that
 * are put are held back until a save brings them to disk together.
 */
#include "game/core/PlayerPrefs.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerPrefsTest, WriteLogKeepsOnlyTheLatestWritesOfALongSession)
{
    PlayerPrefs::UseInMemory();
    // Five times the limit and three more, so the log has to be trimmed repeatedly and does not
    // end on a round number.
    const size_t writes = PlayerPrefs::WriteLogLimit * 5 + 3;
    for (size_t i = 0; i < writes; ++i) PlayerPrefs::SetString("slot" + std::to_string(i), "v");
    const auto& log = PlayerPrefs::WriteLog();
    ASSERT_LE(log.size(), PlayerPrefs::WriteLogLimit);
    ASSERT_GE(log.size(), PlayerPrefs::WriteLogLimit / 2);
    // What is kept is the tail, in order.
    for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], "slot" + std::to_string(writes - log.size() + i));
}

TEST(PlayerPrefsTest, PutSlotsReachTheFileInOneWriteAtSave)
{
    test_support::TempDir dir("player-prefs");
    PlayerPrefs::Open(dir.path().string());
    for (const char* slot : {"PlayerData", "CityData", "leagueData"}) PlayerPrefs::Put(slot, "text");
    // Putting a slot changes memory only; the single write comes with Save.
    EXPECT_EQ(PlayerPrefs::Store().WriteCount(), 0);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::Store().WriteCount(), 1);
    // Opening again reads from disk and starts an empty log.
    PlayerPrefs::Open(dir.path().string());
    EXPECT_EQ(PlayerPrefs::GetString("leagueData"), "text");
    EXPECT_EQ(PlayerPrefs::WriteLog().size(), 0u);
    PlayerPrefs::UseInMemory();
}

} // namespace
