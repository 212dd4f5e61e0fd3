/*
 * Checks that texts and pictures are looked up under one process-wide data folder that can be
 * switched at run time. The fixture makes an empty folder and points Resources at it before a
 * test, then clears that setting afterwards, so a test writes its files in between. Sprite loading
 * is held to the same setting by giving two folders the same relative picture path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test: ctest runs the tests of this file in parallel.
        dir = std::filesystem::path(STORAGE_BINARY_DIR) / "resources-test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Texts");
        Resources::SetDataDir(dir);
    }
    // An empty path drops the override, so a later test in the same process does not inherit this
    // folder.
    void TearDown() override { Resources::SetDataDir({}); }
    void Write(const std::string& rel, const std::string& content)
    {
        // Binary mode keeps line ends and the byte-order mark as given. The temporary stream
        // closes at the end of the statement, so the file is complete before it is read.
        std::ofstream(dir / rel, std::ios::binary) << content;
    }
    std::filesystem::path dir;
};

TEST_F(ResourcesTest, TextIsReadByPathWithoutExtension)
{
    // The literal is split because a hex escape takes in every hex digit after it, and the 1 would
    // join \xBF.
    Write("Texts/English.txt", "\xEF\xBB\xBF" "1 Hello\r\n2 World");
    auto text = Resources::LoadText("Texts/English");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "1 Hello\r\n2 World");  // bytes as stored, without the byte-order mark
    EXPECT_EQ(Resources::LoadText("Texts/English.txt"), text);
}

TEST_F(ResourcesTest, MissingOrUnsafePathsReadAsAbsent)
{
    Write("Texts/English.txt", "1 Hello");
    LogCapture log;
    for (const char* path : {"Texts/German", "", "../resources-test/Texts/English", "/etc/hostname", "Texts"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
    }
    EXPECT_FALSE(Resources::LoadImage("Pictures/None").has_value());
}

TEST_F(ResourcesTest, DataDirOverrideWinsOverTheBuildDefault)
{
    EXPECT_EQ(Resources::DataDir(), dir);
    Resources::SetDataDir({});
    EXPECT_NE(Resources::DataDir(), dir);
}

TEST_F(ResourcesTest, PicturesFollowTheDataFolder)
{
    // The same picture path in two data folders, one red and one green.
    const std::filesystem::path other = dir / "other";
    std::filesystem::create_directories(dir / "pictures");
    std::filesystem::create_directories(other / "pictures");
    ASSERT_TRUE(Image(2, 2, Color32(255, 0, 0, 255)).WritePng((dir / "pictures/p.png").string()));
    ASSERT_TRUE(Image(2, 2, Color32(0, 255, 0, 255)).WritePng((other / "pictures/p.png").string()));

    auto red = SpriteCache::Load("pictures/p.png");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->texture->Get(0, 0), Color32(255, 0, 0, 255));
    // Only the folder changes, so a red pixel below would mean the second load still used the
    // first folder's picture.
    Resources::SetDataDir(other);
    auto green = SpriteCache::LoadSliced("pictures/p.png", {1, 1, 1, 1});
    ASSERT_TRUE(green);
    EXPECT_EQ(green->texture->Get(0, 0), Color32(0, 255, 0, 255));
}

} // namespace
