/*
 * Takes one static layer registry through a whole life: lookups of built-in names, new
 * registrations, name and index conflicts, exhaustion and reset. Each step relies on the names
 * left by the steps before it, so their order matters. The resets at both ends keep layers from
 * leaking between this test and others.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Layers.h"

using namespace engine;

TEST(LayersTest, NamesIndicesAndMasks)
{
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Props"), -1);
    int props = Layers::Register("Props");
    int selected = Layers::Register("Props_Selected");
    EXPECT_GE(props, 8);
    EXPECT_NE(props, selected);
    EXPECT_EQ(Layers::Register("Props"), props);  // registering twice keeps the index
    EXPECT_EQ(Layers::LayerToName(selected), "Props_Selected");
    // An unregistered name adds no bit, so "Nope" leaves the mask unchanged.
    EXPECT_EQ(Layers::GetMask({"Props", "UI", "Nope"}), (1 << props) | (1 << 5));
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_TRUE(Layers::Register("Separator", 20));
    EXPECT_FALSE(Layers::Register("Other", 20));  // taken
    EXPECT_FALSE(Layers::Register("Props", 21));  // name in use elsewhere
    // Forty names outnumber the 32 bits of a mask, so the later calls fail and the next
    // registration meets a full registry.
    for (int i = 0; i < 40; ++i) {
        std::string name = "L";
        name += std::to_string(i);
        Layers::Register(name);
    }
    EXPECT_EQ(Layers::Register("OneTooMany"), -1);
    EXPECT_TRUE(log.Contains("no free layer left for 'OneTooMany'"));
    EXPECT_TRUE(log.Contains("'Props' is already layer"));
    Log::SetQuiet(false);
    EXPECT_TRUE(Layers::InMask(props, Layers::AllMask));
    EXPECT_FALSE(Layers::InMask(-1, Layers::AllMask));
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Props"), -1);
}
