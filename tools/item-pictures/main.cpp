// Draws the picture of every item model: each data/models/<name>.json is built
// as the game builds it, lit by the garage's light (data/garage/Garage.json)
// and the ambient term, set on its contact shadow, and drawn by an
// orthographic camera from the front, a little from above and the right, into
// data/pictures/items/<name>.png (transparent background).
//
//   item-pictures [data-dir] [size]      defaults: the engine's data folder, 160

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/garage/GarageDesign.h"
#include "game/storage/ItemModelDescription.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The box around every renderer of the model.
Bounds Measure(GameObject& model)
{
    Bounds all;
    // The first renderer's box replaces the default one instead of being joined to it, so the
    // default box takes no part in the union. A model with no renderer gives the default box back.
    bool first = true;
    for (Renderer* r : model.GetComponentsInChildren<Renderer>(true)) {
        if (first) {
            all = r->bounds();
            first = false;
        } else {
            all.Encapsulate(r->bounds());
        }
    }
    return all;
}

// The description is loaded before the engine is made, so a bad file prints its errors and builds
// nothing. The engine is local, so each picture has one of its own that ends with the call.
bool DrawPicture(const fs::path& data, const std::string& file, const GarageDesign& garage, int size, const fs::path& png)
{
    ItemModelDescription model;
    std::vector<DataError> errors;
    if (!ItemModelDescription::Load(file, model, &errors, data)) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        return false;
    }
    Engine engine;
    GameObject* root = GameObject::Instantiate(model.BuildTemplate(), nullptr);
    root->SetActive(true);
    const Bounds bounds = Measure(*root);
    // The box was measured on the model alone, so the shadow does not widen it. Both lengths scale
    // with the model's width: a width of 2 gives 0.16 and 0.5.
    ContactShadow::Create(nullptr, garage.shadowStrength)->Fit(bounds, 0.08f * bounds.size().x, 0.25f * bounds.size().x);

    GameObject* sun = GameObject::Create("light");
    sun->transform()->SetEulerAngles(garage.lightRotation);
    auto* light = sun->AddComponent<Light>();
    light->color = garage.lightColour;
    light->intensity = garage.lightIntensity;

    GameObject* eye = GameObject::Create("camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    // Alpha 0 is what leaves the picture's background transparent.
    camera->backgroundColor = Color(0, 0, 0, 0);
    auto target = std::make_shared<RenderTexture>(size, size);
    camera->SetTargetTexture(target);
    eye->transform()->SetRotation(Quaternion::Euler(22.0f, -30.0f, 0.0f));
    // The length of the extents is the radius of a sphere around the whole box, so the view's size
    // does not depend on the angle the camera looks from. Extents of (1, 2, 2) give a radius of 3,
    // a camera 14 away from the centre and a far plane at 40; the box then lies between 11 and 17
    // in front of the camera, inside both planes.
    const float radius = bounds.extents.magnitude();
    eye->transform()->SetPosition(bounds.center - eye->transform()->forward() * (radius * 4.0f + 2.0f));
    camera->orthographicSize = radius;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = radius * 10.0f + 10.0f;
    camera->Render();
    if (target->image().WritePng(png.string())) return true;
    std::fprintf(stderr, "%s: could not write\n", png.string().c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path data = argc > 1 ? fs::path(argv[1]) : Resources::DataDir();
    // std::atoi gives 0 for text that is not a number, so such a size becomes 16, as does any
    // smaller one.
    const int size = argc > 2 ? std::max(16, std::atoi(argv[2])) : 160;
    const fs::path models = data / "models", out = data / "pictures" / "items";
    fs::create_directories(out);
    const GarageDesign garage = GarageDesign::Load(data);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(models))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes runs and their error output
    // comparable.
    std::sort(files.begin(), files.end());

    int written = 0, failed = 0;
    for (const fs::path& file : files) {
        const std::string relative = "models/" + file.filename().string();
        if (DrawPicture(data, relative, garage, size, out / (file.stem().string() + ".png")))
            ++written;
        else
            ++failed;
    }
    std::printf("item-pictures: %d written, %d failed, into %s\n", written, failed, out.string().c_str());
    return failed == 0 ? 0 : 1;
}
