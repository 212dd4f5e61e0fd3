/*
 * Keeps one process-wide list of camera callbacks and runs them around a render. Begin and end
 * callbacks share the list and run in the order they were added. Registering appends an entry
 * under a fresh id and returns a handle with that id; resetting, overwriting or destroying the
 * handle erases the entry.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Entry {
    uint64_t id;
    bool begin;
    RenderPipeline::CameraCallback fn;
};
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}
// Counts from 1, as an id of 0 means an empty handle.
uint64_t g_nextId = 1;

RenderCallbackHandle Add(bool begin, RenderPipeline::CameraCallback fn)
{
    uint64_t id = g_nextId++;
    Entries().push_back({id, begin, std::move(fn)});
    return RenderCallbackHandle(id);
}

void Run(bool begin, Camera& camera)
{
    // A callback may add or remove callbacks: run over a copy, skipping removed ones.
    std::vector<uint64_t> ids;
    for (const auto& e : Entries())
        if (e.begin == begin) ids.push_back(e.id);
    for (uint64_t id : ids) {
        auto& v = Entries();
        auto it = std::find_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; });
        if (it == v.end()) continue;
        // Copied before the call: a callback that drops its own handle erases its entry, which
        // would destroy the function while it runs.
        auto fn = it->fn;
        fn(camera);
    }
}
} // namespace

RenderCallbackHandle& RenderCallbackHandle::operator=(RenderCallbackHandle&& o) noexcept
{
    if (this != &o) {
        // Unregisters the callback held so far, which would otherwise stay in the list with no
        // handle.
        Reset();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void RenderCallbackHandle::Reset()
{
    if (id_) RenderPipeline::Remove(id_);
    id_ = 0;
}

RenderCallbackHandle RenderPipeline::OnBeginCameraRendering(CameraCallback callback) { return Add(true, std::move(callback)); }
RenderCallbackHandle RenderPipeline::OnEndCameraRendering(CameraCallback callback) { return Add(false, std::move(callback)); }

void RenderPipeline::BeginCamera(Camera& camera) { Run(true, camera); }
void RenderPipeline::EndCamera(Camera& camera) { Run(false, camera); }

void RenderPipeline::Remove(uint64_t id)
{
    auto& v = Entries();
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
}

size_t RenderPipeline::CallbackCount() { return Entries().size(); }

} // namespace engine
