// The reader treats streams as untrusted: damaged fixtures and hostile streams must give a
// graph or an error, never a crash (this runs under the sanitisers), and what it does accept
// must print and write back into a stream it accepts again.

#include "tests/engine/serial/Fixtures.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/PlatformRandom.h"

#include <gtest/gtest.h>

using namespace engine::nrbf;
using serial_test::FixtureBytes;
using serial_test::FixtureNames;

namespace {

void Exercise(const std::vector<uint8_t>& bytes)
{
    auto read = Read(bytes);
    if (!read) {
        ASSERT_FALSE(read.Error().empty());
        return;
    }
    auto json = ToJsonText(*read.Value());
    auto written = Write(*read.Value());
    if (written) {
        auto again = Read(written.Value());
        ASSERT_TRUE(again) << "the writer's own output was refused: " << again.Error();
    }
}

TEST(NrbfRobustness, DamagedFixtures)
{
    engine::PlatformRandom random(20240315);
    for (const auto& name : FixtureNames()) {
        SCOPED_TRACE(name);
        const auto original = FixtureBytes(name);
        // The bool[2000] streams are mostly element bytes: sample those instead of every one.
        const size_t step = original.size() > 1500 ? 23 : 1;
        for (size_t n = 0; n < original.size(); n += (n < 200 ? 1 : step))  // truncations
            Exercise(std::vector<uint8_t>(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(n)));
        for (size_t i = 0; i < original.size(); i += (i < 200 ? 1 : step)) {
            for (uint8_t value : {static_cast<uint8_t>(original[i] ^ (1u << (i % 8))), uint8_t{0xFF}, uint8_t{0x80}}) {
                auto copy = original;  // one byte changed: bit flip, huge length / id, varint run-on
                copy[i] = value;
                Exercise(copy);
            }
            auto inserted = original;
            inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(i), static_cast<uint8_t>(i * 37));
            Exercise(inserted);
        }
        for (int round = 0; round < 500; ++round) {  // a few random changes at once
            auto copy = original;
            const int changes = random.Range(1, 5);
            for (int c = 0; c < changes; ++c)
                copy[static_cast<size_t>(random.Range(0, static_cast<int32_t>(copy.size())))] =
                    static_cast<uint8_t>(random.Range(0, 256));
            Exercise(copy);
        }
    }
}

// Little helper to write hostile streams by hand.
struct Stream {
    std::vector<uint8_t> b;
    Stream& U8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Lps(const std::string& s)
    {
        U8(static_cast<uint8_t>(s.size()));  // short strings only
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0).U8(12).I32(2).Lps("Lib"); }
    // A class record "T" with one member "m" of Class "T" (library 2).
    Stream& SelfClass(int32_t id) { return U8(5).I32(id).Lps("T").I32(1).Lps("m").U8(4).Lps("T").I32(2).I32(2); }
    Stream& End() { return U8(11); }
};

// A class record "W" of `count` Int32 members m0, m1, ..., each 7; the last name repeats the
// first when `repeatName`.
std::vector<uint8_t> WideClass(int count, bool repeatName = false)
{
    Stream s;
    s.Header().U8(5).I32(1).Lps("W").I32(count);
    for (int i = 0; i < count; ++i) {
        std::string name(1, 'm');  // appended piecewise: GCC 12 raises a false -Wrestrict on "m" + string
        name += std::to_string(repeatName && i == count - 1 ? 0 : i);
        s.Lps(name);
    }
    for (int i = 0; i < count; ++i) s.U8(0);
    for (int i = 0; i < count; ++i) s.U8(8);
    s.I32(2);
    for (int i = 0; i < count; ++i) s.I32(7);
    return s.End().b;
}

void ExpectError(const std::vector<uint8_t>& bytes, const std::string& part)
{
    auto read = Read(bytes);
    ASSERT_FALSE(read) << "accepted a stream that should fail with '" << part << "'";
    EXPECT_NE(read.Error().find(part), std::string::npos) << read.Error();
}

TEST(NrbfRobustness, HostileStreams)
{
    {  // 100000 inline objects nested in each other
        Stream s;
        s.Header();
        for (int i = 1; i <= 100000; ++i) s.SelfClass(i == 1 ? 1 : -i);
        s.U8(10).End();
        ExpectError(s.b, "deeper");
    }
    {  // a chain of 10000 objects by reference
        Stream s;
        s.Header();
        s.SelfClass(1).U8(9).I32(3);
        for (int i = 3; i < 10003; ++i) s.U8(1).I32(i).I32(1).U8(9).I32(i + 1);
        s.U8(1).I32(10003).I32(1).U8(10).End();
        ExpectError(s.b, "deeper");
    }
    {  // a reference cycle
        Stream s;
        s.Header().SelfClass(1).U8(9).I32(3).U8(1).I32(3).I32(1).U8(9).I32(1).End();
        ExpectError(s.b, "cycle");
    }
    {  // a dangling reference
        Stream s;
        s.Header().SelfClass(1).U8(9).I32(99).End();
        ExpectError(s.b, "dangling");
    }
    {  // primitive array claiming 2^31-1 elements
        Stream s;
        s.Header().U8(15).I32(1).I32(INT32_MAX).U8(8).End();
        ExpectError(s.b, "beyond the stream");
    }
    {  // object array of 2^31-1 nulls in one null run record
        Stream s;
        s.Header().U8(16).I32(1).I32(INT32_MAX).U8(14).I32(INT32_MAX).End();
        ExpectError(s.b, "members and elements");
    }
    {  // a million nulls in one null run record of a few bytes: within the element count, not the memory
        Stream s;
        s.Header().U8(16).I32(1).I32(1 << 20).U8(14).I32(1 << 20).End();
        ExpectError(s.b, "bytes in memory");
    }
    {  // a million one-byte strings: a stream of a few megabytes that would take far more as a graph
        Stream s;
        s.Header().U8(17).I32(1).I32(1 << 20);
        for (int i = 0; i < (1 << 20); ++i) s.U8(6).I32(i + 2).Lps("x");
        s.End();
        ExpectError(s.b, "bytes in memory");
    }
    {  // rectangular array of 65536 x 65536
        Stream s;
        s.Header().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2).End();
        ExpectError(s.b, "larger than");
    }
    {  // null run longer than the array
        Stream s;
        s.Header().U8(16).I32(1).I32(3).U8(13).U8(4).End();
        ExpectError(s.b, "past the end");
    }
    {  // class claiming 2^31-1 members
        Stream s;
        s.Header().U8(5).I32(1).Lps("T").I32(INT32_MAX).End();
        ExpectError(s.b, "member count");
    }
    // A well-formed class of 100000 members is refused outright (checking its names pairwise
    // once held the start-up for half a minute); the widest class the reader takes still reads.
    ExpectError(WideClass(100000), "member count");
    ExpectError(WideClass(static_cast<int>(ReadOptions{}.maxMembers), true), "m0 twice");
    auto widest = Read(WideClass(static_cast<int>(ReadOptions{}.maxMembers)));
    ASSERT_TRUE(widest) << widest.Error();
    EXPECT_EQ(widest.Value()->AsClass()->MemberCount(), ReadOptions{}.maxMembers);
    {  // string length prefix that never ends
        Stream s;
        s.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x01).End();
        ExpectError(s.b, "length prefix");
    }
    {  // metadata id that was never defined
        Stream s;
        s.Header().U8(1).I32(1).I32(-7).End();
        ExpectError(s.b, "unknown metadata");
    }
    {  // the same object id twice
        Stream s;
        s.Header().U8(6).I32(1).Lps("a").U8(6).I32(1).Lps("b").End();
        ExpectError(s.b, "used twice");
    }
    {  // a string where an int[] is declared
        Stream s;
        s.Header().U8(5).I32(1).Lps("T").I32(1).Lps("m").U8(7).U8(8).I32(2).U8(6).I32(3).Lps("x").End();
        ExpectError(s.b, "does not fit");
    }
    {  // DateTime ticks past 9999-12-31
        Stream s;
        s.Header().U8(15).I32(1).I32(1).U8(13).I32(-1).I32(0x3FFFFFFF).End();
        ExpectError(s.b, "DateTime");
    }
    {  // no MessageEnd
        Stream s;
        s.Header().U8(6).I32(1).Lps("a");
        ExpectError(s.b, "ends early");
    }
}

TEST(NrbfRobustness, IgnoresBytesAfterMessageEnd)
{
    auto bytes = FixtureBytes("CityData.first");
    bytes.push_back(0x42);
    EXPECT_TRUE(Read(bytes));
}

} // namespace
