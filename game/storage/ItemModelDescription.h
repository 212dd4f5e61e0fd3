#pragma once
// An item's 3D model as design data (data/models/<name>.json): a few boxes,
// cylinders, spheres, domes (half spheres on a flat base), cones and rings ("torus"), each with its size, offset,
// rotation and colour, in voxel units (one voxel = one unit; the placement
// fits the model to its cells). A cone may carry "taper", its top's width as
// a share of its base's (0 to 1, 0 when absent). A shape fills its size: a sphere of size
// (1, 2, 1) is an egg, a ring of size (1, 0.1, 1) a thin hoop lying flat.
//
//   { "parts": [ { "shape": "box", "size": [2, 1, 1], "offset": [0, 0.5, 0],
//                  "rotation": [0, 0, 0], "colour": "#8B5A2B" } ] }
//
// A model's template builds one child object per part under a root that
// carries the item's StorageObject.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/DataReader.h"

class StorageDesignData;

struct ItemModelPart {
    enum class Shape { Box, Cylinder, Sphere, Dome, Cone, Torus };
    Shape shape = Shape::Box;
    engine::Vector3 size{1, 1, 1};  // the box the shape fills (a round shape's x and z are its diameter)
    engine::Vector3 offset;
    engine::Vector3 rotation;  // Euler degrees
    engine::Color colour = engine::Color::white();
    float taper = 0;  // a cone's top width as a share of its base (0: a point; a lampshade, a bucket)
};

struct ItemModelDescription {
    std::string name;
    std::vector<ItemModelPart> parts;

    static ItemModelDescription Read(engine::DataReader& r);
    // One model file, relative to the data folder ("models/Teapot_1.json").
    // False with errors (file and field) when it is missing or malformed.
    static bool Load(const std::string& file, ItemModelDescription& out, std::vector<engine::DataError>* errors,
                     const std::filesystem::path& dataDir = {});

    // Builds the model under a root object carrying a StorageObject.
    engine::Template BuildTemplate() const;
};

// Registers the template of every item's model under its AssetRef, leaving
// paths that are already registered; returns the number registered. A model's
// file is read when the item is first instantiated: one that does not load is
// logged then, and its requests fail.
int RegisterItemModelTemplates(const StorageDesignData& data, const std::filesystem::path& dataDir = {});
