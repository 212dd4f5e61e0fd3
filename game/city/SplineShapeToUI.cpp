/*
 * Turns a world-space spline into a road mesh on the canvas. CreateSplineShape makes the spline
 * object and keeps its connector and shape, then UpdateSplineShape lays the points on the places
 * and sets Initialzed, which lets OnPopulateMesh draw. From then on a repaint refreshes the
 * points, has the shape generate its geometry, copies that into the arrays and builds vertices and
 * triangles from the copy. The routines are static and hold a Ref to the graphic, since it can be
 * destroyed while they wait, and they test it again before using it.
 */
#include "game/city/SplineShapeToUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/city/SplineShapeConnector.h"
#include "game/city/UI_StoragePlace.h"

engine::Routine SplineShapeToUI::CreateSplineShape(engine::Ref<SplineShapeToUI> self, engine::Template SplineShapePath,
                                                   std::vector<engine::Ref<UI_StoragePlace>> places)
{
    if (!self) co_return;
    self->UI_StoragePlaces = std::move(places);
    // Outside the canvas, under the root of the page's own scene (the active
    // scene may still be another while this one loads): the spline lives in
    // world space and goes with the page's scene.
    engine::GameObject* spline =
        SplineShapePath ? engine::GameObject::Instantiate(SplineShapePath, self->transform()->root()) : nullptr;
    if (spline) {
        self->splineShapeConnector = spline->GetComponent<SplineShapeConnector>();
        self->mySplineShapeRenderer = spline->GetComponent<engine::SplineShape>();
    }
    // The spline's own renderer draws just where a sprite mask covers it; the road on the page
    // comes from the copy made in OnPopulateMesh.
    if (self->mySplineShapeRenderer) self->mySplineShapeRenderer->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    co_await engine::EndOfFrame();
    co_await UpdateSplineShape(self);
}

engine::Routine SplineShapeToUI::UpdateSplineShape(engine::Ref<SplineShapeToUI> self)
{
    if (!self || !self->splineShapeConnector) co_return;
    std::vector<engine::Ref<engine::RectTransform>> rectangles;
    // Places destroyed in the meantime are skipped, so the connector may get fewer rectangles than
    // there are places, in the same order.
    for (const engine::Ref<UI_StoragePlace>& place : self->UI_StoragePlaces)
        if (place) rectangles.emplace_back(place->gameObject()->GetComponent<engine::RectTransform>());
    self->splineShapeConnector->CreateInitialShape(rectangles);
    co_await engine::EndOfFrame();
    if (!self || !self->splineShapeConnector) co_return;
    // The graphic is moved onto the connector before Initialzed opens OnPopulateMesh, because the
    // vertices are worked out relative to this transform.
    self->transform()->SetPosition(self->splineShapeConnector->transform()->position());
    self->Initialzed = true;
    self->gameObject()->SetActive(true);
    self->SetVerticesDirty();
}

engine::Routine SplineShapeToUI::UpdateGeo(engine::Ref<SplineShapeToUI> self)
{
    // This routine leaves Initialzed alone: if it runs before UpdateSplineShape is done, the
    // repaint it asks for still gives an empty mesh.
    co_await engine::EndOfFrame();
    if (!self || !self->splineShapeConnector) co_return;
    self->splineShapeConnector->UpdateSplinePointsPositions();
    co_await engine::EndOfFrame();
    if (self) self->SetVerticesDirty();
}

void SplineShapeToUI::BakeMesh()
{
    engine::SplineShape* shape = mySplineShapeRenderer.get();
    // Without a shape the arrays stay as they are, so a repaint uses the last copied mesh.
    if (!shape) return;
    // The spline lives in world space, the road's sizes are the canvas's.
    const float scale = transform()->lossyScale().x;
    // With a canvas scale of 0.01 the default width of 96 becomes 0.96 world units and the texture
    // length of 144 becomes 1.44. Both must be set before GenerateGeometry, which the channels are
    // read from afterwards. The x scale stands for both axes.
    shape->width = RoadWidth * scale;
    shape->textureLength = TextureLength * scale;
    shape->GenerateGeometry();
    Bake(shape->segments(), shape->positions(), shape->uvs(), shape->indices(), shape->bounds());
}

void SplineShapeToUI::Bake(const std::vector<engine::SplineSegmentInfo>& pieces, const std::vector<engine::Vector3>& positions,
                           const std::vector<engine::Vector2>& uvs, const std::vector<uint16_t>& indices,
                           const engine::Bounds& bounds)
{
    SpriteSegmentInfoList.clear();
    indexCount = vertexCount = 0;
    for (const engine::SplineSegmentInfo& piece : pieces) {
        if (piece.vertexCount <= 0) continue;
        SpriteSegmentInfoList.emplace_back(piece.geomIndex, piece.indexCount, piece.vertexCount, piece.spriteIndex);
        indexCount += piece.indexCount;
        vertexCount += piece.vertexCount;
    }
    // The channels as long as the larger total, as the renderer hands them out.
    const size_t size = static_cast<size_t>(std::max(indexCount, vertexCount));
    auto sized = [size](const auto& channel, auto& copy) {
        copy.assign(channel.begin(), channel.begin() + static_cast<std::ptrdiff_t>(std::min(size, channel.size())));
        copy.resize(size);
    };
    sized(indices, indexArray);
    sized(positions, posArray);
    sized(uvs, uv0Array);
    myBound = bounds;
}

void SplineShapeToUI::OnPopulateMesh(engine::VertexHelper& vh)
{
    vh.Clear();
    if (!Initialzed) return;
    // The points are read off the buttons now, with the graphic where it is
    // now: a strip scrolled since the spline was laid cannot shift the road.
    if (splineShapeConnector) {
        splineShapeConnector->UpdateSplinePointsPositions();
        splineShapeConnector->AutoSmoothHandles();
    }
    BakeMesh();
    const engine::Color c = color;
    // Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 gives 127.5 + 0.5 = 128,
    // and 1.0 gives 255. The channels are expected to lie within 0 to 1.
    const engine::Color32 tint(static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                               static_cast<uint8_t>(c.b * 255.0f + 0.5f), static_cast<uint8_t>(c.a * 255.0f + 0.5f));
    engine::Transform* t = transform();
    for (int i = 0; i < vertexCount; ++i) {
        const engine::Vector3 p = posArray[static_cast<size_t>(i)];
        // World points become local to this graphic, and the depth is dropped both before and
        // after, so the road lies flat on the canvas.
        const engine::Vector3 local = t->InverseTransformPoint({p.x, p.y, 0});
        vh.AddVert({local.x, local.y, 0}, tint, uv0Array[static_cast<size_t>(i)]);
    }
    if (vertexCount == 0 || SpriteSegmentInfoList.empty()) return;
    int indexBase = 0, vertexBase = 0;
    for (const SplineShapeSegmentInfo& piece : SpriteSegmentInfoList) {
        // Indices count from zero within each piece, so the vertices of the earlier pieces are
        // added: after a first piece of 4 vertices, index 0 of the second becomes 4. The sum is an
        // int and does not wrap at 16 bits. The loop condition leaves out a last triangle with
        // fewer than three indices.
        for (int k = 0; k + 2 < piece.indexCount; k += 3)
            vh.AddTriangle(indexArray[static_cast<size_t>(indexBase + k)] + vertexBase,
                           indexArray[static_cast<size_t>(indexBase + k + 1)] + vertexBase,
                           indexArray[static_cast<size_t>(indexBase + k + 2)] + vertexBase);
        indexBase += piece.indexCount;
        vertexBase += piece.vertexCount;
    }
}
