// The city map's design data: the shipped files, and what a broken special
// auction or schedule makes the load report (file and field named).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Resources.h"
#include "game/city/CityDesignData.h"
#include "game/storage/StorageDesignData.h"

namespace {
// Reads in binary, so the text stays byte for byte as shipped. A file that cannot be opened gives
// empty text and no failure here; the load has to report it.
CityDesignData::FileText Shipped(const char* name)
{
    std::ifstream in(engine::Resources::DataDir() / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

// Filled by position: map, levels, specials, timed. The files array in the broken-data test
// follows the same order.
CityDesignData::Sources ShippedSources()
{
    return {Shipped(CityDesignData::MapFile), Shipped(CityDesignData::LevelsFile), Shipped(CityDesignData::SpecialsFile),
            Shipped(CityDesignData::TimedFile)};
}

// Changes the first match only. A text that is not found fails the test, so an edit cannot quietly
// do nothing after the shipped data changes. ASSERT needs a void function and leaves just this
// helper, not the calling test.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}
} // namespace

TEST(CityDesignData, ShippedDataOffersTheDailyAndWeeklyAuctionsAndCitiesTheirCollections)
{
    CityDesignData data;
    ASSERT_TRUE(data.LoadSources(ShippedSources(), GameItemData().Cities())) << data.ErrorReport();
    // Asserted rather than expected, because the auction is dereferenced below.
    ASSERT_TRUE(data.DaylyAuction().Auction);
    ASSERT_TRUE(data.WeeklyAuction().Auction);
    EXPECT_EQ(data.DaylyAuction().WhatToSave, AllTimeStampTypes::NextDaylyTimestamp);
    EXPECT_EQ(data.WeeklyAuction().WhatToSave, AllTimeStampTypes::NextWeeklyTimestamp);
    EXPECT_EQ(data.DaylyAuction().Auction->auctionType, AuctionType::Dayly);
    EXPECT_EQ(data.WeeklyAuction().Auction->auctionType, AuctionType::Weekly);
    for (const SpecialAuctionSO* auction : data.SpecialAuctions()) {
        EXPECT_TRUE(auction->SpecialStorageObjects) << auction->name;
        EXPECT_TRUE(auction->CollectionObjects) << auction->name;
    }
    // Every offered in-city auction is one of collectibles in a named category.
    for (const CitiesSO* city : data.Cities())
        for (auto [kind, auction] : {std::pair{city->FirstSpecial, city->FirstSpecialAuction},
                                     std::pair{city->SecondSpecial, city->SecondSpecialAuction}})
            if (kind == SpecialAuctionItemsType::Collections) {
                // Slots of another kind are passed over and may have no auction. For a Collections
                // slot the pointer must be set, since the next lines read through it.
                ASSERT_TRUE(auction) << int(city->CityIndex);
                EXPECT_EQ(auction->auctionType, AuctionType::InCity) << auction->name;
                EXPECT_NE(auction->CollectionObjects->CollectionCategory, ObjectCategory::NONE) << auction->name;
            }
}

TEST(CityDesignData, BrokenSpecialAuctionsAndSchedulesAreReportedByFileAndField)
{
    struct Edit {
        const char* name;
        int file;  // 0 map, 2 specials, 3 timed
        // The first occurrence of from becomes to, and says is a piece of the message the report
        // must then contain.
        std::string from, to, says;
    } cases[] = {
        {"a Collections kind without its auction", 0, "\"FirstSpecialAuction\": \"City_01_Toys\"",
         "\"FirstSpecialAuction\": \"\"", "City_01.FirstSpecialAuction: a Collections auction needs its auction"},
        {"an auction the file lacks", 0, "\"FirstSpecialAuction\": \"City_01_Toys\"", "\"FirstSpecialAuction\": \"Nowhere\"",
         "City_01.FirstSpecialAuction: no special auction Nowhere"},
        {"a pool the item data lacks", 2, "\"CollectionObjects\": \"City_01_Collections\"",
         "\"CollectionObjects\": \"Missing\"", "City_01_Toys.CollectionObjects: no collections Missing"},
        {"a weekly schedule keeping the daily stamp", 3, "\"WhatToSave\": \"NextWeeklyTimestamp\"",
         "\"WhatToSave\": \"NextDaylyTimestamp\"", "WeeklyAuction.WhatToSave: the weekly auction keeps NextWeeklyTimestamp"},
        {"no weekly schedule", 3, "\"id\": \"WeeklyAuction\"", "\"id\": \"MonthlyAuction\"", "WeeklyAuction"},
    };
    for (const Edit& c : cases) {
        // Read afresh for every case, so a report can come only from that case's single edit.
        CityDesignData::Sources sources = ShippedSources();
        CityDesignData::FileText* files[] = {&sources.map, &sources.levels, &sources.specials, &sources.timed};
        // In each source the first member is the file name and the second its text. For the weekly
        // stamp case, index 3 picks the timed file.
        Replace(files[c.file]->second, c.from, c.to);
        CityDesignData data;
        EXPECT_FALSE(data.LoadSources(sources, GameItemData().Cities())) << c.name;
        // Checks the file name apart from the message, so a fault blamed on the wrong file fails
        // even when the field is named correctly.
        EXPECT_NE(data.ErrorReport().find(files[c.file]->first), std::string::npos) << c.name << "\n" << data.ErrorReport();
        EXPECT_NE(data.ErrorReport().find(c.says), std::string::npos) << c.name << "\n" << data.ErrorReport();
    }
}
