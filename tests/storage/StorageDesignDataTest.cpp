/*
 * Checks the storage design data from two sides. The real files under the data folder are loaded
 * once and tested for the properties that unit planning relies on, while small in-memory sources
 * are broken in one place or another to see which errors the loader reports. The later tests hand
 * the real data to the item service, the garage planner and the hub scene, so a change to a data
 * file can fail here without any code change. In those tests the order matters: design data goes
 * in before AwakeInitialize, and the save's current city is set before the pools are drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/PersistentHubBuilder.h"
#include "game/storage/ItemModelDescription.h"
#include "game/storage/StorageObjectGenerator.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageObject.h"
#include "tests/storage/StorageTestWorld.h"

namespace fs = std::filesystem;

namespace {

// Built from a compile-time directory, so an absolute STORAGE_SOURCE_DIR lets the tests run from
// any working directory.
const fs::path kData = fs::path(STORAGE_SOURCE_DIR) / "data";

std::string ErrorsOf(const StorageDesignData& data) { return data.ErrorReport(); }

// The game's own data, read once for every check below.
const StorageDesignData& GameData()
{
    // A function-local static runs the lambda on the first call only, so the files are not read
    // before a test asks for them. Later callers share the same object, which lets tests compare
    // item pointers directly.
    static StorageDesignData data = [] {
        StorageDesignData d;
        // The outcome of the load is not examined here. GameDataLoadsWithoutErrors checks ok() and
        // prints the report, so look at that test first when many others fail together.
        d.Load(kData);
        return d;
    }();
    return data;
}

// Builds a complete set of sources in which just the items vary. The Commons group names Teapot_1
// and Chair, so a caller who wants a load without errors must supply both of these ids.
StorageDesignData::Sources SmallSources(const std::string& items)
{
    StorageDesignData::Sources s;
    s.items = {{"items/Test.json", items}};
    s.groups = {"ItemGroups.json", R"([{"id":"Commons","GroupedStorageObjects":["Teapot_1","Chair"]}])"};
    s.collections = {"ItemCollections.json", R"([{"id":"None","CollectionCategory":"NONE","AllCollectionGroups":[]}])"};
    s.settings = {"ItemSettings.json", R"({"AllCommonObjects":"Commons","AllCollectionObjects":"None",
                   "AllSpecialObjects":"Commons","AllBoxes":"Commons","orderObjectsBy":"VoxelCount"})"};
    std::string cities;
    for (int c = 1; c <= 10; ++c) {
        // Pads to two digits: 5 gives City_05 and 10 gives City_10. These ids must match the names
        // the loader looks for.
        const std::string id = (c < 10 ? "City_0" : "City_") + std::to_string(c);
        // The comma goes before each record except the first, which keeps the joined text a valid
        // JSON array.
        cities += std::string(cities.empty() ? "" : ",") + R"({"id":")" + id + R"(","CityIndex":")" + id +
                  R"(","MinPrice":100,"MaxPrice":200,"ThisCityStorageObjects":{"CommonStorageObjects":"Commons",
                  "StorageItemsCollections":"None","StorageSpecialItems":"Commons"}})";
    }
    s.cities = {"Cities.json", "[" + cities + "]"};
    return s;
}

// Makes one valid item record in which the id, ObjectID and name number vary; tests then break a
// single field of it. The id is pasted in without escaping, so it must not hold quotes or
// backslashes.
std::string Item(const std::string& id, int objectId, int nameId)
{
    return R"({"id":")" + id + R"(","ObjectID":)" + std::to_string(objectId) + R"(,"LocalizedNamesEnum":)" +
           std::to_string(nameId) + R"(,"objectType":"Common","price":10,"voxels":[1,1,1],"objectCategory":"Kitchen",
           "stackable":"Anywhere","Settings":"InsideBox","AssetRef":"models/x","ObjectSprite":"pictures/x.png"})";
}

} // namespace

TEST(StorageDesignData, GameDataLoadsWithoutErrors)
{
    EXPECT_TRUE(GameData().ok()) << ErrorsOf(GameData());
    // A lower bound and not an exact count, so adding items does not break the test.
    EXPECT_GE(GameData().Items().size(), 60u);
}

TEST(StorageDesignData, EveryItemHasAUniqueIdInRangePositiveSizeAndItsFiles)
{
    std::set<int> ids;
    std::set<int> nameIds;
    for (const StorageObjectSO* item : GameData().Items()) {
        SCOPED_TRACE(item->NameForChecking);
        EXPECT_GE(item->ObjectID, 1);
        EXPECT_LE(item->ObjectID, 1999);
        // insert returns false in second when the value was already in the set, so the later of
        // two equal ids is the one reported.
        EXPECT_TRUE(ids.insert(item->ObjectID).second) << "repeated ObjectID";
        EXPECT_TRUE(nameIds.insert(item->NameTextID()).second) << "two items share a name";
        EXPECT_GT(item->voxels.x, 0);
        EXPECT_GT(item->voxels.y, 0);
        EXPECT_GT(item->voxels.z, 0);
        EXPECT_GE(item->price, 0);
        EXPECT_GT(item->objectScale, 0.0f);
        EXPECT_TRUE(fs::is_regular_file(kData / item->ObjectSprite.path)) << item->ObjectSprite.path;
        // A new model and error list for each item keep one item's parts and errors from showing
        // up under the next.
        ItemModelDescription model;
        std::vector<engine::DataError> errors;
        // AssetRef holds a path without its extension, so "models/x" is read from "models/x.json"
        // under the data folder. The first error is printed only if there is one, since front() on
        // an empty vector is undefined.
        EXPECT_TRUE(ItemModelDescription::Load(item->AssetRef.path + ".json", model, &errors, kData))
            << (errors.empty() ? "" : errors.front().ToString());
    }
}

// Gathers the distinct values found across all items and then compares how many there are. Adding
// a value to one of these enums means adding an item that uses it and raising the count below.
TEST(StorageDesignData, DataCoversEveryKindCategoryRuleAndSize)
{
    std::set<ObjectType> types;
    std::set<ObjectCategory> categories;
    std::set<ObjectSettings> settings;
    std::set<Stackable> stacking;
    bool fillers = false, largest = false, smallest = false, cheapest = false, dearest = false;
    for (const StorageObjectSO* item : GameData().Items()) {
        types.insert(item->objectType);
        // Boxes are left out so that a box's own category cannot hide the lack of a real item in
        // that category.
        if (item->objectType != ObjectType::_BOX) categories.insert(item->objectCategory);
        settings.insert(item->Settings);
        stacking.insert(item->stackable);
        // The price landmarks count for common items alone; a rare item priced 5000 would not
        // satisfy the dearest check.
        if (item->objectType == ObjectType::Common) {
            // The comparison binds tighter than |=, so a flag that has become true stays true for
            // the rest of the loop.
            fillers |= item->price == 0;
            cheapest |= item->price == 10;
            dearest |= item->price == 5000;
        }
        largest |= item->voxels == Vector3Int(4, 3, 2);
        smallest |= item->voxels == Vector3Int(1, 1, 1);
    }
    EXPECT_EQ(types.size(), 5u);
    EXPECT_EQ(categories.size(), 16u) << "every category but NONE";
    EXPECT_EQ(settings.size(), 4u);
    EXPECT_EQ(stacking.size(), 3u);
    EXPECT_TRUE(fillers && cheapest && dearest && largest && smallest);

    const StorageDesignData& data = GameData();
    // ASSERT and not EXPECT, because the loop below dereferences the pointer.
    ASSERT_TRUE(data.AllCollectionObjects);
    for (const StorageObjectGroupSO* collection : data.AllCollectionObjects->AllCollectionGroups) {
        SCOPED_TRACE(collection->GroupName);
        EXPECT_GE(collection->GroupedStorageObjects.size(), 3u);
        EXPECT_LE(collection->GroupedStorageObjects.size(), 5u);
        for (const StorageObjectSO* member : collection->GroupedStorageObjects) EXPECT_EQ(member->objectType, ObjectType::Rare);
    }
}

// Collects, for each category, the distinct voxel counts of the boxes that accept it. Two boxes of
// 8 voxels count as one size, so a second box of equal volume does not help a category pass.
TEST(StorageDesignData, EveryPackableCategoryHasABoxOfTwoOrMoreSizes)
{
    const StorageDesignData& data = GameData();
    ASSERT_TRUE(data.AllBoxes);
    std::map<ObjectCategory, std::set<int>> boxSizes;
    for (const StorageObjectSO* box : data.AllBoxes->GroupedStorageObjects) {
        EXPECT_EQ(box->objectType, ObjectType::_BOX) << box->NameForChecking;
        // Boxes that choose their contents by another rule than categories add nothing to the map.
        if (box->canBoxThese == CanBoxThese::Categorys)
            for (ObjectCategory c : box->BoxOnlyTheseCategories) boxSizes[c].insert(box->VoxelCount());
    }
    for (const StorageObjectSO* item : data.Items()) {
        if (item->Settings != ObjectSettings::InsideBox && item->Settings != ObjectSettings::EndpointOrInsideBox) continue;
        // operator[] creates an empty set for a category that no box accepts, so such a category
        // fails with size 0 instead of reading a missing entry.
        EXPECT_GE(boxSizes[item->objectCategory].size(), 2u)
            << item->NameForChecking << " of " << NameOf(item->objectCategory);
    }
}

TEST(StorageDesignData, TenCitiesInOrderWithPricesAndPools)
{
    const auto& cities = GameData().Cities();
    ASSERT_EQ(cities.size(), 10u);
    for (size_t i = 0; i < cities.size(); ++i) {
        SCOPED_TRACE(i);
        // The enum value must equal the position in the list, so the first city has value 0.
        EXPECT_EQ(static_cast<size_t>(cities[i]->CityIndex), i);
        EXPECT_LT(cities[i]->MinPrice, cities[i]->MaxPrice);
        const StorageObjectsCombined& pools = cities[i]->ThisCityStorageObjects;
        EXPECT_TRUE(pools.CommonStorageObjects && pools.StorageItemsCollections && pools.StorageSpecialItems);
        // The first city has no predecessor, and i - 1 would wrap around because size_t is
        // unsigned.
        if (i > 0) {
            EXPECT_GT(cities[i]->MinPrice, cities[i - 1]->MinPrice);
        }
    }
}

TEST(StorageDesignData, EveryItemAndCollectionNameHasAnEnglishText)
{
    std::ifstream in(kData / "Texts" / "English.txt");
    // A missing text file skips the test instead of failing it.
    if (!in) GTEST_SKIP() << "no English text resource yet";
    std::set<int> ids;
    // atoi reads the number at the start of a line and stops at the first other character. A line
    // starting with 4029 adds 4029, while a line starting with letters adds 0.
    for (std::string line; std::getline(in, line);) ids.insert(std::atoi(line.c_str()));
    for (const StorageObjectSO* item : GameData().Items())
        EXPECT_TRUE(ids.count(item->NameTextID())) << item->NameForChecking;
    for (const StorageObjectGroupSO* g : GameData().AllCollectionObjects->AllCollectionGroups)
        EXPECT_TRUE(ids.count(TextId(g->LocalizedGroupNames.ObjectNameEnum))) << g->GroupName;
}

// Keeps a good Teapot_1 with ObjectID 7 in first place and varies the ObjectID of the Chair behind
// it. The values 0 and 2000 sit just outside the allowed range, and 7 is in range but already
// taken.
TEST(StorageDesignData, OutOfRangeOrRepeatedIdsAreRejectedNamingFileAndItem)
{
    struct Case {
        int id;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{{0, "outside 1..1999"}, {2000, "outside 1..1999"}, {-5, "outside 1..1999"},
                                           {7, "repeats ObjectID 7 of \"Teapot_1\""}}) {
        StorageDesignData data;
        data.LoadSources(SmallSources("[" + Item("Teapot_1", 7, 4029) + "," + Item("Chair", c.id, 3003) + "]"));
        // The Commons group still names the rejected Chair, so a single error also shows that this
        // reference is not reported a second time.
        ASSERT_EQ(data.errors().size(), 1u) << data.ErrorReport();
        const engine::DataError& e = data.errors().front();
        EXPECT_EQ(e.file, "items/Test.json");
        // The index is the zero-based place in the file's array, so the Chair, second in the list,
        // is [1].
        EXPECT_EQ(e.field, "[1].ObjectID");
        EXPECT_NE(e.message.find("item \"Chair\""), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        // The rejected item is in no group and cannot be found.
        EXPECT_EQ(data.FindItem("Chair"), nullptr);
        ASSERT_TRUE(data.AllCommonObjects);
        ASSERT_EQ(data.AllCommonObjects->GroupedStorageObjects.size(), 1u);
        EXPECT_EQ(data.AllCommonObjects->GroupedStorageObjects[0]->NameForChecking, "Teapot_1");
    }
}

// Puts several faults into one load and looks for all of them in one report, so the loader must
// carry on after the first error.
TEST(StorageDesignData, BadFieldsAndMissingReferencesAreNamed)
{
    StorageDesignData data;
    std::string bad = Item("Chair", 8, 3003);
    // The text to replace is 7 characters long. Setting the middle size to 0 is what makes the
    // report point at voxels[1].
    bad.replace(bad.find("[1,1,1]"), 7, "[1,0,1]");
    // The length 25 covers the quoted key, the colon and the four digits of 3003; it must change
    // if the name number gets longer or shorter.
    bad.replace(bad.find("\"LocalizedNamesEnum\":3003"), 25, "\"LocalizedNamesEnum\":7");
    auto sources = SmallSources("[" + Item("Teapot_1", 7, 4029) + "," + bad + "]");
    // No item has the id Kettle_9, so this entry is a reference that cannot be resolved.
    sources.groups.second = R"([{"id":"Commons","GroupedStorageObjects":["Teapot_1","Chair","Kettle_9"]}])";
    data.LoadSources(sources);
    const std::string report = data.ErrorReport();
    EXPECT_NE(report.find("items/Test.json"), std::string::npos) << report;
    EXPECT_NE(report.find("[1].voxels[1]"), std::string::npos) << report;
    EXPECT_NE(report.find("[1].LocalizedNamesEnum"), std::string::npos) << report;
    EXPECT_NE(report.find("ItemGroups.json"), std::string::npos) << report;
    EXPECT_NE(report.find("Kettle_9"), std::string::npos) << report;
}

// Each case alters a working set of sources in one way and expects the load to fail with a message
// naming the source concerned.
TEST(StorageDesignData, FilesWithoutTheRecordsTheGameNeedsAreNamed)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(StorageDesignData::Sources&);
        const char* message;
    };
    // In the missing-city case, find hits the first City_05, which is the record's id. Its
    // CityIndex still says City_05, yet the city must be reported as missing.
    const Case cases[] = {
        {"no cities", [](StorageDesignData::Sources& s) { s.cities.second = "[]"; }, "Cities.json: holds 0 records, at least 1 needed"},
        {"a city missing",
         [](StorageDesignData::Sources& s) { s.cities.second.replace(s.cities.second.find("City_05"), 7, "City_04"); },
         "Cities.json: no city City_05, which is needed"},
        {"no groups", [](StorageDesignData::Sources& s) { s.groups.second = "[]"; }, "ItemGroups.json: holds 0 records"},
        {"no settings", [](StorageDesignData::Sources& s) { s.settings.second = "[]"; }, "ItemSettings.json: holds 0 records"},
        {"no items", [](StorageDesignData::Sources& s) { s.items = {{"items/Test.json", "[]"}}; }, "items: holds no items"},
    };
    {
        // The unchanged sources have to load first; otherwise the failures below would prove
        // nothing about the changes.
        StorageDesignData data;
        EXPECT_TRUE(data.LoadSources(SmallSources("[" + Item("Teapot_1", 7, 4029) + "," + Item("Chair", 8, 3003) + "]")))
            << data.ErrorReport();
    }
    for (const Case& c : cases) {
        // The sources are rebuilt for each case so that one change does not carry over into the
        // next.
        auto sources = SmallSources("[" + Item("Teapot_1", 7, 4029) + "," + Item("Chair", 8, 3003) + "]");
        c.change(sources);
        StorageDesignData data;
        EXPECT_FALSE(data.LoadSources(sources)) << c.name;
        EXPECT_NE(data.ErrorReport().find(c.message), std::string::npos) << c.name << "\n" << data.ErrorReport();
    }
}

TEST(ItemModelDescription, TemplateBuildsOneRendererPerPartUnderAStorageObject)
{
    engine::Engine engine;
    const StorageObjectSO* bike = GameData().FindItem("Bicycle");
    ASSERT_TRUE(bike);
    ItemModelDescription model;
    ASSERT_TRUE(ItemModelDescription::Load(bike->AssetRef.path + ".json", model, nullptr, kData));
    // BuildTemplate supplies the object to copy, and the checks below run on the instantiated
    // copy, so they also show that the parts survive copying.
    engine::GameObject* copy = engine::GameObject::Instantiate(model.BuildTemplate());
    ASSERT_TRUE(copy->GetComponent<StorageObject>());
    const auto renderers = copy->GetComponentsInChildren<engine::MeshRenderer>(true);
    EXPECT_EQ(renderers.size(), model.parts.size());
    EXPECT_GE(model.parts.size(), 3u) << "a bike of a few parts, not a grey cube";

    // The registry is shared by the whole process. It is emptied first so that the lookup below
    // depends on this call alone, and again at the end so that nothing is left for other tests.
    engine::AssetLoader::Reset();
    EXPECT_EQ(RegisterItemModelTemplates(GameData(), kData), static_cast<int>(GameData().Items().size()));
    EXPECT_TRUE(engine::AssetLoader::IsRegistered(bike->AssetRef.path));
    engine::AssetLoader::Reset();
}

// Runs the real data through the whole planning path for each city: the service draws pools, the
// garage turns them into loose things and planned boxes, and the total value is compared with the
// city's lowest price.
TEST(StorageDesignData, GameDataServesTheItemServiceAndPlansUnitsOfEveryCity)
{
    StorageWorld world;
    // With no tutorial running, targets come from the city's prices and not from the fixed
    // tutorial amounts.
    StorageTutorialLink::CanIRunGlobalTutorialHook = [](TutorialProgressGlobal) { return false; };
    world.items->UseDesignData(GameData());
    world.items->AwakeInitialize();
    // The service's item list leaves boxes out, hence the subtraction below.
    size_t boxes = GameData().AllBoxes->GroupedStorageObjects.size();
    EXPECT_EQ(world.items->AllStorageObjects.size(), GameData().Items().size() - boxes);
    for (const StorageObjectSO* item : world.items->AllStorageObjects)
        EXPECT_EQ(world.items->GetObjectFromID(item->ObjectID), item);

    auto* garage = engine::GameObject::Create("Garage")->AddComponent<StorageManagerGarage>();
    garage->AllBoxes = GameData().AllBoxes;
    for (const CitiesSO* city : GameData().Cities()) {
        SCOPED_TRACE(static_cast<int>(city->CityIndex));
        // Must come before the pools are drawn, because the calls on the next line take no city
        // argument.
        world.save->LastSavedData.CurrentCityData->CityIndex = city->CityIndex;
        SeparatedStorageObjects pools = world.items->ReturnStorageOBjects(world.items->GiveMeAllAvailableStorageOBjects());
        std::vector<const StorageObjectSO*> things;
        std::vector<BoxedObjects> planned;
        garage->CreateStorageOBjects(*city, pools, things, planned, true, true);
        int value = 0;
        // Boxes stand among the loose things but add no value themselves; their contents are added
        // from the plan below. Loose items worth 40 and a box holding 30 and 20 give 90.
        for (const StorageObjectSO* thing : things)
            if (thing->objectType != ObjectType::_BOX) value += thing->price;
        for (const BoxedObjects& box : planned) {
            ASSERT_TRUE(box.BoxObject);
            EXPECT_FALSE(box.InsideBoxObjects.empty());
            for (const StorageObjectSO* inside : box.InsideBoxObjects) value += inside->price;
        }
        EXPECT_GE(value, city->MinPrice) << "the pools can reach the city's lowest target";
        // Planning takes the never-found commons it picks out of the service's list. Without this
        // refill, later cities would be planned from a shorter list.
        world.items->UpdateAlreadyDiscoveredItems();  // the never-found commons come back
    }
}

// Once the player has found every common item, a unit's value comes from its
// city's own pools alone; they hold enough, from cheap to costly, to reach the
// lowest target of every city, draw after draw.
TEST(StorageDesignData, EveryCitysOwnPoolsReachItsTargetsOnceEveryCommonIsFound)
{
    StorageWorld world;
    StorageTutorialLink::CanIRunGlobalTutorialHook = [](TutorialProgressGlobal) { return false; };
    world.items->UseDesignData(GameData());
    world.items->AwakeInitialize();
    ASSERT_TRUE(world.save->LastSavedData.AllObjectSavedData);
    // Marks each common item as found in the save. The service sees this only after the update
    // call that follows.
    for (const StorageObjectSO* item : GameData().AllCommonObjects->GroupedStorageObjects)
        world.save->LastSavedData.AllObjectSavedData->AddToArray(item->ObjectID);
    world.items->UpdateAlreadyDiscoveredItems();
    // If the list were not empty, never-found commons could raise the sums and hide a city whose
    // own pools are too poor.
    ASSERT_TRUE(world.items->NotDiscoveredCommonItems.empty());

    for (const CitiesSO* city : GameData().Cities()) {
        SCOPED_TRACE(static_cast<int>(city->CityIndex));
        world.save->LastSavedData.CurrentCityData->CityIndex = city->CityIndex;
        for (int draw = 0; draw < 20; ++draw) {
            // Drawn afresh each time, since the generator removes the collection and special items
            // it picks from the pools it is given.
            SeparatedStorageObjects pools = world.items->ReturnStorageOBjects(world.items->GiveMeAllAvailableStorageOBjects());
            int value = 0;
            for (const StorageObjectSO* item : world.items->LevelObjectsGenerator->GenerateStorageObjects(
                     city->MinPrice, city->MaxPrice, pools, false, false))
                value += item->price;
            ASSERT_GE(value, city->MinPrice) << "draw " << draw;
        }
    }
}

// Builds the hub through the game's own builder instead of the test world, so it also covers the
// wiring that passes the data to the item service and registers the models.
TEST(StorageDesignData, TheHubAsTheGameBuildsItKnowsEveryItemAndItsModel)
{
    // Keeps saved progress from an earlier run out of the test; the check for a first run with
    // nothing found depends on it.
    PlayerPrefs::UseInMemory();
    engine::Resources::SetDataDir(kData);
    engine::AssetLoader::Reset();
    {
        engine::Engine engine;
        engine::SceneManager::Get().Register("Hub", [](engine::Scene& s) { BuildPersistentHub(s); });
        engine::SceneManager::Get().LoadSceneNow("Hub");
        // One frame of a sixtieth of a second runs before the hub's singleton is read.
        engine.Step(1.0 / 60);
        ASSERT_TRUE(PernamentScene::instance);
        const ItemsDistributionManager& items = *PernamentScene::instance->itemDistributMgr;
        const size_t boxes = GameData().AllBoxes->GroupedStorageObjects.size();
        EXPECT_EQ(items.AllStorageObjects.size(), GameData().Items().size() - boxes);
        EXPECT_EQ(items.NotDiscoveredCommonItems.size(), GameData().AllCommonObjects->GroupedStorageObjects.size())
            << "a first run has found nothing";
        EXPECT_EQ(items.AllCities.size(), 10u);
        for (const StorageObjectSO* item : GameData().Items())
            EXPECT_TRUE(engine::AssetLoader::IsRegistered(item->AssetRef.path)) << item->NameForChecking;
        // The scenes are cleared while the engine still exists.
        engine::SceneManager::Get().Clear();
    }
    // Both settings are global, so they are put back for whichever test runs next.
    engine::AssetLoader::Reset();
    engine::Resources::SetDataDir({});
}
