// Draws the catalogue picture of every item model: each data/models/<name>.json
// is built from its boxes and cylinders, lit by the default light and drawn by
// an orthographic camera from the front, a little from above and the right,
// into data/pictures/items/<name>.png (transparent background).
//
//   item-pictures [data-dir] [size]      defaults: the engine's data folder, 128

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

Vector3 Vec(const nlohmann::json& j, Vector3 fallback)
{
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Color HexColour(const std::string& text)
{
    unsigned r = 255, g = 255, b = 255;
    if (text.size() == 7 && text[0] == '#') std::sscanf(text.c_str() + 1, "%02x%02x%02x", &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Builds the model's parts under root; returns the box around them.
Bounds BuildModel(const nlohmann::json& model, GameObject* root)
{
    static const auto box = Mesh::Box(Vector3::one());
    static const auto cylinder = Mesh::Cylinder(0.5f, 1.0f, 24);
    Bounds all;
    bool first = true;
    for (const auto& part : model.value("parts", nlohmann::json::array())) {
        GameObject* piece = GameObject::Create("part", root->transform());
        const Vector3 size = Vec(part.value("size", nlohmann::json()), Vector3::one());
        piece->transform()->SetLocalPosition(Vec(part.value("offset", nlohmann::json()), Vector3::zero()));
        piece->transform()->SetLocalEulerAngles(Vec(part.value("rotation", nlohmann::json()), Vector3::zero()));
        piece->transform()->SetLocalScale(size);
        piece->AddComponent<MeshFilter>(part.value("shape", "box") == "cylinder" ? cylinder : box);
        auto* renderer = piece->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>("part", HexColour(part.value("colour", "#FFFFFF"))));
        const Bounds b = renderer->bounds();
        if (first) {
            all = b;
            first = false;
        } else {
            all.Encapsulate(b);
        }
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path data = argc > 1 ? fs::path(argv[1]) : Resources::DataDir();
    const int size = argc > 2 ? std::max(16, std::atoi(argv[2])) : 128;
    const fs::path models = data / "models", out = data / "pictures" / "items";
    fs::create_directories(out);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(models))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    int written = 0, failed = 0;
    for (const fs::path& file : files) {
        Engine engine;
        nlohmann::json model;
        try {
            std::ifstream in(file);
            model = nlohmann::json::parse(in);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), ex.what());
            ++failed;
            continue;
        }
        GameObject* root = GameObject::Create("model");
        const Bounds bounds = BuildModel(model, root);

        GameObject* eye = GameObject::Create("camera");
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 0);
        auto target = std::make_shared<RenderTexture>(size, size);
        camera->SetTargetTexture(target);
        eye->transform()->SetRotation(Quaternion::Euler(22.0f, -30.0f, 0.0f));
        const float radius = bounds.extents.magnitude();
        eye->transform()->SetPosition(bounds.center - eye->transform()->forward() * (radius * 4.0f + 2.0f));
        camera->orthographicSize = radius * 1.02f;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = radius * 10.0f + 10.0f;
        camera->Render();

        const fs::path png = out / (file.stem().string() + ".png");
        if (target->image().WritePng(png.string())) {
            ++written;
        } else {
            std::fprintf(stderr, "%s: could not write\n", png.string().c_str());
            ++failed;
        }
    }
    std::printf("item-pictures: %d written, %d failed, into %s\n", written, failed, out.string().c_str());
    return failed == 0 ? 0 : 1;
}
