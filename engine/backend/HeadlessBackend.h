#pragma once
// No window: frames are rendered into memory with a fixed 1/60 s step and
// written as PNG files on request.

#include <cstdint>
#include <string>

namespace engine {

class Image;

class HeadlessBackend {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // Files go to dir (the current folder when empty); it is created when needed.
    explicit HeadlessBackend(std::string dir = "");

    // dir/NAME.png (".png" added unless NAME has it).
    std::string ScreenshotPath(const std::string& name) const;
    bool WriteScreenshot(const Image& frame, const std::string& name) const;
    // dir/frame_000123.png
    bool WriteNumberedFrame(const Image& frame, int64_t frameNumber) const;

private:
    std::string dir_;
};

} // namespace engine
