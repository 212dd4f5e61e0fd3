/*
 * Holds the screen's size and frame image, and a list of overlay passes kept sorted by order so
 * that running them is a plain walk.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

int Screen::width_ = 540;
int Screen::height_ = 960;
Image Screen::frame_;
std::vector<Screen::Entry> Screen::passes_;

void Screen::SetSize(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    frame_.Resize(width_, height_, Color32(0, 0, 0, 255));
}

void Screen::AddOverlayPass(const std::string& name, int order, Pass pass)
{
    // A name is held once: adding it again replaces the pass and puts it behind others of equal
    // order.
    RemoveOverlayPass(name);
    passes_.push_back({name, order, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void Screen::RemoveOverlayPass(const std::string& name)
{
    passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [&](const Entry& e) { return e.name == name; }),
                  passes_.end());
}

void Screen::RunOverlayPasses(Image& frame)
{
    auto copy = passes_;  // a pass may add or remove passes
    // A pass removed during the run is still called, and one added waits for the next run.
    for (auto& e : copy) e.pass(frame);
}

} // namespace engine
