#pragma once
// The auction scene "_03_Garage": light, camera and street, the generation
// manager with its voxel generator, and the first garage of the row, all from
// the garage's and the items' design data.

#include "engine/core/GameObject.h"

namespace engine {
class Camera;
class Scene;
}
struct GarageDesign;

// The whole scene: the scaffold every scene carries (its camera, canvas and
// panel parent) and the garage's world, seen through the scaffold's camera.
void BuildGarageAuctionScene(engine::Scene& scene);
// The garage's world under a new root of the scene; camera, when given, is
// placed and set up to look into the first garage.
engine::GameObject* BuildGarageContent(engine::Scene& scene, engine::Camera* camera, const GarageDesign& design);
// One garage: walls, floor, roll-up door with its open and close clips, the
// inner space, the item parent with its back plane and separator, and the mover.
engine::Template MakeGarageTemplate(const GarageDesign& design);
