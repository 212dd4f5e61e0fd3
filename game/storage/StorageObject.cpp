/*
 * Measures a model from its renderers and derives from that its colliders, its grid cells and its
 * fit into a target box. Initialize comes first, because it gathers the renderers, if none are
 * listed yet, that GetBounds merges. GetBounds reads world boxes, so its result changes when the
 * object moves, turns or is scaled, and every call overwrites boundsCenter.
 */
#include "game/storage/StorageObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AssetLoader.h"
#include "game/storage/StorageObjectParent.h"

void StorageObject::Awake()
{
    gameObject()->SetActive(false);  // shown only once it is fitted and placed
    ClickingBoxTrigger = gameObject()->AddComponent<engine::BoxCollider>();
    ClickingBoxTrigger->isTrigger = true;
}

void StorageObject::OnDestroy() { Release(); }

void StorageObject::Release()
{
    if (!LoadedByAssetLoader) return;
    LoadedByAssetLoader = false;  // once: the release destroys the object, whose going comes back here
    engine::AssetLoader::ReleaseInstance(gameObject());
}

void StorageObject::Initialize(float voxelSize)
{
    if (myRendererList.empty())
        for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) myRendererList.push_back(r);
    MaterialsList.clear();
    // One entry per renderer, an empty one for a lost renderer, so an index means the same in both
    // lists.
    for (const engine::Ref<engine::Renderer>& r : myRendererList)
        MaterialsList.push_back(r ? r->materials() : engine::Renderer::MaterialArray{});
    RendererVisibility = 0;
    CreateColliders(GetBounds(true));
    VoxelSize = voxelSize;
    // Colliders turn with the object and use the unrotated box; the cells lie along the world
    // axes, so the box is measured again with the real rotation.
    const engine::Bounds measured = GetBounds(false);
    if (voxelSize > 0) CreateBoundsFromVoxels(measured, GetObjectVoxelSize(voxelSize), voxelSize);
}

engine::Bounds StorageObject::GetBounds(bool CreateColiders)
{
    engine::Transform* t = transform();
    const engine::Quaternion rotation = t->localRotation();
    if (CreateColiders) t->SetRotation(engine::Quaternion::identity());
    engine::Bounds all(t->position(), engine::Vector3::zero());
    bool first = true;
    for (const engine::Ref<engine::Renderer>& r : myRendererList) {
        if (!r) continue;
        // The first renderer replaces the starting box; joining it would stretch the result to the
        // object's position. With no renderer, that zero-size box is returned.
        if (first) {
            all = r->bounds();
            first = false;
        } else {
            all.Encapsulate(r->bounds());
        }
    }
    if (CreateColiders) t->SetLocalRotation(rotation);
    boundsCenter = all.center;
    return all;
}

bool StorageObject::CanBeMeasured()
{
    bool anyRenderer = false;
    for (const engine::Ref<engine::Renderer>& r : myRendererList) anyRenderer = anyRenderer || r;
    if (!anyRenderer) return false;
    const engine::Vector3 size = GetBounds(false).size();
    for (int axis = 0; axis < 3; ++axis)
        if (!(size[axis] > 0) || !std::isfinite(size[axis])) return false;
    return true;
}

void StorageObject::CreateColliders(engine::Bounds b)
{
    const float sx = transform()->lossyScale().x;
    // Collider sizes are local, so world sizes are divided by the scale: at scale 2, a width of 3
    // becomes 1.5. A scale near zero uses factor 1 to avoid the division.
    const float k = engine::Mathf::Approximately(sx, 0.0f) ? 1.0f : 1.0f / sx;
    if (!RBDBoxColider) RBDBoxColider = gameObject()->AddComponent<engine::BoxCollider>();
    RBDBoxColider->size = b.size() * k;
    RBDBoxColider->center = (b.center - transform()->position()) * k;
    if (!ClickingBoxTrigger) {
        ClickingBoxTrigger = gameObject()->AddComponent<engine::BoxCollider>();
        ClickingBoxTrigger->isTrigger = true;
    }
    ClickingBoxTrigger->size = RBDBoxColider->size;
    ClickingBoxTrigger->center = RBDBoxColider->center;
}

Vector3Int StorageObject::GetObjectVoxelSize(float GridVoxelSize)
{
    const engine::Vector3 size = GetBounds(false).size();
    // Part cells count as whole and no axis gets fewer than one: with cells of 0.1, a size of 0.25
    // gives 3 and 0.04 gives 1.
    auto cells = [GridVoxelSize](float s) { return static_cast<int>(std::ceil(std::max(1.0f, s / GridVoxelSize))); };
    return {cells(size.x), cells(size.y), cells(size.z)};
}

void StorageObject::CreateBoundsFromVoxels(engine::Bounds myBounds, Vector3Int grid, float voxelSize)
{
    boundsList.clear();
    // Boxes are placed by their centres, so the first lies half a cell inside the lowest corner.
    // The list runs along x, then z, then y, lowest layer first.
    const engine::Vector3 start = myBounds.min() + engine::Vector3::one() * (voxelSize * 0.5f);
    for (int y = 0; y < grid.y; ++y)
        for (int z = 0; z < grid.z; ++z)
            for (int x = 0; x < grid.x; ++x)
                boundsList.emplace_back(start + engine::Vector3(static_cast<float>(x), static_cast<float>(y),
                                                                static_cast<float>(z)) * voxelSize,
                                        engine::Vector3::one() * voxelSize);
}

bool StorageObject::FitInBounds(engine::Bounds T, bool touchGround, float s, bool AllowNonUniform)
{
    const engine::Bounds B = GetBounds(false);
    const engine::Vector3 bs = B.size(), ts = T.size();
    if (!(bs.x > 0) || !(bs.y > 0) || !(bs.z > 0)) {
        engine::Log::Warning(engine::Log::Str("FitInBounds: '", gameObject()->name, "' has no size to fit"));
        return false;
    }
    // The margin s is taken off the target before dividing: a target of 2 with s 0.2 and a model
    // of 3.6 gives 0.5. The uniform case takes the smallest ratio, so that no axis overflows.
    float rx = (ts.x - s) / bs.x, ry = (ts.y - s) / bs.y, rz = (ts.z - s) / bs.z;
    if (!AllowNonUniform) rx = ry = rz = std::min(rx, std::min(ry, rz));
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    t->SetLocalScale(engine::Vector3::Scale(t->localScale(), {rx, ry, rz}));
    if (!touchGround) {
        // Scaling also scales the distance from the pivot to the box centre, so the old distance
        // times the ratio is subtracted. B and p must therefore come from before the scaling.
        t->SetPosition({T.center.x - rx * (B.center.x - p.x), T.center.y - ry * (B.center.y - p.y) + s * 0.5f,
                        T.center.z - rz * (B.center.z - p.z)});
        return true;
    }
    engine::Vector3 q = p;
    q.y = T.min().y - (B.min().y - p.y) * ry + s * 0.5f;  // the bottom rests on the target's floor
    q.x = T.center.x - (B.center.x - p.x) * rx;
    q.z = T.center.z - (B.center.z - p.z) * rz;
    t->SetPosition(q);
    return true;
}

void StorageObject::SetObjectParent(::StorageObjectParent* myParent)
{
    StorageObjectParent = myParent;
    transform()->SetParent(myParent ? myParent->transform() : nullptr, true);
}

float StorageObject::GetYvalue() { return GetBounds(false).max().y; }

void StorageObject::RefreshTrigger()
{
    if (!ClickingBoxTrigger) return;
    ClickingBoxTrigger->SetEnabled(false);
    ClickingBoxTrigger->SetEnabled(true);
}

// Finishes at once without a parent or player; otherwise it waits for Anim to end and calls
// Initialize before and after.
engine::Routine StorageObject::PlayAnim(bool withUnscaledTime)
{
    ::StorageObjectParent* parent = StorageObjectParent.get();
    AnimationPlayer* player = parent ? parent->myAnimation.get() : nullptr;
    if (!player) co_return;
    player->SetUnscaledTime(withUnscaledTime).Initialize();
    if (player->Anim) {
        engine::Routine run = player->Anim->Run();
        co_await run;
    }
    if (AnimationPlayer* again = parent ? parent->myAnimation.get() : nullptr) again->Initialize();
}
