// The auction's design data: the shipped files load, and lists the auction
// cannot work with are refused with the file and field named.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/auction/AuctionDesignData.h"
#include "game/auction/BiddingManager.h"

namespace {

// Builds the city list as JSON: the caller's record for the first city, then valid records for
// City_02 to City_10. A test can thus spoil or replace the first city while the other nine stay
// correct. The number is padded to two digits, so 9 gives City_09 and 10 gives City_10.
std::string Cities(const std::string& firstCity)
{
    std::string s = "[" + firstCity;
    for (int c = 2; c <= 10; ++c) {
        const std::string id = (c < 10 ? "City_0" : "City_") + std::to_string(c);
        s += ",{\"id\":\"" + id + "\",\"CityIndex\":\"" + id + "\",\"Characters\":[\"A\",\"B\",\"C\"]}";
    }
    return s + "]";
}

// The smallest set of sources that the loader accepts, each a file name paired with its JSON text.
// The names matter because error messages begin with them. Every refusal case starts from this set
// and changes one source, so the expected message can be put down to that change.
AuctionDesignData::Sources Valid()
{
    auto character = [](const char* id, const char* gender) {
        return std::string("{\"id\":\"") + id + "\",\"CharacterID\":1,\"CharacterName\":\"" + id + "\",\"Gender\":\"" +
               gender + "\",\"SoundPitch\":1.0,\"CharacterImage\":\"p.png\"}";
    };
    AuctionDesignData::Sources s;
    s.characters = {"Characters.json", "[" + character("A", "Male") + "," + character("B", "Female") + "," +
                                           character("C", "Male") + "," + character("YouCharacter", "Male") + "," +
                                           character("DisabledCharacter", "Male") + "]"};
    // Listed as C, A, B, unlike the order of the character file, so that the seat order test can
    // tell which of the two orders is followed.
    s.cityCharacters = {"CityCharacters.json",
                        Cities("{\"id\":\"City_01\",\"CityIndex\":\"City_01\",\"Characters\":[\"C\",\"A\",\"B\"]}")};
    s.rates = {"BiddingRates.json", "{\"id\":\"BiddingRates\",\"Good\":[0.8,0.9,1.0],\"Bad\":[1.2,1.3,1.4]}"};
    std::string phrases;
    // Each of these sets is given a single line. The list must stay complete for the set to load,
    // since a missing record is refused by name.
    for (const char* id : {"AuctioneerStartBiddingPhrases", "AuctioneerBiddingPhrases", "AuctioneerGoingOnce",
                           "AuctioneerGoingTwice", "AuctioneerItsYours", "OpponentsBiddingPhrases"})
        phrases += std::string(phrases.empty() ? "" : ",") + "{\"id\":\"" + id + "\",\"lines\":[0]}";
    s.phrases = {"Phrases.json", "[" + phrases + "]"};
    s.level = {"SampleLevel.json", "{\"id\":\"L\",\"StorageUnitsCount\":3,\"WhatToDo\":\"EarnMoney\",\"StorageGoal\":100,"
                                   "\"CollectionItemProbability\":0,\"SpecialItemProbability\":0}"};
    return s;
}

} // namespace

TEST(AuctionDesignData, TheShippedDataLoads)
{
    AuctionDesignData data;
    ASSERT_TRUE(data.Load(std::filesystem::path(STORAGE_DATA_DIR))) << data.ErrorReport();
    for (int c = 0; c < 10; ++c) {
        const auto three = data.CharactersOf(static_cast<MapCityIndex>(c));
        ASSERT_EQ(three.size(), 3u) << c;
        // Image paths are relative to the data directory, so a picture that was renamed or not
        // shipped fails here.
        for (const CharacterSO* who : three)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(STORAGE_DATA_DIR) / who->CharacterImage));
    }
    ASSERT_NE(data.SampleLevel, nullptr);
    EXPECT_EQ(data.SampleLevel->StorageUnitsCount, 3);
    EXPECT_NE(data.YouCharacter, nullptr);
    EXPECT_GE(data.BiddingRatesGood->BiddingRates.size(), 3u);
    BiddingManager auction;
    data.FillPhrases(auction);
    EXPECT_EQ(auction.OpponentsBiddingPhrases->LocalizationTextList.size(), 6u);
}

TEST(AuctionDesignData, SeatOrderIsTheCitysOrder)
{
    AuctionDesignData data;
    ASSERT_TRUE(data.LoadSources(Valid())) << data.ErrorReport();
    const auto three = data.CharactersOf(MapCityIndex::City_01);
    ASSERT_EQ(three.size(), 3u);
    // Compares pointers, not names: the seats must refer to the same records that FindCharacter
    // returns.
    EXPECT_EQ(three[0], data.FindCharacter("C"));
    EXPECT_EQ(three[2], data.FindCharacter("B"));
    EXPECT_EQ(three[0]->Gender, CharacterGender::Male);
}

TEST(AuctionDesignData, ListsTheAuctionCannotUseAreRefusedWithAClearMessage)
{
    // The change is a plain function pointer, so the lambdas below cannot capture anything. The
    // message is only a part of the expected report.
    struct Case {
        const char* name;
        void (*change)(AuctionDesignData::Sources&);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"two good ratios",
         [](AuctionDesignData::Sources& s) { s.rates.second = "{\"id\":\"R\",\"Good\":[0.8,0.9],\"Bad\":[1.2,1.3,1.4]}"; },
         "BiddingRates.json: Good: needs at least 3 ratios"},
        {"a bad-draw level past the garage's top level",
         [](AuctionDesignData::Sources& s) {
             // PlayerCurrentLevel is optional: the valid set loads without it, and here it is
             // present only to be out of range.
             s.rates.second = "{\"id\":\"R\",\"Good\":[0.8,0.9,1.0],\"Bad\":[1.2,1.3,1.4],\"PlayerCurrentLevel\":101}";
         },
         "BiddingRates.json: PlayerCurrentLevel"},
        {"city with two characters",
         [](AuctionDesignData::Sources& s) {
             s.cityCharacters.second = Cities("{\"id\":\"City_01\",\"CityIndex\":\"City_01\",\"Characters\":[\"A\",\"B\"]}");
         },
         "CityCharacters.json: [0].Characters: a city needs exactly 3 characters, found 2"},
        {"city with four characters",
         [](AuctionDesignData::Sources& s) {
             // A appears twice, yet the message looked for is the one about the count of four.
             s.cityCharacters.second =
                 Cities("{\"id\":\"City_01\",\"CityIndex\":\"City_01\",\"Characters\":[\"A\",\"B\",\"C\",\"A\"]}");
         },
         "found 4"},
        {"city missing",
         [](AuctionDesignData::Sources& s) {
             // Still ten records, but City_02 is now covered twice and City_01 not at all. The
             // separate id, City_02b, keeps the record from sharing one with the regular City_02.
             s.cityCharacters.second = Cities("{\"id\":\"City_02b\",\"CityIndex\":\"City_02\",\"Characters\":[\"A\",\"B\",\"C\"]}");
         },
         "no characters for City_01"},
        {"no ratios at all", [](AuctionDesignData::Sources& s) { s.rates.second = "[]"; },
         "BiddingRates.json: holds 0 records, at least 1 needed"},
        {"no level", [](AuctionDesignData::Sources& s) { s.level.second = "[]"; },
         "SampleLevel.json: holds 0 records"},
        {"a phrase set missing",
         [](AuctionDesignData::Sources& s) { s.phrases.second = "[{\"id\":\"AuctioneerItsYours\",\"lines\":[0]}]"; },
         "Phrases.json: no record \"AuctioneerGoingOnce\", which is needed"},
        {"no characters at all", [](AuctionDesignData::Sources& s) { s.characters.second = "[]"; },
         "no character \"YouCharacter\""},
        {"no cities at all", [](AuctionDesignData::Sources& s) { s.cityCharacters.second = "[]"; },
         "no characters for City_01"},
    };
    for (const Case& c : cases) {
        AuctionDesignData::Sources s = Valid();
        c.change(s);
        AuctionDesignData data;
        EXPECT_FALSE(data.LoadSources(s)) << c.name;
        // A search within the report, not a comparison, because one change may cause several
        // messages; emptying the characters, for instance, also leaves the cities naming people
        // who do not exist.
        EXPECT_NE(data.ErrorReport().find(c.message), std::string::npos) << c.name << "\n" << data.ErrorReport();
    }
    // What is refused is left out, the rest serves.
    AuctionDesignData::Sources s = Valid();
    s.rates.second = "{\"id\":\"R\",\"Good\":[0.8],\"Bad\":[1.2,1.3,1.4]}";
    AuctionDesignData data;
    // The result is not looked at, since this part is about what remains in the object after a
    // refusal.
    data.LoadSources(s);
    EXPECT_EQ(data.BiddingRatesGood, nullptr);
    // Good and bad ratios come from the same record but are judged separately: the single good
    // ratio drops only the good list.
    ASSERT_NE(data.BiddingRatesBad, nullptr);
    EXPECT_EQ(data.CharactersOf(MapCityIndex::City_01).size(), 3u);
}
