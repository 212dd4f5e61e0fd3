/*
 * Reads the garage's measures, colours, timings and camera from a data file and falls back to the
 * built-in design when that fails. Load finds the file and passes its text to FromText, which runs
 * Read through a registry and accepts the result only if it is free of errors. Callers therefore
 * get a complete design, either wholly from the data or wholly built in, never a mixture.
 */
#include "game/garage/GarageDesign.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/Resources.h"

namespace {

// The strings are the spellings the data file must use for voxelBy, so changing one makes existing
// data unreadable. The table is built on first use and then shared.
const engine::EnumNames<VoxelizeBy>& VoxelizeNames()
{
    static const engine::EnumNames<VoxelizeBy> names = {{"voxelSize", VoxelizeBy::voxelSize},
                                                        {"XAxisCount", VoxelizeBy::XAxisCount}};
    return names;
}

void CheckPositive(engine::DataReader& r, const char* field, engine::Vector3 v)
{
    // Written as "not greater than zero" so that NaN is reported as well as zero and negative
    // sizes; "v.x <= 0" would let NaN through. A size of (2, 0, 3) is reported once, under the
    // field's name.
    if (!(v.x > 0) || !(v.y > 0) || !(v.z > 0)) r.Error(field, "every size must be positive");
}

} // namespace

GarageDesign GarageDesign::Read(engine::DataReader& r)
{
    GarageDesign g;
    g.size = r.Vec3("size");
    CheckPositive(r, "size", g.size);
    g.wallThickness = r.Float("wallThickness", engine::DataRange<float>(0.01f, 2.0f));
    g.headerHeight = r.Float("headerHeight", engine::DataRange<float>(0.0f, 10.0f));
    // This range has a lower limit only; the other ranges here limit both ends.
    g.rowStep = r.Float("rowStep", engine::DataRange<float>::AtLeast(0.1f));
    g.spaceSize = r.Vec3("spaceSize");
    CheckPositive(r, "spaceSize", g.spaceSize);
    g.spaceCenter = r.Vec3("spaceCenter");
    g.floorColour = r.Colour("floorColour");
    g.wallColour = r.Colour("wallColour");
    g.backPlaneColour = r.Colour("backPlaneColour");
    g.separatorColour = r.Colour("separatorColour");
    g.doorColour = r.Colour("doorColour");
    g.slatColour = r.Colour("slatColour");
    g.frameColour = r.Colour("frameColour");
    g.groundColour = r.Colour("groundColour");
    g.lampColour = r.Colour("lampColour");
    g.doorSeconds = r.Float("doorSeconds", engine::DataRange<float>(0.05f, 30.0f));
    g.doorOpenShare = r.Float("doorOpenShare", engine::DataRange<float>(0.01f, 1.0f));
    g.MaxMovement = r.Float("MaxMovement", engine::DataRange<float>(0.0f, 1.0f));
    // voxelSize and XAxisCount are both read whichever way voxelBy chooses, so the one not chosen
    // is held to its range too.
    g.voxelBy = r.Enum("voxelBy", VoxelizeNames());
    g.voxelSize = r.Float("voxelSize", engine::DataRange<float>(0.01f, 100.0f));
    g.XAxisCount = r.Int("XAxisCount", engine::DataRange<int>(1, 1000));
    g.popScale = r.Float("popScale", engine::DataRange<float>(0.1f, 10.0f));
    g.popSeconds = r.Float("popSeconds", engine::DataRange<float>(0.01f, 10.0f));
    g.shadowStrength = r.Float("shadowStrength", engine::DataRange<float>(0.0f, 1.0f));
    g.shadowMargin = r.Float("shadowMargin", engine::DataRange<float>(0.0f, 2.0f));
    g.cameraPosition = r.Vec3("cameraPosition");
    g.cameraRotation = r.Vec3("cameraRotation");
    g.cameraFieldOfView = r.Float("cameraFieldOfView", engine::DataRange<float>(5.0f, 170.0f));
    g.skyColour = r.Colour("skyColour");
    g.lightRotation = r.Vec3("lightRotation");
    g.lightColour = r.Colour("lightColour");
    g.lightIntensity = r.Float("lightIntensity", engine::DataRange<float>(0.0f, 10.0f));
    g.outlineWidth = r.Int("outlineWidth", engine::DataRange<int>(16, 2048));
    g.outlineHeight = r.Int("outlineHeight", engine::DataRange<int>(16, 2048));
    g.outlineThickness = r.Int("outlineThickness", engine::DataRange<int>(1, 8));
    return g;
}

GarageDesign GarageDesign::FromText(const std::string& fileName, const std::string& text,
                                    std::vector<engine::DataError>* errors)
{
    engine::DataRegistry registry;
    registry.LoadText<GarageDesign>(fileName, text, Read);
    registry.Finish();
    const auto all = registry.All<GarageDesign>();
    // Exactly one design must come out: a text with none or with two is turned down even when the
    // registry reports no error. The design is copied out, so the result does not depend on the
    // local registry.
    if (registry.ok() && all.size() == 1) return *all.front();
    // Added at the end, so errors the caller has already gathered stay. The list may be null; the
    // log gets the report either way.
    if (errors) errors->insert(errors->end(), registry.errors().begin(), registry.errors().end());
    engine::Log::Error("Garage design data not usable, the built-in garage is used: " + registry.ErrorReport());
    return GarageDesign{};
}

GarageDesign GarageDesign::Load(const std::filesystem::path& dataDir, std::vector<engine::DataError>* errors)
{
    // An empty dataDir means the program's own data folder.
    const std::filesystem::path root = dataDir.empty() ? engine::Resources::DataDir() : dataDir;
    // Binary mode hands the bytes on as stored, with no line-end conversion.
    std::ifstream in(root / File, std::ios::binary);
    if (!in) {
        // A missing file concerns no single field, so the field name is left empty.
        if (errors) errors->push_back({File, "", "file not found"});
        engine::Log::Error(engine::Log::Str("Garage design data ", (root / File).string(),
                                            " not found, the built-in garage is used"));
        return GarageDesign{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(File, text.str(), errors);
}
