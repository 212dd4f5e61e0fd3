#include "engine/serial/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Base64;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"f", "Zg=="},          {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},  // the two alphabet ends
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& [plain, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::Encode(Bytes(plain)), text);
        auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, Bytes(plain));
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryTailLength)
{
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(255 - i);
    for (size_t n : {size_t{253}, size_t{254}, size_t{255}, size_t{256}}) {
        std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), part);
    }
}

TEST(Base64, RejectsMalformedText)
{
    const char* bad[] = {
        "Zg",        // length not a multiple of 4
        "Zm9",       // ditto
        "Zm9vY",     // ditto
        "Zm9v\n",    // whitespace
        "Zm 9",      // whitespace inside
        "Zm9*",      // character outside the alphabet
        "Zm9-",      // URL-safe alphabet is not accepted
        "Zm9_",
        "Z===",      // three padding characters
        "====",
        "=Zm9",      // padding first
        "Zg=a",      // padding in the middle of a group
        "Zg==Zm9v",  // padding before the end
        "Zh==",      // unused bits not zero
        "Zm9=",      // ditto (one padding character)
        "\xC3\xA9\xC3\xA9",  // non-ASCII bytes
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
    EXPECT_FALSE(Base64::Decode(std::string("Zm\0v", 4)).has_value());
    // A stray character anywhere in a longer text, in any place of its group.
    const std::string good = "Zm9vYmFyZm9vYmFy";
    for (size_t at = 0; at < good.size(); ++at)
        for (const char stray : {'*', '=', '\0', '\x80', '\xFF', '-'}) {
            std::string text = good;
            text[at] = stray;
            EXPECT_FALSE(Base64::Decode(text).has_value()) << "at " << at << ", byte " << int(static_cast<unsigned char>(stray));
        }
}

} // namespace
