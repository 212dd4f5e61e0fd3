/*
 * Writes rendered images as PNG files below one folder. WriteNumberedFrame builds a name and hands
 * it to WriteScreenshot, which checks it, makes missing folders and writes to the path
 * ScreenshotPath gives.
 */
#include "engine/backend/HeadlessBackend.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Image.h"

namespace engine {

HeadlessBackend::HeadlessBackend(std::string dir) : dir_(std::move(dir)) {}

std::string HeadlessBackend::ScreenshotPath(const std::string& name) const
{
    std::string file = name;
    // The size test comes first because size() - 4 would wrap around on a shorter name. The match
    // is case-sensitive: "a.PNG" becomes "a.PNG.png".
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    return dir_.empty() ? file : (std::filesystem::path(dir_) / file).string();
}

bool HeadlessBackend::WriteScreenshot(const Image& frame, const std::string& name) const
{
    // A script names its screenshots: they stay inside the screenshot folder.
    if (!Resources::SafePath(name)) {
        Log::Error("headless: screenshot name '" + name + "' refused: it must stay inside the screenshot folder");
        return false;
    }
    std::string path = ScreenshotPath(name);
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (frame.empty()) {
        Log::Error("headless: no frame rendered yet for " + path);
        return false;
    }
    return frame.WritePng(path);
}

bool HeadlessBackend::WriteNumberedFrame(const Image& frame, int64_t frameNumber) const
{
    char name[32];
    // Padding to six digits keeps files in frame order when sorted by name, up to frame 999999.
    std::snprintf(name, sizeof name, "frame_%06lld", static_cast<long long>(frameNumber));
    return WriteScreenshot(frame, name);
}

} // namespace engine
