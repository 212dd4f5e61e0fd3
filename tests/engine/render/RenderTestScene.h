/*
 * Builds the pieces of a small render scene and measures the result by counting pixels. A test
 * makes a material, hands it with a mesh to an object, adds a camera that draws into its own
 * texture, and then counts a colour in the image. Objects and cameras come back as raw pointers
 * and nothing here destroys them, so cleanup is left to the code that uses them.
 */
#pragma once
// Small scene builders shared by the render tests.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace rendertest {

inline std::shared_ptr<engine::Material> Unlit(engine::Color c)
{
    auto m = std::make_shared<engine::Material>("unlit", c);
    m->lit = false;
    return m;
}

inline engine::GameObject* MakeMeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                          engine::Vector3 position, std::shared_ptr<engine::Material> material)
{
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    // The renderer gets the caller's material itself through a shared pointer, so one material can
    // be passed to several objects.
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// A camera at `position` looking along +z into its own target texture, cleared to opaque black.
inline engine::Camera* MakeCamera(engine::Vector3 position, int width, int height, bool orthographic = false)
{
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = orthographic;
    cam->backgroundColor = engine::Color::black();
    cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(width, height));
    return cam;
}

// Matches colours exactly, without a tolerance, so a pixel that is off by one step isn't counted.
inline int CountColor(const engine::Image& img, engine::Color32 c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.Row(y)[x] == c) ++n;
    return n;
}

} // namespace rendertest
