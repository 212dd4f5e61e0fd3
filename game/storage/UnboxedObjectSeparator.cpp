/*
 * Switches a thin box between rest and shown through two properties: its layer, which decides
 * whether taps reach its collider, and its material's alpha. ShowSeparator blocks first and fades
 * in afterwards, HideSeparator fades out and then unblocks, so taps are held for as long as the
 * plane can be seen. Both fades go through ChangeAlpha, and Create hands the plane over at rest.
 */
#include "game/storage/UnboxedObjectSeparator.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

float UnboxedObjectSeparator::Alpha() const
{
    const auto material = myRenderer ? myRenderer->sharedMaterial() : nullptr;
    return material ? material->color.a : 0.0f;
}

void UnboxedObjectSeparator::SetAlpha(float alpha)
{
    if (const auto material = myRenderer ? myRenderer->sharedMaterial() : nullptr) material->color.a = alpha;
}

void UnboxedObjectSeparator::SetLayer(const std::string& name)
{
    const int layer = engine::Layers::NameToLayer(name);
    // An unknown name keeps the current layer, so a misspelt one leaves the tap behaviour as it
    // was.
    if (layer < 0) {
        engine::Log::Warning("UnboxedObjectSeparator: no layer named " + name);
        return;
    }
    gameObject()->SetLayerRecursively(layer);
}

void UnboxedObjectSeparator::ResetMaterialAndRaycast()
{
    SetLayer(RaycastPassTruLayer);
    SetAlpha(0);
}

engine::Routine UnboxedObjectSeparator::ShowSeparator()
{
    // Taps stop at once, while the plane stays as it was for half a second and then takes another
    // half to reach alpha 0.5.
    SetLayer(RaycastBlockingLayer);
    co_await engine::Seconds(0.5f);
    co_await ChangeAlpha(0.5f, 0.5f);
}

engine::Routine UnboxedObjectSeparator::HideSeparator()
{
    co_await ChangeAlpha(0.0f, 0.5f);
    SetLayer(RaycastPassTruLayer);
}

engine::Routine UnboxedObjectSeparator::ChangeAlpha(float alphaValue, float inTime)
{
    // Starting from the current alpha lets a fade begin at any value without a jump.
    const float start = Alpha();
    float elapsed = 0;
    while (elapsed <= inTime) {
        elapsed += engine::Time::deltaTime();
        // From 0 to 0.5 in 0.5 seconds, a first frame of 0.1 gives t = 0.2 and alpha 0.1. The cap
        // stops a long last frame from overshooting, and an inTime of 0 gives t = 1 instead of a
        // division by zero.
        const float t = inTime > 0 ? std::min(1.0f, elapsed / inTime) : 1.0f;
        SetAlpha(start + (alphaValue - start) * t);
        co_await engine::NextFrame();
    }
    // Sets the exact target, also for a negative inTime, where the loop does not run at all.
    SetAlpha(alphaValue);
}

void UnboxedObjectSeparator::TestStarAlpha() { StartRoutine(ShowSeparator()); }
void UnboxedObjectSeparator::TestHideAlpha() { StartRoutine(HideSeparator()); }

UnboxedObjectSeparator* UnboxedObjectSeparator::Create(engine::Transform* parent, float width, float height,
                                                       engine::Color colour)
{
    // One unit mesh, made on the first call, serves all planes; the object's scale gives each its
    // size, and its unit collider the same.
    static const std::shared_ptr<engine::Mesh> plane = engine::Mesh::Box(engine::Vector3::one());
    engine::GameObject* go = engine::GameObject::Create("UnboxedObjectSeparator", parent);
    go->transform()->SetLocalScale({width, height, 0.01f});
    go->AddComponent<engine::MeshFilter>(plane);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // The caller's alpha is dropped: just the red, green and blue of the colour count.
    colour.a = 0;
    // Each plane needs its own material, because SetAlpha writes into it and planes sharing one
    // would fade together.
    auto material = std::make_shared<engine::Material>("UnboxedObjectSeparator", colour);
    material->blend = engine::Material::Blend::Transparent;
    material->lit = false;
    renderer->SetSharedMaterial(material);
    go->AddComponent<engine::BoxCollider>(engine::Vector3::zero(), engine::Vector3::one());
    auto* separator = go->AddComponent<UnboxedObjectSeparator>();
    // Must be set before the reset below, since SetAlpha does nothing without a renderer.
    separator->myRenderer = renderer;
    separator->ResetMaterialAndRaycast();
    return separator;
}
