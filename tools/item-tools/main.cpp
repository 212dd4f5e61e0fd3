// The item authoring tools, on a data folder they are given. Every path named
// on the command line is relative to that folder; anything that would leave
// it is refused. Each command prints what it changed; bad input is reported
// with its file and the command exits with status 2 (1 for a failed check).
//
//   item-tools DATA check-ids                    items whose ObjectID repeats another's
//   item-tools DATA free-id                      the smallest unused ObjectID
//   item-tools DATA name ASSET_NAME...           display names made from asset names
//   item-tools DATA gather-models TREE DATABASE  a model database from a tree of groups
//   item-tools DATA test-place ITEM [PICTURE]    one item placed alone in a test garage
//   item-tools DATA photograph [--size N] [MODEL...]   item pictures into pictures/items/
//   item-tools DATA clean-materials              model colours made opaque where alpha is 0

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/devtools/EditorSetObjectProperties.h"
#include "game/devtools/ObjectDatabase.h"
#include "game/devtools/ObjectPhotographer.h"
#include "game/garage/GarageDesign.h"
#include "game/scenes/GarageSceneBuilder.h"
#include "game/storage/GarageController.h"
#include "game/storage/ItemModelDescription.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageGenerator.h"
#include "game/storage/StorageManagerGarage.h"
#include "game/storage/StorageObject.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// The commands return these and main passes them on as the exit status. CheckFailed means that the
// input was read but the answer is no: a repeated ObjectID, none left free, or an item that found
// no room.
constexpr int CheckFailed = 1, BadInput = 2;

// Returns the status together with printing the message, so a command reports and leaves in one
// return statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "item-tools: %s\n", message.c_str());
    return BadInput;
}

// A path named on the command line, inside the data folder; none when it would leave it.
std::optional<fs::path> Inside(const fs::path& data, const std::string& relative)
{
    // An absolute path is refused before the join, where it would replace the data folder instead
    // of extending it. This holds even for one that points into the folder.
    if (relative.empty() || fs::path(relative).is_absolute()) return std::nullopt;
    std::error_code ec;
    // weakly_canonical resolves ".." and symbolic links, and accepts a path whose last parts do
    // not exist yet, which a new database or picture file needs.
    const fs::path full = fs::weakly_canonical(data / relative, ec);
    if (ec) return std::nullopt;
    // The comparison goes by path component, not by character. With the data folder /a/data,
    // "../data2/x" becomes /a/data2/x, differs at data2 and is refused, while "x/../y" becomes
    // /a/data/y and passes. The data folder has to be canonical already, as main makes it, or a
    // link within it could make an inner path look like an outer one.
    const auto [end, _] = std::mismatch(data.begin(), data.end(), full.begin(), full.end());
    if (end != data.end()) return std::nullopt;
    return full;
}

// Binary mode keeps the bytes as they are in the file, so CleanMaterials can write back unchanged
// what it does not edit. No value means that the file could not be opened; an empty file gives an
// empty string.
std::optional<std::string> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text goes into a .tmp file beside the target, which then takes the target's name. The old
// file itself is not opened for writing, so it keeps its content up to the rename.
bool WriteFile(const fs::path& file, const std::string& text)
{
    const fs::path temporary = file.string() + ".tmp";
    {
        // The stream closes at the end of this block, so its buffer is flushed before the file is
        // renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return !ec;
}

// A folder that is missing or cannot be read gives an empty list instead of an exception, and the
// callers report an empty list as an error. Sorting gives a fixed order, which directory listing
// does not.
std::vector<fs::path> JsonFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every item of items/*.json by its id and ObjectID, before any check drops one.
bool ReadItemIds(const fs::path& data, std::vector<ItemIdEntry>& out)
{
    const std::vector<fs::path> files = JsonFiles(data / StorageDesignData::ItemsFolder);
    if (files.empty()) {
        std::fprintf(stderr, "item-tools: no item files in %s/\n", StorageDesignData::ItemsFolder);
        return false;
    }
    // A bad file or entry is reported and skipped while the reading goes on, so one run shows the
    // problems of all the files. The good entries are in out even when the result is false.
    bool ok = true;
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, data).string();
        const std::optional<std::string> text = ReadFile(file);
        // With exceptions turned off, broken JSON parses to a discarded value, and an unreadable
        // file becomes null. Neither is an array, so both end in the message below.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!doc.is_array()) {
            std::fprintf(stderr, "item-tools: %s: not a list of items\n", name.c_str());
            ok = false;
            continue;
        }
        for (size_t i = 0; i < doc.size(); ++i) {
            const nlohmann::json& item = doc[i];
            if (!item.is_object() || !item.contains("id") || !item["id"].is_string() || !item.contains("ObjectID") ||
                !item["ObjectID"].is_number_integer()) {
                std::fprintf(stderr, "item-tools: %s[%zu]: an item needs a text \"id\" and a whole \"ObjectID\"\n",
                             name.c_str(), i);
                ok = false;
                continue;
            }
            // Read as long long, so that a number too large for int is caught by the range check
            // instead of being cut down to a valid looking id. An ObjectID of 0 passes here;
            // CheckIds reports it.
            const auto id = item["ObjectID"].get<long long>();
            if (id < 0 || id > EditorSetObjectProperties::MaxObjectID) {
                std::fprintf(stderr, "item-tools: %s[%zu]: ObjectID %lld is outside 1..%d\n", name.c_str(), i, id,
                             EditorSetObjectProperties::MaxObjectID);
                ok = false;
                continue;
            }
            out.push_back({item["id"].get<std::string>(), static_cast<int>(id), name});
        }
    }
    return ok;
}

// One entry that cannot be read ends the command with BadInput before any ids are compared,
// because a list with gaps could not show that every ObjectID is used once.
int CheckIds(const fs::path& data)
{
    std::vector<ItemIdEntry> items;
    if (!ReadItemIds(data, items)) return BadInput;
    int repeated = 0;
    // The pairs are positions in items. Both (2, 5) and (5, 2) would name the same two entries,
    // and only the first is printed and counted.
    for (const auto& [i, j] : EditorSetObjectProperties::CheckForSameIDs(items))
        if (i < j) {  // each pair once
            const ItemIdEntry &a = items[i], &b = items[j];
            std::printf("ObjectID %d is used by %s (%s) and %s (%s)\n", a.ObjectID, a.name.c_str(), a.file.c_str(),
                        b.name.c_str(), b.file.c_str());
            ++repeated;
        }
    // ReadItemIds lets 0 through, so it is counted here as a failed check and not as bad input.
    for (const ItemIdEntry& item : items)
        if (item.ObjectID == 0) {
            std::printf("ObjectID 0 of %s (%s) is not a valid id\n", item.name.c_str(), item.file.c_str());
            ++repeated;
        }
    if (repeated) {
        std::printf("check-ids: %d problem(s) in %zu items\n", repeated, items.size());
        return CheckFailed;
    }
    std::printf("check-ids: %zu items, every ObjectID used once\n", items.size());
    return 0;
}

// An item that cannot be read stops the command, since its ObjectID could be the very one offered
// as free.
int FreeId(const fs::path& data)
{
    std::vector<ItemIdEntry> items;
    if (!ReadItemIds(data, items)) return BadInput;
    std::vector<int> ids;
    for (const ItemIdEntry& item : items) ids.push_back(item.ObjectID);
    const std::optional<int> free = EditorSetObjectProperties::GiveMeFreeID(ids);
    if (!free) {
        std::fprintf(stderr, "item-tools: every ObjectID from 1 to %d is taken\n", EditorSetObjectProperties::MaxObjectID);
        return CheckFailed;
    }
    std::printf("%d\n", *free);
    return 0;
}

// Works on the text of the arguments alone, so the assets need not exist. main still requires a
// valid data folder in front of the command.
int Names(const std::vector<std::string>& assets)
{
    if (assets.empty()) return Fail("name needs at least one asset name");
    for (const std::string& asset : assets)
        std::printf("%s -> %s\n", asset.c_str(), EditorSetObjectProperties::GetName(asset).c_str());
    return 0;
}

// Calls itself for each subgroup, so the JSON nests as deep as the tree. ordered_json keeps the
// keys in the order they are set here, where plain json would sort them.
ordered_json GroupJson(const StorageObjectsSubGroup& group)
{
    ordered_json out;
    out["Name"] = group.Name;
    out["AllStorageObjects"] = group.AllStorageObjects;
    // Set before the loop, so that a group without subgroups still writes the key, as an empty
    // list.
    out["SubGroups"] = ordered_json::array();
    for (const StorageObjectsSubGroup& sub : group.SubGroups) out["SubGroups"].push_back(GroupJson(sub));
    return out;
}

// One group tree from its text; name is the file errors name.
bool ReadTree(const std::string& name, const std::string& text, StorageObjectsSubGroup& out, std::string& why)
{
    // The registry lives for this one call, so the tree from the command line and the one from the
    // database do not mix. All() hands out pointers, which is why the tree is copied into out
    // before the registry goes.
    engine::DataRegistry registry;
    registry.LoadText<StorageObjectsSubGroup>(name, text, [](engine::DataReader& r) {
        return StorageObjectsSubGroup::Read(r);
    });
    const std::vector<const StorageObjectsSubGroup*> all = registry.All<StorageObjectsSubGroup>();
    if (!registry.Finish() || all.size() != 1) {
        // A registry without errors can still hold no tree or several, and then it has no report
        // to give, so that case gets its own text.
        why = registry.ok() ? name + ": one group tree expected" : registry.ErrorReport();
        return false;
    }
    out = *all.front();
    return true;
}

// Collects every missing model of the group and its subgroups as "group: model" instead of
// stopping at the first, so GatherModels can print them all at once. Inside is asked first: a name
// such as "../../x" leads out of the data folder and counts as unknown without a look at the disk.
void UnknownModels(const fs::path& data, const StorageObjectsSubGroup& group, std::vector<std::string>& unknown)
{
    for (const std::string& model : group.AllStorageObjects)
        if (!Inside(data, "models/" + model + ".json") || !fs::is_regular_file(data / "models" / (model + ".json")))
            unknown.push_back(group.Name + ": " + model);
    for (const StorageObjectsSubGroup& sub : group.SubGroups) UnknownModels(data, sub, unknown);
}

// Reads and checks the new tree, reads the existing database, merges the two in memory and writes
// once at the end. The returns for bad input all come before that write, so they leave the
// database file as it was.
int GatherModels(const fs::path& data, const std::vector<std::string>& args)
{
    if (args.size() != 2) return Fail("gather-models needs a group tree and a database file, both in the data folder");
    const std::optional<fs::path> treeFile = Inside(data, args[0]), databaseFile = Inside(data, args[1]);
    if (!treeFile || !databaseFile) return Fail("gather-models: a path leaves the data folder");

    FillDatabaseWithStorageObjects fill;
    std::string why;
    const std::optional<std::string> treeText = ReadFile(*treeFile);
    if (!treeText) return Fail("cannot read " + args[0]);
    if (!ReadTree(args[0], *treeText, fill.AllSubGroups, why)) return Fail(why);
    std::vector<std::string> unknown;
    UnknownModels(data, fill.AllSubGroups, unknown);
    for (const std::string& u : unknown) std::fprintf(stderr, "item-tools: no model file for %s\n", u.c_str());
    if (!unknown.empty()) return BadInput;

    ObjectDatabase database;
    if (fs::exists(*databaseFile)) {
        const std::optional<std::string> text = ReadFile(*databaseFile);
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!doc.is_object() || !doc.contains("AllObjectsWithSubGroups"))
            return Fail(args[1] + ": not a model database (it is left as it is)");
        // Only the group tree is taken from the old file. Its flat AllStorageObjects list is not
        // read; the one written below comes from the database after its refresh.
        if (!ReadTree(args[1], doc["AllObjectsWithSubGroups"].dump(), database.AllObjectsWithSubGroups, why))
            return Fail(why);
    } else {
        database.AllObjectsWithSubGroups.Name = "All";
    }
    fill.Database = &database;
    // Has to be asked before the fill, because afterwards the group is in the database either way
    // and the message could not tell "replaced" from "added".
    const bool replacing = fill.CheckIfAlreadyFilled(fill.AllSubGroups) >= 0;
    fill.FillDatagase();
    engine::Log::SetQuiet(true);  // the walk logs each group's name
    database.RefreshAllStorageObjects();

    ordered_json out;
    out["AllObjectsWithSubGroups"] = GroupJson(database.AllObjectsWithSubGroups);
    out["AllStorageObjects"] = database.AllStorageObjects;
    if (!WriteFile(*databaseFile, out.dump(1) + "\n")) return Fail("cannot write " + args[1]);
    std::printf("gather-models: %s group \"%s\" in %s; the database lists %zu models\n",
                replacing ? "replaced" : "added", fill.AllSubGroups.Name.c_str(), args[1].c_str(),
                database.AllStorageObjects.size());
    return 0;
}

// Builds a garage scene without a window of its own flow, lets the bench place the one item, then
// reads the result from the garage's voxels. A model that does not load is bad input; one that
// loads but takes no cell is a failed check.
int TestPlace(const fs::path& data, const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2) return Fail("test-place needs an item id and, optionally, a picture file");
    std::optional<fs::path> picture;
    // The assignment inside the condition keeps the resolved path for the end of the command,
    // while a path that leaves the folder is refused before anything is built.
    if (args.size() == 2 && !(picture = Inside(data, args[1]))) return Fail("test-place: the picture would leave the data folder");

    // GameItemData is given no folder, so it depends on main having called SetDataDir first.
    const StorageDesignData& items = GameItemData();
    const StorageObjectSO* item = items.FindItem(args[0]);
    if (!item) return Fail("no item \"" + args[0] + "\" in " + StorageDesignData::ItemsFolder + "/");
    std::vector<engine::DataError> errors;
    const GarageDesign garage = GarageDesign::Load(data, &errors);
    for (const engine::DataError& e : errors) std::fprintf(stderr, "item-tools: %s\n", e.ToString().c_str());
    if (!errors.empty()) return BadInput;

    engine::Engine engine;
    engine::AssetLoader::Reset();
    engine::Camera* camera = nullptr;
    auto& scenes = engine::SceneManager::Get();
    // The builder captures by reference: it hands the camera out for the picture step, and it
    // needs garage to stay alive while the scene loads.
    scenes.Register("_ItemBench", [&](engine::Scene& scene) {
        camera = scene.CreateRoot("Camera")->AddComponent<engine::Camera>();
        BuildGarageContent(scene, camera, garage);
    });
    if (!scenes.LoadSceneNow("_ItemBench")) return Fail("the test garage did not build");
    scenes.SetActiveScene("_ItemBench");
    engine.Step(1.0 / 60);
    StorageManagerGarage* manager = engine.FindObjectOfType<StorageManagerGarage>();
    if (!manager || !manager->TestingGarage || !manager->myGenerator) return Fail("the test garage has no generator");

    auto* bench = engine::GameObject::Create("EditorSetObjectProperties")->AddComponent<EditorSetObjectProperties>();
    // The list holds just the chosen item, so the bench has nothing else to pick. These fields are
    // set before the routine starts.
    bench->StorageObjectsList = {item};
    bench->generator = manager->myGenerator.get();
    bench->StorageManager = manager;
    bench->TestingGarage = manager->TestingGarage;
    engine::RoutineHandle run = bench->StartRoutine(bench->generateItem(true));
    // The limit keeps a routine that does not finish from hanging the tool. Reaching it is no
    // error by itself; the checks of myObject and of the cells below decide the outcome.
    engine.StepUntil([&] { return run.IsDone(); }, 2000);
    GarageController* place = manager->TestingGarage.get();
    if (!bench->myObject) return Fail("the model of " + args[0] + " (" + item->AssetRef.path + ") did not load");

    int cells = 0;
    // The corners start beyond any real cell, so the first one found replaces both. Cells (2, 0,
    // 1) and (3, 1, 1) end as low (2, 0, 1) and high (3, 1, 1), both inclusive. With no cell found
    // they keep their start values, so cells is tested before they are printed.
    Vector3Int low{1 << 30, 1 << 30, 1 << 30}, high{-1, -1, -1};
    for (const VoxelCube& cell : place->Voxels.cells)
        if (cell.GetObjectInVoxels() == bench->myObject.get()) {
            ++cells;
            const Vector3Int p = cell.vector3DPosition;
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    if (cells == 0) {
        std::printf("test-place: %s (\"%s\", %d x %d x %d cells) found no room in the garage\n", args[0].c_str(),
                    bench->ObjectName.c_str(), item->voxels.x, item->voxels.y, item->voxels.z);
        return CheckFailed;
    }
    std::printf("test-place: %s (\"%s\") takes %d cells, from (%d, %d, %d) to (%d, %d, %d)\n", args[0].c_str(),
                bench->ObjectName.c_str(), cells, low.x, low.y, low.z, high.x, high.y, high.z);
    if (picture) {
        // Reached only for an item that was placed. The garage is opened and 240 frames are run
        // before the camera renders, so the picture shows the state after them.
        place->OpenGarageTest();
        engine.StepFrames(240);
        auto target = std::make_shared<engine::RenderTexture>(540, 960);
        camera->SetTargetTexture(target);
        camera->Render();
        fs::create_directories(picture->parent_path());
        if (!target->image().WritePng(picture->string())) return Fail("cannot write " + args[1]);
        std::printf("test-place: wrote %s\n", args[1].c_str());
    }
    return 0;
}

// Takes args by value because the --size pair is cut off the front, which leaves only model names.
// The option is recognised only before those names.
int Photograph(const fs::path& data, std::vector<std::string> args)
{
    int size = 160;
    if (args.size() >= 2 && args[0] == "--size") {
        // Text that is not a number becomes 0 and is refused by the range check along with sizes
        // that are too small.
        size = std::atoi(args[1].c_str());
        if (size < 16 || size > 2048) return Fail("--size takes 16 to 2048");
        args.erase(args.begin(), args.begin() + 2);
    }
    std::vector<std::string> models;
    for (const std::string& a : args) {
        if (!Inside(data, "models/" + a + ".json")) return Fail("model \"" + a + "\" would leave the data folder");
        models.push_back(a);
    }
    // With no model named, every model file is photographed. A name given by the user is not
    // looked up here; if its file is missing, the load in the loop below fails and is counted.
    if (models.empty())
        for (const fs::path& file : JsonFiles(data / "models")) models.push_back(file.stem().string());
    if (models.empty()) return Fail("no models in models/");

    std::vector<engine::DataError> errors;
    const GarageDesign garage = GarageDesign::Load(data, &errors);
    for (const engine::DataError& e : errors) std::fprintf(stderr, "item-tools: %s\n", e.ToString().c_str());
    if (!errors.empty()) return BadInput;
    const fs::path out = data / "pictures" / "items";
    fs::create_directories(out);

    int written = 0, failed = 0;
    for (const std::string& name : models) {
        ItemModelDescription model;
        std::vector<engine::DataError> modelErrors;
        // Stays empty when the model does not load, so a failed load, a failed drawing and a
        // failed write all end in the same branch. The loop then goes on with the next model.
        std::optional<engine::Image> picture;
        if (ItemModelDescription::Load("models/" + name + ".json", model, &modelErrors, data))
            picture = ObjectPhotographer::Photograph(model, garage, size);
        for (const engine::DataError& e : modelErrors) std::fprintf(stderr, "item-tools: %s\n", e.ToString().c_str());
        const fs::path png = out / (name + ".png");
        if (picture && picture->WritePng(png.string())) {
            ++written;
        } else {
            std::fprintf(stderr, "item-tools: no picture for %s\n", name.c_str());
            ++failed;
        }
    }
    std::printf("photograph: %d pictures written into pictures/items/, %d failed\n", written, failed);
    return failed == 0 ? 0 : BadInput;
}

// "#RRGGBB00" -> "#RRGGBB": the only change the clean-up makes to a model file.
int CleanMaterials(const fs::path& data)
{
    const std::vector<fs::path> files = JsonFiles(data / "models");
    if (files.empty()) return Fail("no models in models/");
    int changedFiles = 0, changedColours = 0, bad = 0;
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, data).string();
        // The model has to load as the game reads it before its text is touched. A file that fails
        // is left alone and counted in bad, which makes the exit status 2 although the other files
        // are still cleaned.
        ItemModelDescription model;
        std::vector<engine::DataError> errors;
        if (!ItemModelDescription::Load(name, model, &errors, data)) {
            for (const engine::DataError& e : errors) std::fprintf(stderr, "item-tools: %s\n", e.ToString().c_str());
            ++bad;
            continue;
        }
        std::optional<std::string> text = ReadFile(file);
        // Three forms of the file are used side by side: the model gives the colours as values,
        // doc shows how they were written, and text is what gets edited. Writing doc back instead
        // would lose the file's own layout.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!doc.is_object() || !doc.contains("parts") || !doc["parts"].is_array()) continue;
        int here = 0;
        size_t searchFrom = 0;
        for (size_t i = 0; i < model.parts.size() && i < doc["parts"].size(); ++i) {
            engine::Color colour = model.parts[i].colour;
            const std::string object = model.name.empty() ? file.stem().string() : model.name;
            // colour is a copy, so the corrected value is not kept. Only the answer counts:
            // whether this part's colour needed the change.
            if (!FixBaseColorAlpha(colour, object + " part " + std::to_string(i))) continue;
            const nlohmann::json& written = doc["parts"][i]["colour"];
            if (!written.is_string()) {
                std::fprintf(stderr, "item-tools: %s parts[%zu]: write the colour as \"#RRGGBBAA\" to clean it\n",
                             name.c_str(), i);
                continue;
            }
            const std::string before = "\"" + written.get<std::string>() + "\"";
            // The quotes are part of the search, so only a whole string matches. Parts are visited
            // in file order and each search starts behind the last replacement, so two parts that
            // both have "#11223300" are changed one after the other.
            const size_t at = text->find(before, searchFrom);
            if (at == std::string::npos) continue;
            // The first 8 characters are the opening quote, the # and six digits: "#11223300"
            // keeps "#112233 and gets its closing quote back.
            const std::string after = before.substr(0, 8) + "\"";
            text->replace(at, before.size(), after);
            searchFrom = at + after.size();
            std::printf("clean-materials: %s parts[%zu]: %s -> %s\n", name.c_str(), i, before.c_str(), after.c_str());
            ++here;
        }
        // A file without a replacement is not rewritten, so it keeps its modification time.
        if (here == 0) continue;
        // Each file is written once, after all its parts. A failed write ends the command, and the
        // files cleaned before it keep their changes.
        if (!WriteFile(file, *text)) return Fail("cannot write " + name);
        ++changedFiles;
        changedColours += here;
    }
    std::printf("clean-materials: %d colour(s) made opaque in %d model(s)\n", changedColours, changedFiles);
    return bad ? BadInput : 0;
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: item-tools DATA COMMAND [ARGS]\n"
                 "  check-ids                    items whose ObjectID repeats another's\n"
                 "  free-id                      the smallest unused ObjectID\n"
                 "  name ASSET_NAME...           display names made from asset names\n"
                 "  gather-models TREE DATABASE  a model database from a tree of groups\n"
                 "  test-place ITEM [PICTURE]    one item placed alone in a test garage\n"
                 "  photograph [--size N] [MODEL...]   item pictures into pictures/items/\n"
                 "  clean-materials              model colours made opaque where alpha is 0\n"
                 "Paths are relative to DATA; none may leave it.\n");
}

} // namespace

// Settles the data folder before any command runs, since Inside and GameItemData both depend on
// it.
int main(int argc, char** argv)
{
    if (argc < 3) {
        Usage();
        return BadInput;
    }
    std::error_code ec;
    // canonical fails for a path that does not exist, and otherwise gives the absolute form
    // without links that Inside compares against.
    const fs::path data = fs::canonical(argv[1], ec);
    if (ec || !fs::is_directory(data) || !fs::is_directory(data / StorageDesignData::ItemsFolder))
        return Fail(std::string(argv[1]) + " is not a data folder (it has no " + StorageDesignData::ItemsFolder + "/)");
    engine::Resources::SetDataDir(data);  // design data is read from this folder only
    const std::string command = argv[2];
    const std::vector<std::string> args(argv + 3, argv + argc);
    // Commands that take no arguments match only when none are given; with extra ones they fall
    // through to the usage text and BadInput, so a mistyped call does not start clean-materials.
    if (command == "check-ids" && args.empty()) return CheckIds(data);
    if (command == "free-id" && args.empty()) return FreeId(data);
    if (command == "name") return Names(args);
    if (command == "gather-models") return GatherModels(data, args);
    if (command == "test-place") return TestPlace(data, args);
    if (command == "photograph") return Photograph(data, args);
    if (command == "clean-materials" && args.empty()) return CleanMaterials(data);
    Usage();
    return BadInput;
}
