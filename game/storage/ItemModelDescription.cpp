/*
 * Reads item models from JSON and turns them into templates that build one scaled unit mesh per
 * part. RegisterItemModelTemplates stores a maker for each new model path; when that maker runs,
 * Load reads and checks the file and BuildTemplate returns a template that creates the objects.
 * Meshes are cached for the whole program, while materials belong to one template and are shared
 * by its copies.
 */
#include "game/storage/ItemModelDescription.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/storage/StorageDesignData.h"
#include "game/storage/StorageObject.h"

namespace {

const engine::EnumNames<ItemModelPart::Shape>& ShapeNames()
{
    static const engine::EnumNames<ItemModelPart::Shape> names = {{"box", ItemModelPart::Shape::Box},
                                                                  {"cylinder", ItemModelPart::Shape::Cylinder},
                                                                  {"sphere", ItemModelPart::Shape::Sphere},
                                                                  {"dome", ItemModelPart::Shape::Dome},
                                                                  {"cone", ItemModelPart::Shape::Cone},
                                                                  {"torus", ItemModelPart::Shape::Torus}};
    return names;
}

// A ring filling a unit box: its rim is a sixth of its width, and it is as
// tall as the box, so a ring scaled to (d, t, d) is a hoop of thickness t.
std::shared_ptr<engine::Mesh> UnitRing()
{
    // The centre line lies at 1/2 - 1/6 = 1/3 and the tube adds 1/6, so the outer edge reaches
    // exactly 0.5, the side of the unit box.
    constexpr float Rim = 1.0f / 6.0f;
    auto stretched = [](std::shared_ptr<engine::Mesh> ring) {
        for (size_t i = 0; i < ring->vertices.size(); ++i) {
            // The tube is only 1/6 high on each side of the middle; the factor 0.5 / (1/6) = 3
            // brings it to 0.5. Normals take the inverse factor, 1/3, and need normalizing again
            // afterwards, or the lighting would be off.
            ring->vertices[i].y *= 0.5f / Rim;
            engine::Vector3& n = ring->normals[i];
            n.y *= Rim / 0.5f;  // the stretch's inverse transpose
            n = n.normalized();
        }
        // The vertices have moved since the mesh was made, so its old bounds would be too flat.
        ring->RecalculateBounds();
        return ring;
    };
    auto ring = stretched(engine::Mesh::Torus(0.5f - Rim, Rim, 20, 8));
    // The coarse ring is stretched as well, otherwise the hoop would change height when the cut is
    // switched. It has 10 steps around the ring but 6 around the tube, and the smaller count
    // decides the span.
    ring->SetCoarse(stretched(engine::Mesh::Torus(0.5f - Rim, Rim, 10, 6)), engine::Mesh::HalfPixelSpan(6));
    return ring;
}

// A shape with its coarse cut, for the cameras that draw small things coarsely.
// `steps` is the coarse cut's fewest steps around a whole circle.
std::shared_ptr<engine::Mesh> WithCoarse(std::shared_ptr<engine::Mesh> fine, std::shared_ptr<engine::Mesh> cut, int steps)
{
    // Nested calls make a chain: the cut passed in may already carry a coarser cut of its own, as
    // the 16-step cylinder leads to 11 steps and then to 8.
    fine->SetCoarse(std::move(cut), engine::Mesh::HalfPixelSpan(steps));
    return fine;
}

// Cut cones, one per taper that the models use, shared like the other shapes.
std::shared_ptr<engine::Mesh> TaperedCone(float taper)
{
    static std::map<float, std::shared_ptr<engine::Mesh>> cones;
    // The reference points into the map, so filling it below also fills the cache. A new taper
    // starts as null and is built once; a taper of 0.5 gives a top radius of 0.25 over a base
    // radius of 0.5.
    std::shared_ptr<engine::Mesh>& cone = cones[taper];
    if (!cone)
        cone = WithCoarse(engine::Mesh::Cone(0.5f, 1.0f, 14, 0.5f * taper),
                          WithCoarse(engine::Mesh::Cone(0.5f, 1.0f, 10, 0.5f * taper),
                                     engine::Mesh::Cone(0.5f, 1.0f, 7, 0.5f * taper), 7),
                          10);
    return cone;
}

// Unit shapes shared by every model; parts scale them to size.
std::shared_ptr<engine::Mesh> UnitMesh(ItemModelPart::Shape shape, float taper)
{
    static const std::shared_ptr<engine::Mesh> box = engine::Mesh::Box(engine::Vector3::one());
    // The coarse cuts: about two thirds of the steps around, then half (a
    // sphere's rings make twice their number of steps round, a dome's four
    // times).
    static const std::shared_ptr<engine::Mesh> cylinder =
        WithCoarse(engine::Mesh::Cylinder(0.5f, 1.0f, 16),
                   WithCoarse(engine::Mesh::Cylinder(0.5f, 1.0f, 11), engine::Mesh::Cylinder(0.5f, 1.0f, 8), 8), 11);
    // For the middle cut, 5 rings make 10 steps, equal to the 10 around. For the last, 4 rings
    // make 8, so the smaller 7 is passed.
    static const std::shared_ptr<engine::Mesh> sphere =
        WithCoarse(engine::Mesh::Sphere(0.5f, 14, 8),
                   WithCoarse(engine::Mesh::Sphere(0.5f, 10, 5), engine::Mesh::Sphere(0.5f, 7, 4), 7), 10);
    static const std::shared_ptr<engine::Mesh> dome =
        WithCoarse(engine::Mesh::Dome(0.5f, 1.0f, 14, 5),
                   WithCoarse(engine::Mesh::Dome(0.5f, 1.0f, 10, 4), engine::Mesh::Dome(0.5f, 1.0f, 7, 3), 7), 10);
    static const std::shared_ptr<engine::Mesh> cone =
        WithCoarse(engine::Mesh::Cone(0.5f, 1.0f, 14),
                   WithCoarse(engine::Mesh::Cone(0.5f, 1.0f, 10), engine::Mesh::Cone(0.5f, 1.0f, 7), 7), 10);
    static const std::shared_ptr<engine::Mesh> torus = UnitRing();
    switch (shape) {
    case ItemModelPart::Shape::Cylinder: return cylinder;
    case ItemModelPart::Shape::Sphere: return sphere;
    case ItemModelPart::Shape::Dome: return dome;
    // Taper 0 means a pointed cone and uses the common mesh, which keeps it out of the taper
    // cache. Other shapes ignore the taper.
    case ItemModelPart::Shape::Cone: return taper > 0 ? TaperedCone(taper) : cone;
    case ItemModelPart::Shape::Torus: return torus;
    case ItemModelPart::Shape::Box: break;
    }
    return box;
}

} // namespace

ItemModelDescription ItemModelDescription::Read(engine::DataReader& r)
{
    ItemModelDescription model;
    model.name = r.OptionalString("name", "");
    model.parts = r.List<ItemModelPart>(
        "parts",
        [](engine::DataReader& p) {
            ItemModelPart part;
            part.shape = p.Enum("shape", ShapeNames());
            part.size = p.Vec3("size");
            // A size becomes the part's scale, where zero would flatten the shape and a negative
            // value would mirror it. Reading goes on after the error, so later fields of the part
            // are checked too.
            if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0) p.Error("size", "every size must be positive");
            // An absent offset or rotation keeps the default of ItemModelPart.
            if (p.Has("offset")) part.offset = p.Vec3("offset");
            if (p.Has("rotation")) part.rotation = p.Vec3("rotation");
            part.colour = p.Colour("colour");
            part.taper = p.OptionalFloat("taper", 0.0f, engine::DataRange<float>(0.0f, 1.0f));
            return part;
        },
        1);
    return model;
}

bool ItemModelDescription::Load(const std::string& file, ItemModelDescription& out,
                                std::vector<engine::DataError>* errors, const std::filesystem::path& dataDir)
{
    const std::filesystem::path root = dataDir.empty() ? engine::Resources::DataDir() : dataDir;
    // An item's model reference comes from design data: it stays inside the data folder.
    if (!engine::Resources::SafePath(file)) {
        if (errors) errors->push_back({file, "", "refused: a model path must be relative to the data folder"});
        return false;
    }
    engine::DataRegistry registry;
    std::ifstream in(root / file, std::ios::binary);
    if (!in) {
        if (errors) errors->push_back({file, "", "file not found (" + (root / file).string() + ")"});
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    registry.LoadText<ItemModelDescription>(file, text.str(), Read);
    registry.Finish();
    // Errors are appended, so one list can gather the results of several loads; a null list just
    // drops them.
    if (errors) errors->insert(errors->end(), registry.errors().begin(), registry.errors().end());
    const auto all = registry.All<ItemModelDescription>();
    // The caller's model is written only after this check, so a failed load leaves it as it was.
    if (!registry.ok() || all.size() != 1) return false;
    out = *all.front();
    // A model without a name takes that of its file: "models/Teapot_1.json" becomes "Teapot_1".
    if (out.name.empty()) out.name = std::filesystem::path(file).stem().string();
    return true;
}

engine::Template ItemModelDescription::BuildTemplate() const
{
    // Parts of one colour share one material, and every copy of the model shares them.
    auto materials = std::make_shared<std::vector<std::shared_ptr<engine::Material>>>();
    for (size_t i = 0; i < parts.size(); ++i) {
        std::shared_ptr<engine::Material> same;
        // Only earlier parts are searched, as their materials already exist. With colours red,
        // blue, red, the third part finds index 0 and reuses it. The list still gets one entry per
        // part, which lets the builder below index it by part.
        for (size_t j = 0; j < i && !same; ++j)
            if (parts[j].colour == parts[i].colour) same = (*materials)[j];
        materials->push_back(same ? same : std::make_shared<engine::Material>(name, parts[i].colour));
    }
    // The template owns copies of the parts and the name, because the description may be gone when
    // it runs: the maker in RegisterItemModelTemplates builds from a local model.
    const std::vector<ItemModelPart> shapes = parts;
    return engine::Template(name, [shapes, materials, modelName = name](engine::GameObject& root) {
        root.AddComponent<StorageObject>();
        for (size_t i = 0; i < shapes.size(); ++i) {
            const ItemModelPart& part = shapes[i];
            engine::GameObject* piece = engine::GameObject::Create(modelName + "_part" + std::to_string(i), root.transform());
            piece->transform()->SetLocalPosition(part.offset);
            piece->transform()->SetLocalEulerAngles(part.rotation);
            // The meshes are one unit in size, so the scale alone gives the part its dimensions:
            // size (2, 1, 1) makes a box twice as wide as it is high.
            piece->transform()->SetLocalScale(part.size);
            piece->AddComponent<engine::MeshFilter>(UnitMesh(part.shape, part.taper));
            piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial((*materials)[i]);
        }
    });
}

int RegisterItemModelTemplates(const StorageDesignData& data, const std::filesystem::path& dataDir)
{
    int registered = 0;
    for (const StorageObjectSO* item : data.Items()) {
        const std::string& path = item->AssetRef.path;
        if (path.empty() || engine::AssetLoader::IsRegistered(path)) continue;
        // The path and folder are captured by value, since the maker can run long after this loop.
        // The extension is added only for reading: "models/Teapot_1" is the registered key and
        // "models/Teapot_1.json" the file.
        engine::AssetLoader::RegisterTemplateMaker(path, [path, dataDir] {
            ItemModelDescription model;
            std::vector<engine::DataError> errors;
            if (!ItemModelDescription::Load(path + ".json", model, &errors, dataDir)) {
                for (const auto& e : errors) engine::Log::Error("Item model not built: " + e.ToString());
                // An empty template tells the loader that there is nothing to build.
                return engine::Template{};
            }
            return model.BuildTemplate();
        });
        ++registered;
    }
    return registered;
}
