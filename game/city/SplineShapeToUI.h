#pragma once
// A city page's road on its canvas: a spline object made from a template
// (outside the canvas) has its points put on the page's level buttons, and
// the mesh its shape generates is copied into this graphic, which draws it
// with the road's texture as part of the page.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fx/MeshGraphic.h"
#include "engine/fx/SplineShape.h"

class SplineShapeConnector;
class UI_StoragePlace;

// One piece of a generated mesh.
struct SplineShapeSegmentInfo {
    int geomIndex = 0, indexCount = 0, vertexCount = 0, spriteIndex = 0;
    SplineShapeSegmentInfo(int geomIndex_, int indexCount_, int vertexCount_, int spriteIndex_)
        : geomIndex(geomIndex_), indexCount(indexCount_), vertexCount(vertexCount_), spriteIndex(spriteIndex_)
    {
    }
};

class SplineShapeToUI : public engine::MeshGraphic {
public:
    engine::Ref<engine::SplineShape> mySplineShapeRenderer;
    engine::Ref<SplineShapeConnector> splineShapeConnector;
    bool Initialzed = false;  // until the spline is built and the graphic placed, nothing is copied
    std::vector<SplineShapeSegmentInfo> SpriteSegmentInfoList;  // the non-empty pieces, in order
    std::vector<engine::Ref<UI_StoragePlace>> UI_StoragePlaces;
    engine::Bounds myBound;
    std::vector<engine::Vector3> posArray;
    std::vector<engine::Vector2> uv0Array;
    std::vector<uint16_t> indexArray;
    int indexCount = 0, vertexCount = 0;
    // The road's width and the length of one repeat of its picture, in canvas units.
    float RoadWidth = 96;
    float TextureLength = 144;

    // Started by the page when it is made: the spline from the template, then the road on the buttons.
    static engine::Routine CreateSplineShape(engine::Ref<SplineShapeToUI> self, engine::Template SplineShapePath,
                                             std::vector<engine::Ref<UI_StoragePlace>> places);
    static engine::Routine UpdateSplineShape(engine::Ref<SplineShapeToUI> self);
    // Follows moved buttons and redraws (the row's refit).
    static engine::Routine UpdateGeo(engine::Ref<SplineShapeToUI> self);
    // Copies the shape's generated mesh.
    void BakeMesh();
    // The copy itself, from a shape's channels: the pieces without vertices are left out.
    void Bake(const std::vector<engine::SplineSegmentInfo>& pieces, const std::vector<engine::Vector3>& positions,
              const std::vector<engine::Vector2>& uvs, const std::vector<uint16_t>& indices, const engine::Bounds& bounds);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};
