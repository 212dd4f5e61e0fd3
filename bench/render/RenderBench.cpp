// Software renderer speed: a garage-like frame at the game's portrait size and
// the raw fill rate of large depth-tested triangles.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

GameObject* Add(std::shared_ptr<Mesh> mesh, Vector3 pos, Vector3 euler, std::shared_ptr<Material> mat)
{
    auto* go = GameObject::Create(mesh->name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return go;
}

// Back wall, two side walls and a floor around a pile of 40 boxes and 20 cylinders.
Camera* BuildGarage()
{
    auto wall = std::make_shared<Material>("wall", Color(0.55f, 0.55f, 0.6f));
    auto floor = std::make_shared<Material>("floor", Color(0.4f, 0.38f, 0.35f));
    Add(Mesh::Quad(8, 5), {0, 2.5f, 4}, {0, 0, 0}, wall);
    Add(Mesh::Quad(8, 5), {-4, 2.5f, 0}, {0, -90, 0}, wall);
    Add(Mesh::Quad(8, 5), {4, 2.5f, 0}, {0, 90, 0}, wall);
    Add(Mesh::Plane(8, 8), {0, 0, 0}, {0, 0, 0}, floor);
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 16);
    for (int i = 0; i < 40; ++i) {
        float x = -3.0f + static_cast<float>(i % 8) * 0.8f, z = -1.0f + static_cast<float>(i / 8) * 0.9f;
        auto m = std::make_shared<Material>("box", Color(0.3f + 0.015f * i, 0.5f, 0.7f - 0.01f * i));
        auto* go = Add(box, {x, 0.4f + 0.1f * (i % 3), z}, {0, 13.0f * i, 0}, m);
        go->transform()->SetLocalScale({0.7f, 0.8f, 0.6f});
    }
    for (int i = 0; i < 20; ++i) {
        float x = -2.8f + static_cast<float>(i % 5) * 1.4f, z = 0.5f + static_cast<float>(i / 5) * 0.8f;
        auto m = std::make_shared<Material>("cyl", Color(0.8f, 0.4f + 0.02f * i, 0.2f));
        Add(cylinder, {x, 1.2f, z}, {0, 0, 0}, m);
    }
    auto* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 2.2f, -7.5f});
    camGo->transform()->SetEulerAngles({10, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->SetTargetTexture(std::make_shared<RenderTexture>(Width, Height));
    return cam;
}

void BM_GarageFrame(benchmark::State& state)
{
    Log::SetQuiet(true);
    Engine engine;
    Camera* cam = BuildGarage();
    for (auto _ : state) {
        cam->Render();
        benchmark::DoNotOptimize(cam->targetTexture()->image().data());
    }
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Full-screen quads drawn back to front, so every pixel passes the depth test and is written.
void FillRate(benchmark::State& state, bool textured)
{
    Image color(Width, Height);
    std::vector<float> depth(static_cast<size_t>(Width) * Height, 1.0f);
    Rasterizer raster(color, depth.data());
    Image texture(64, 64, Color32(200, 180, 160, 255));
    constexpr int Layers = 8;
    std::vector<ClipVertex> quads;
    for (int l = 0; l < Layers; ++l) {
        float z = 0.9f - 0.1f * static_cast<float>(l);
        const float xs[4] = {-1, -1, 1, 1}, ys[4] = {-1, 1, 1, -1}, us[4] = {0, 0, 4, 4}, vs[4] = {0, 8, 8, 0};
        for (int i = 0; i < 4; ++i) {
            ClipVertex v;
            v.position = {xs[i], ys[i], z, 1};
            v.r = 0.1f * static_cast<float>(l);
            v.g = 0.5f;
            v.b = 0.8f;
            v.u = us[i];
            v.v = vs[i];
            quads.push_back(v);
        }
    }
    RasterState st;
    st.texture = textured ? &texture : nullptr;
    for (auto _ : state) {
        raster.ClearDepth();
        for (int l = 0; l < Layers; ++l) {
            const ClipVertex* q = &quads[static_cast<size_t>(l) * 4];
            raster.DrawTriangle(q[0], q[1], q[2], st);
            raster.DrawTriangle(q[0], q[2], q[3], st);
        }
        benchmark::DoNotOptimize(color.data());
    }
    double pixels = static_cast<double>(state.iterations()) * Layers * Width * Height;
    state.counters["Mpixel/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
}

void BM_FillRate(benchmark::State& state) { FillRate(state, false); }
void BM_FillRateTextured(benchmark::State& state) { FillRate(state, true); }
BENCHMARK(BM_FillRate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FillRateTextured)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
