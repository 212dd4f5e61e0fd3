#pragma once
// Scripted input for --script FILE: one step a line, '#' starts a comment.
//   tap X Y           press at screen pixel (X, Y), origin bottom left, release on the next frame
//   tap-object NAME   tap the named object (resolved by the game's hook); a failed step when
//                     the tap cannot reach it (missing, hidden, covered, not taking input)
//   tap-object-if NAME  tap the named object when it is there and in reach, otherwise go on
//   wait-frames N     let N frames pass
//   wait-seconds S    let S seconds of frame time pass
//   wait-object S NAME  wait until the named object is there (resolved by the game's
//                     hook: a control counts once it shows, not scaled to nothing), at
//                     most S seconds of frame time; a failed step after that
//   type TEXT         type the text (the rest of the line, outer blanks dropped) into the
//                     focused text field; a failed step when nothing takes text
//   back              the back key
//   screenshot NAME   write the last rendered frame as NAME.png
//   quit              end the run (exit code 0)
//   repeat N [until NAME] ... end
//                     run the steps in between N times at most; with 'until', stop before
//                     a round once the named object is there (repeats nest)
// At most StepsPerFrame steps run before one frame; the rest go on in the next,
// so rounds without a wait never hold the frame loop.
// A malformed line is reported with its line number; such a script is not run, nor is
// a path that is not a readable file (a folder, a missing file).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScriptStep {
    enum class Kind { Tap, TapObject, TapObjectIf, WaitFrames, WaitSeconds, WaitObject, Type, Back, Screenshot, Quit, Repeat, End };
    Kind kind = Kind::WaitFrames;
    Vector2 position;
    std::string name;
    int frames = 0;
    double seconds = 0;
    int line = 0;
    size_t partner = 0;  // Repeat: index of its End; End: index of its Repeat
};

class InputScript {
public:
    // Null with every malformed line listed in *errors ("FILE:LINE: what").
    static std::optional<InputScript> Parse(const std::string& text, const std::string& sourceName,
                                            std::vector<std::string>* errors);
    static std::optional<InputScript> Load(const std::string& path, std::vector<std::string>* errors);

    const std::vector<ScriptStep>& steps() const { return steps_; }
    const std::string& sourceName() const { return source_; }

private:
    std::vector<ScriptStep> steps_;
    std::string source_;
};

// Plays a script against the frame loop: call BeforeFrame before each engine
// step and AfterFrame after it.
class ScriptPlayer {
public:
    struct Hooks {
        std::function<bool(const std::string& name)> tapObject;
        // True when the named object is there to be tapped.
        std::function<bool(const std::string& name)> findObject;
        std::function<void()> back;
        // Types into the focused text field; false when nothing takes text.
        std::function<bool(const std::string& text)> typeText;
        // Writes the last rendered frame; false when it could not.
        std::function<bool(const std::string& name)> screenshot;
    };

    static constexpr int StepsPerFrame = 1000;

    ScriptPlayer(InputScript script, Hooks hooks);

    // Runs the steps due before the coming frame (queues input, takes screenshots).
    void BeforeFrame();
    // Counts the frame that has just run, of the given length in seconds.
    void AfterFrame(double seconds);

    bool finished() const;
    bool quitRequested() const { return quit_; }
    // False when no screenshot can be taken of the coming frame of that length: it ends
    // inside a wait, or the steps that may run after it reach no screenshot before they wait
    // again. Taps and probes read the scene, not the picture.
    bool MayLookAtFrame(double seconds) const;
    // Steps that could not be carried out (an unknown object, a failed screenshot).
    int failures() const { return failures_; }

private:
    bool Waiting() const;
    bool ScreenshotAhead() const;

    InputScript script_;
    Hooks hooks_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    double waitSeconds_ = 0;
    const ScriptStep* waitObject_ = nullptr;  // the wait-object step in progress
    double waitObjectLeft_ = 0;
    bool releasePending_ = false;
    Vector2 releaseAt_;
    bool quit_ = false;
    bool loopingBack_ = false;         // the next Repeat step is reached from its End
    std::vector<int> roundsLeft_;      // per Repeat step
    int failures_ = 0;
};

} // namespace engine
