#pragma once
// Looks at what the UI would draw now and reports the texts a player could
// not read well: lines that leave their box or the screen, lines that touch the
// screen's edge or reach past the safe area (a notch, rounded corners), a word split
// between letters, two texts drawn over each other, and a text drawn straight
// over a picture (an image with a sprite, a raw image, or the 3D view) with no
// backing of its own in between. Texts hidden under an opaque graphic drawn
// later, faded out, clipped away or empty are left alone.

#include <string>
#include <vector>

namespace engine {

struct LayoutProblem {
    enum class Kind { OutsideItsBox, OutsideTheScreen, AtTheEdge, SplitWord, Overlap, OverPicture };
    Kind kind;
    std::string message;  // names the objects by their paths and quotes the texts
};

// Walks every canvas as it draws into a frame of the given size (the layout is
// brought up to date first).
std::vector<LayoutProblem> CheckLayout(int frameWidth, int frameHeight);

// One line a problem, for a test failure or the log.
std::string Describe(const std::vector<LayoutProblem>& problems);

} // namespace engine
