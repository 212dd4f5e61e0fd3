#pragma once
// The garage's design data (data/garage/Garage.json): the size of the garage
// and of its inner space, the colours of its parts, the door clip, the grid
// settings, the item parent's movement, the camera and the light. A missing
// or malformed file is reported and the built-in values below are used, so
// the scene still shows a garage.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataReader.h"
#include "game/storage/StorageGenerator.h"

struct GarageDesign {
    static constexpr const char* File = "garage/Garage.json";

    // Origin at the floor's centre on the door line; the garage runs along +z.
    engine::Vector3 size{5.6f, 3.2f, 5.0f};  // inner width, height, depth
    float wallThickness = 0.2f;
    float headerHeight = 0.5f;  // the wall above the door opening
    float rowStep = 6.4f;       // x distance from one garage to the next
    engine::Vector3 spaceSize{5.0f, 2.5f, 4.0f};
    engine::Vector3 spaceCenter{0.0f, 1.25f, 2.7f};
    engine::Color floorColour{0.55f, 0.55f, 0.53f, 1};
    engine::Color wallColour{0.78f, 0.74f, 0.66f, 1};
    engine::Color backPlaneColour{0.70f, 0.66f, 0.58f, 1};
    engine::Color separatorColour{0.10f, 0.10f, 0.12f, 1};  // the plane in front of the pile, when shown
    engine::Color doorColour{0.62f, 0.66f, 0.70f, 1};
    engine::Color slatColour{0.50f, 0.54f, 0.58f, 1};
    engine::Color frameColour{0.36f, 0.38f, 0.42f, 1};
    engine::Color groundColour{0.25f, 0.26f, 0.27f, 1};
    engine::Color lampColour{1.0f, 0.95f, 0.75f, 1};
    float doorSeconds = 1.2f;
    float doorOpenShare = 0.08f;  // the rolled-up door's height as a share of the opening
    float MaxMovement = 0.8f;
    VoxelizeBy voxelBy = VoxelizeBy::XAxisCount;
    float voxelSize = 0.5f;
    int XAxisCount = 6;
    float popScale = 1.15f;
    float popSeconds = 0.25f;
    float shadowStrength = 0.6f;  // darkness of the patch under each item (0: none)
    float shadowMargin = 0.2f;    // how far it reaches past an item on the floor, in cells
    engine::Vector3 cameraPosition{0.0f, 2.7f, -9.8f};
    engine::Vector3 cameraRotation{7.0f, 0.0f, 0.0f};
    float cameraFieldOfView = 55.0f;
    engine::Color skyColour{0.53f, 0.70f, 0.86f, 1};
    engine::Vector3 lightRotation{50.0f, -30.0f, 0.0f};
    engine::Color lightColour{1.0f, 0.97f, 0.90f, 1};
    float lightIntensity = 1.0f;
    // The outline camera's picture (the mask of the outlines and the
    // visibility measure) and the outlines' width in its pixels.
    int outlineWidth = 270;
    int outlineHeight = 480;
    int outlineThickness = 1;

    static GarageDesign Read(engine::DataReader& r);
    // From the data folder (the engine's when empty); errors are logged and
    // the built-in values stand in for the whole file.
    static GarageDesign Load(const std::filesystem::path& dataDir = {}, std::vector<engine::DataError>* errors = nullptr);
    // The same from a text (tests).
    static GarageDesign FromText(const std::string& fileName, const std::string& text,
                                 std::vector<engine::DataError>* errors = nullptr);
};
