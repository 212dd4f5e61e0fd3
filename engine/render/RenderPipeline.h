#pragma once
// Per-camera notifications around every render. Game code registers while a
// component is enabled (keep the returned handle; dropping or resetting it
// unregisters), and may swap materials or layers in the begin callback and
// restore them in the end callback: the swap then affects only that render.

#include <cstdint>
#include <functional>

namespace engine {

class Camera;

class RenderCallbackHandle {
public:
    RenderCallbackHandle() = default;
    explicit RenderCallbackHandle(uint64_t id) : id_(id) {}
    ~RenderCallbackHandle() { Reset(); }
    RenderCallbackHandle(RenderCallbackHandle&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    RenderCallbackHandle& operator=(RenderCallbackHandle&& o) noexcept;
    RenderCallbackHandle(const RenderCallbackHandle&) = delete;
    RenderCallbackHandle& operator=(const RenderCallbackHandle&) = delete;

    bool registered() const { return id_ != 0; }
    void Reset();

private:
    uint64_t id_ = 0;
};

class RenderPipeline {
public:
    using CameraCallback = std::function<void(Camera& camera)>;

    // Run, in the order added, before a camera draws anything (before it clears).
    [[nodiscard]] static RenderCallbackHandle OnBeginCameraRendering(CameraCallback callback);
    // Run, in the order added, after a camera has drawn.
    [[nodiscard]] static RenderCallbackHandle OnEndCameraRendering(CameraCallback callback);

    // Camera use.
    static void BeginCamera(Camera& camera);
    static void EndCamera(Camera& camera);
    static void Remove(uint64_t id);
    static size_t CallbackCount();
};

} // namespace engine
