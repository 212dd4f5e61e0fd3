#pragma once
// The frame the player sees: its size in pixels and the image that cameras
// render into. Passes drawn over the 3D image (the UI) register here and run
// in ascending order after the cameras.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the backend (window size) or tests; resizes the frame image.
    static void SetSize(int width, int height);
    static Image& frame() { return frame_; }

    using Pass = std::function<void(Image& frame)>;
    static void AddOverlayPass(const std::string& name, int order, Pass pass);
    static void RemoveOverlayPass(const std::string& name);
    static void RunOverlayPasses(Image& frame);

private:
    struct Entry {
        std::string name;
        int order;
        Pass pass;
    };
    static int width_, height_;
    static Image frame_;
    static std::vector<Entry> passes_;
};

} // namespace engine
