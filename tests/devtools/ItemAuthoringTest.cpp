// The item authoring operations behind tools/item-tools: free ids, display
// names, repeated ids, the material repairs, model databases, the grid
// layout, and item pictures that match the ones the game ships.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "game/devtools/EditorSetObjectProperties.h"
#include "game/devtools/ObjectDatabase.h"
#include "game/devtools/ObjectPhotographer.h"
#include "game/devtools/RealignChildrens.h"
#include "game/garage/GarageDesign.h"
#include "game/storage/ItemModelDescription.h"
#include "game/storage/StorageObject.h"

using engine::Color;
using engine::LogCapture;

TEST(ItemAuthoring, FreeIdIsTheSmallestUnusedFromOne)
{
    // An empty free means that no id can be given.
    struct Case {
        std::vector<int> ids;
        std::optional<int> free;
    };
    std::vector<int> full;
    // Uses up each id from 0 to MaxObjectID, which leaves nothing to give.
    for (int id = 0; id <= EditorSetObjectProperties::MaxObjectID; ++id) full.push_back(id);
    // Zero is never handed out, even when unused: an empty list gives 1. The list need not be
    // sorted or free of repeats, as {3, 1, 2, 2, 7} gives 4, the first gap.
    const Case cases[] = {
        {{1, 3}, 2}, {{1, 2, 3}, 4}, {{0, 1, 2}, 3}, {{}, 1}, {{3, 1, 2, 2, 7}, 4}, {full, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EditorSetObjectProperties::GiveMeFreeID(c.ids), c.free) << c.ids.size();
}

TEST(ItemAuthoring, DisplayNamesFromAssetNames)
{
    // A new word starts at an underscore, a space or a capital inside the name, and each word gets
    // a capital first letter. Names that are empty or only spaces give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"oldWooden_chair", "Old Wooden Chair"},
        {"Wooden_Chair", "Wooden Chair"},
        {"teapot", "Teapot"},
        {"Car_7", "Car 7"},
        {"toy car", "Toy Car"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [asset, name] : cases) EXPECT_EQ(EditorSetObjectProperties::GetName(asset), name) << asset;
}

TEST(ItemAuthoring, RepeatedIdsAreReportedFromEachSideNamingBothItems)
{
    // The capture has to exist before the check runs, since the log lines are part of the result.
    LogCapture log;
    const std::vector<ItemIdEntry> items{{"Doll", 5, "items/Toys.json"},
                                         {"Lamp", 6, "items/Decoration.json"},
                                         {"Teddy", 5, "items/Toys.json"}};
    const auto same = EditorSetObjectProperties::CheckForSameIDs(items);
    // The pairs hold indices into items, not ids. Doll at 0 and Teddy at 2 share id 5, so the
    // clash appears once from each side.
    EXPECT_EQ(same, (std::vector<std::pair<size_t, size_t>>{{0, 2}, {2, 0}}));
    EXPECT_EQ(log.Count("This item Id is same: "), 2u);
    EXPECT_EQ(log.Count("as this: "), 2u);
    EXPECT_TRUE(log.Contains("as this: Teddy"));
    EXPECT_TRUE(EditorSetObjectProperties::CheckForSameIDs({items[0], items[1]}).empty());
}

TEST(ItemAuthoring, OnlyATransparentColourIsMadeOpaque)
{
    LogCapture log;
    // Three cases by alpha: partly transparent is only reported, fully transparent is repaired,
    // and opaque is left alone without a log line.
    Color half(0.2f, 0.4f, 0.6f, 0.5f), clear(0.2f, 0.4f, 0.6f, 0.0f), solid(0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_FALSE(FixBaseColorAlpha(half, "Vase"));
    EXPECT_EQ(half.a, 0.5f);
    // The log gives alpha on the 0 to 255 scale, rounded: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_TRUE(log.Contains("Alpha is bad: 128 Vase"));
    EXPECT_TRUE(FixBaseColorAlpha(clear, "Cup"));
    EXPECT_EQ(clear.a, 1.0f);
    // Only alpha may change in the repair; the colour channels stay as they were.
    EXPECT_EQ(clear.r, 0.2f);
    EXPECT_EQ(log.Count("Alpha is bad: 0 Cup"), 2u);
    log.Clear();
    EXPECT_FALSE(FixBaseColorAlpha(solid, "Box"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ItemAuthoring, TextureCleanerKeepsTheMainTexture)
{
    // One picture fills all three slots, which shows that textures are removed by slot name and
    // not by image.
    auto picture = std::make_shared<engine::Image>(2, 2);
    auto material = std::make_shared<engine::Material>("Wood");
    material->SetTexture("_MainTex", picture);
    material->SetTexture("_BumpMap", picture);
    material->SetTexture("_OcclusionMap", picture);
    MaterialTextureCleaner cleaner;
    // The list may hold empty entries, and the cleaner has to step over them.
    cleaner.AllMaterials = {material, nullptr};
    EXPECT_EQ(cleaner.RemoveTexture(), 2);
    EXPECT_TRUE(material->GetTexture("_MainTex"));
    EXPECT_FALSE(material->GetTexture("_BumpMap"));
    EXPECT_FALSE(material->GetTexture("_OcclusionMap"));
}

TEST(ItemAuthoring, DatabaseListsTheTreeDepthFirstAndMergesGroupsByName)
{
    ObjectDatabase database;
    // Each group is written as name, subgroups, then its own models. Toys therefore lists its own
    // Doll before the Bunny of its subgroup Plush, and RootOnly, which belongs to the root itself,
    // is left out of the flat list.
    database.AllObjectsWithSubGroups = {"All", {{"Toys", {{"Plush", {}, {"Bunny"}}}, {"Doll"}}, {"Tech", {}, {"Tv"}}},
                                        {"RootOnly"}};
    database.RefreshAllStorageObjects();
    EXPECT_EQ(database.AllStorageObjects, (std::vector<std::string>{"Doll", "Bunny", "Tv"}));

    FillDatabaseWithStorageObjects fill;
    fill.Database = &database;
    fill.AllSubGroups = {"Tech", {}, {"Laptop", "Fax_Machine"}};
    // The result is the index of the root's group with the same name, here 1 for Tech, or -1 when
    // there is none.
    EXPECT_EQ(fill.CheckIfAlreadyFilled(fill.AllSubGroups), 1);
    // A group with a known name has its models replaced, so Tv disappears from the list below. A
    // group with a new name, such as Music, is added at the end.
    fill.FillDatagase();
    fill.AllSubGroups = {"Music", {}, {"Violin"}};
    EXPECT_EQ(fill.CheckIfAlreadyFilled(fill.AllSubGroups), -1);
    fill.FillDatagase();
    // The flat list is rebuilt only on request, so it has to be refreshed after the groups change.
    database.RefreshAllStorageObjects();
    EXPECT_EQ(database.AllStorageObjects,
              (std::vector<std::string>{"Doll", "Bunny", "Laptop", "Fax_Machine", "Violin"}));

    // Index 4 is the last of five names. After its removal the same index is out of range, and the
    // call must refuse it.
    database.indexRemoveAt = 4;
    EXPECT_TRUE(database.RemoveIndex());
    database.indexRemoveAt = 4;
    EXPECT_FALSE(database.RemoveIndex());
}

TEST(ItemAuthoring, ModelsLineUpOnASquareGridAndGoBackAfterTheirClearOut)
{
    engine::Engine engine;
    engine::GameObject* parent = engine::GameObject::Create("Collection");
    auto* realign = parent->AddComponent<RealignChildrens>();
    engine::GameObject* shelf = engine::GameObject::Create("Shelf", parent->transform());
    for (int i = 0; i < 5; ++i) {
        // The first two models go under the shelf and the other three directly under the parent,
        // so the search has to go deeper than direct children.
        engine::GameObject* model =
            engine::GameObject::Create("Model" + std::to_string(i), (i < 2 ? shelf : parent)->transform());
        // The shelf has no StorageObject and so gets no place in the grid: five objects are
        // collected, not six.
        model->AddComponent<StorageObject>();
    }
    realign->RealignChildren();
    ASSERT_EQ(realign->AllChildrens.size(), 5u);
    // Five models need a square of side 3, the smallest whose 9 places hold them. Model i stands
    // at x = i / 3 and z = i % 3, so model 4 is at (1, 0, 1).
    const engine::Vector3 expected[] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}};
    for (size_t i = 0; i < 5; ++i) {
        const engine::Vector3 at = realign->AllChildrens[i]->transform()->position();
        EXPECT_EQ(at.x, expected[i].x) << i;
        EXPECT_EQ(at.z, expected[i].z) << i;
    }
    // False puts the models back where they stood before the layout, and true returns them to
    // their grid places, so the old and new positions must both be kept.
    realign->ResetPosition(false);
    EXPECT_EQ(realign->AllChildrens[4]->transform()->position().z, 0.0f);
    realign->ResetPosition(true);
    EXPECT_EQ(realign->AllChildrens[4]->transform()->position().z, 1.0f);

    auto* counter = parent->AddComponent<ChildCounter>();
    counter->TraverseHierarchy(parent);
    counter->TraverseHierarchy(parent);
    // The tree has seven objects, parent and shelf included, but each walk adds 5, the number of
    // models.
    EXPECT_EQ(counter->Counter, 10);  // not reset between walks
}

// The pictures in data/ are this photographer's: the same model gives the
// same pixels, run after run.
TEST(ItemAuthoring, PhotographsRepeatAndMatchTheShippedPictures)
{
    // No Engine is created in this test, because Photograph refuses to work while one is running.
    const GarageDesign garage = GarageDesign::Load();
    for (const char* name : {"Buddha", "Teapot_1", "Bicycle"}) {
        ItemModelDescription model;
        ASSERT_TRUE(ItemModelDescription::Load(std::string("models/") + name + ".json", model, nullptr)) << name;
        const std::optional<engine::Image> first = ObjectPhotographer::Photograph(model, garage, 160);
        const std::optional<engine::Image> second = ObjectPhotographer::Photograph(model, garage, 160);
        const std::optional<engine::Image> shipped =
            engine::Image::ReadPng((engine::Resources::DataDir() / "pictures/items" / (std::string(name) + ".png")).string());
        ASSERT_TRUE(first && second && shipped) << name;
        // Both comparisons are exact, with no tolerance. A change to a model, the garage design or
        // the drawing that alters a single pixel fails here until the shipped picture is made
        // again.
        EXPECT_TRUE(*first == *second) << name;
        EXPECT_TRUE(*first == *shipped) << name;
    }
}

TEST(ItemAuthoring, APhotographRefusesToShareARunningWorld)
{
    // This running engine is what makes the photograph fail; the model itself loads without
    // trouble.
    engine::Engine engine;
    ItemModelDescription model;
    ASSERT_TRUE(ItemModelDescription::Load("models/Buddha.json", model, nullptr));
    LogCapture log;
    EXPECT_FALSE(ObjectPhotographer::Photograph(model, GarageDesign::Load(), 32));
    EXPECT_TRUE(log.Contains("a photograph needs a world of its own"));
}
