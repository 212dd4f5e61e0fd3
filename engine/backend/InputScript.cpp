/*
 * Turns a script text into a list of steps and plays it against a frame loop. Load reads the file
 * and hands it to Parse, which links repeat and end steps by index and gives a script only when no
 * line was malformed. ScriptPlayer walks the list with next_: BeforeFrame runs steps until one
 * waits or the frame's budget is spent, and AfterFrame counts the wait down, so the two must be
 * called in turn around a frame. A failed step is counted and the script goes on.
 */
#include "engine/backend/InputScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Subtracting frame times in doubles leaves rounding errors: three frames of 1/60 s taken from
// 0.05 s may leave a speck above zero, which would otherwise cost one more frame.
constexpr double SecondsTolerance = 1e-9;

// stod throws on text without a number, reads "12px" as 12 and accepts "inf" and "nan"; the catch,
// the length test and isfinite turn these down.
bool ReadNumber(std::istringstream& in, double* out)
{
    std::string tok;
    if (!(in >> tok)) return false;
    try {
        size_t used = 0;
        *out = std::stod(tok, &used);
        return used == tok.size() && std::isfinite(*out);
    } catch (...) {
        return false;
    }
}

bool AtEnd(std::istringstream& in)
{
    std::string rest;
    return !(in >> rest);
}

// The rest of the line without its outer blanks; false when nothing is left.
bool ReadName(std::istringstream& in, std::string* out)
{
    std::string rest;
    std::getline(in, rest);
    // A '\r' counts as blank, so a file with CRLF line ends gives the same names as one with LF.
    const size_t a = rest.find_first_not_of(" \t\r"), b = rest.find_last_not_of(" \t\r");
    if (a == std::string::npos) return false;
    *out = rest.substr(a, b - a + 1);
    return true;
}
} // namespace

// Goes on after a bad line so that one call reports them all. A malformed repeat is not put on the
// open list, so its end is then reported as well.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName,
                                              std::vector<std::string>* errors)
{
    InputScript script;
    script.source_ = sourceName;
    std::vector<std::string> problems;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::vector<size_t> open;  // repeat steps still waiting for their end
    while (std::getline(lines, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        // The cut comes before the step is read, so a name or text cannot hold a '#': "type a#1"
        // types "a".
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string kw;
        if (!(in >> kw)) continue;
        auto bad = [&](const std::string& what) { problems.push_back(Log::Str(sourceName, ":", lineNo, ": ", what)); };
        ScriptStep step;
        step.line = lineNo;
        if (kw == "tap") {
            double x = 0, y = 0;
            if (!ReadNumber(in, &x) || !ReadNumber(in, &y) || !AtEnd(in)) {
                bad("'tap' needs X Y");
                continue;
            }
            step.kind = ScriptStep::Kind::Tap;
            step.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (kw == "tap-object" || kw == "tap-object-if" || kw == "screenshot") {
            if (!ReadName(in, &step.name)) {
                bad("'" + kw + "' needs a name");
                continue;
            }
            step.kind = kw == "tap-object"      ? ScriptStep::Kind::TapObject
                        : kw == "tap-object-if" ? ScriptStep::Kind::TapObjectIf
                                                : ScriptStep::Kind::Screenshot;
        } else if (kw == "type") {
            if (!ReadName(in, &step.name)) {
                bad("'type' needs a text");
                continue;
            }
            step.kind = ScriptStep::Kind::Type;
        } else if (kw == "wait-object") {
            double limit = 0;
            if (!ReadNumber(in, &limit) || limit <= 0 || !ReadName(in, &step.name)) {
                bad("'wait-object' needs a number of seconds above 0 and a name");
                continue;
            }
            step.kind = ScriptStep::Kind::WaitObject;
            step.seconds = limit;
        } else if (kw == "wait-frames") {
            double n = 0;
            // The upper bound keeps the cast to int in range.
            if (!ReadNumber(in, &n) || !AtEnd(in) || n < 0 || n != std::floor(n) || n > 1e9) {
                bad("'wait-frames' needs a whole number of 0 or more");
                continue;
            }
            step.kind = ScriptStep::Kind::WaitFrames;
            step.frames = static_cast<int>(n);
        } else if (kw == "wait-seconds") {
            double s = 0;
            if (!ReadNumber(in, &s) || !AtEnd(in) || s < 0) {
                bad("'wait-seconds' needs a number of 0 or more");
                continue;
            }
            step.kind = ScriptStep::Kind::WaitSeconds;
            step.seconds = s;
        } else if (kw == "repeat") {
            double n = 0;
            std::string word;
            bool ok = ReadNumber(in, &n) && n >= 0 && n == std::floor(n) && n <= 1e9;
            // No word after the count means no 'until'; the name then stays empty, which
            // BeforeFrame takes as no stop condition.
            if (ok && (in >> word)) ok = word == "until" && ReadName(in, &step.name);
            if (!ok) {
                bad("'repeat' needs a whole number of 0 or more, optionally 'until NAME'");
                continue;
            }
            step.kind = ScriptStep::Kind::Repeat;
            step.frames = static_cast<int>(n);
            // The step is appended at the bottom of the loop, so the present size is the index it
            // will get. An index stays valid when the vector grows.
            open.push_back(script.steps_.size());
        } else if (kw == "end") {
            if (!AtEnd(in)) {
                bad("'end' takes nothing after it");
                continue;
            }
            if (open.empty()) {
                bad("'end' without a 'repeat'");
                continue;
            }
            step.kind = ScriptStep::Kind::End;
            // For repeat, tap, end at indexes 0, 1, 2 the End gets partner 0 and the Repeat
            // partner 2. Taking the last open repeat pairs an end with the innermost one.
            step.partner = open.back();
            script.steps_[open.back()].partner = script.steps_.size();
            open.pop_back();
        } else if (kw == "back" || kw == "quit") {
            if (!AtEnd(in)) {
                bad("'" + kw + "' takes nothing after it");
                continue;
            }
            step.kind = kw == "back" ? ScriptStep::Kind::Back : ScriptStep::Kind::Quit;
        } else {
            bad("unknown step '" + kw + "'");
            continue;
        }
        script.steps_.push_back(step);
    }
    for (size_t i : open)
        problems.push_back(Log::Str(sourceName, ":", script.steps_[i].line, ": 'repeat' without an 'end'"));
    if (!problems.empty()) {
        if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
        return std::nullopt;
    }
    return script;
}

// Looks at the file type first, since on some systems a folder can be opened as a stream and would
// then pass for an empty script.
std::optional<InputScript> InputScript::Load(const std::string& path, std::vector<std::string>* errors)
{
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (type != std::filesystem::file_type::regular) {
        const char* why = type == std::filesystem::file_type::not_found ? "there is no such file"
                          : type == std::filesystem::file_type::directory ? "it is a folder, not a file"
                                                                          : "it is not a plain file";
        if (errors) errors->push_back("cannot read script " + path + ": " + why);
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (errors) errors->push_back("cannot read script " + path);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path, errors);
}

// roundsLeft_ is sized from script_ because the parameter has been moved from by then, so script_
// must stay declared before it. It has a slot per step, which lets a step's index serve directly.
ScriptPlayer::ScriptPlayer(InputScript script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)), roundsLeft_(script_.steps().size(), 0)
{
}

bool ScriptPlayer::Waiting() const
{
    return waitFrames_ > 0 || waitSeconds_ > SecondsTolerance || waitObject_ != nullptr;
}

// A script ending in a tap is not finished until BeforeFrame has queued the release; quit ends it
// at once, whatever is still pending.
bool ScriptPlayer::finished() const
{
    return quit_ || (next_ >= script_.steps().size() && !Waiting() && !releasePending_);
}

bool ScriptPlayer::MayLookAtFrame(double seconds) const
{
    // The next BeforeFrame only lifts the pointer, or the wait goes on past this frame.
    if (quit_ || releasePending_ || waitFrames_ > 1) return false;
    // With 0.5 s left, a 1/60 s frame leaves about 0.48 s, so the wait goes on. An object wait is
    // not ruled out here: the object may show up in the coming frame.
    if (!waitObject_ && waitFrames_ == 0 && waitSeconds_ - seconds > SecondsTolerance) return false;
    return ScreenshotAhead();
}

// Leans towards true, as round counts and 'until' are not weighed: from a "repeat 2" it looks past
// the end at once. The seen marks stop the search from circling between an End and its Repeat.
bool ScriptPlayer::ScreenshotAhead() const
{
    // Every way the steps may go from here until one surely ends the frame's run (a tap, a
    // wait that lasts), through both sides of each repeat and each step that may or may not wait.
    const auto& steps = script_.steps();
    std::vector<bool> seen(steps.size() + 1, false);
    std::vector<size_t> open{next_};
    while (!open.empty()) {
        const size_t at = open.back();
        open.pop_back();
        if (at >= steps.size() || seen[at]) continue;
        seen[at] = true;
        const ScriptStep& s = steps[at];
        switch (s.kind) {
        case ScriptStep::Kind::Screenshot: return true;
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::TapObject:
        case ScriptStep::Kind::Type:
        case ScriptStep::Kind::Back:
        case ScriptStep::Kind::Quit: break;
        case ScriptStep::Kind::WaitFrames:
            if (s.frames <= 0) open.push_back(at + 1);
            break;
        case ScriptStep::Kind::WaitSeconds:
            if (s.seconds <= SecondsTolerance) open.push_back(at + 1);
            break;
        case ScriptStep::Kind::TapObjectIf:
        case ScriptStep::Kind::WaitObject: open.push_back(at + 1); break;
        case ScriptStep::Kind::Repeat:
            open.push_back(at + 1);
            open.push_back(s.partner + 1);
            break;
        case ScriptStep::Kind::End: open.push_back(s.partner); break;
        }
    }
    return false;
}

void ScriptPlayer::BeforeFrame()
{
    // A tap takes two frames: the first gets the press and AfterFrame clears its one-frame wait,
    // the second gets the release here, and the step after the tap runs before the third.
    if (releasePending_) {
        Input::Push({PointerPhase::Up, releaseAt_, false});
        releasePending_ = false;
        return;  // the release has this frame to itself
    }
    if (waitObject_) {
        if (!hooks_.findObject || !hooks_.findObject(waitObject_->name)) return;
        waitObject_ = nullptr;
    }
    const auto& steps = script_.steps();
    // next_ moves on before the step runs, so a Repeat finds its own index at next_ - 1 and a jump
    // simply overwrites next_.
    for (int budget = StepsPerFrame; budget > 0 && !quit_ && !Waiting() && next_ < steps.size(); --budget) {
        const ScriptStep& s = steps[next_++];
        switch (s.kind) {
        case ScriptStep::Kind::Tap:
            Input::Push({PointerPhase::Down, s.position, false});
            releasePending_ = true;
            releaseAt_ = s.position;
            waitFrames_ = 1;
            return;
        case ScriptStep::Kind::TapObject:
            if (!hooks_.tapObject || !hooks_.tapObject(s.name)) {
                Log::Error(Log::Str(script_.sourceName(), ":", s.line, ": no object '", s.name, "' to tap (missing, hidden, covered or not taking input)"));
                ++failures_;
            }
            waitFrames_ = 1;
            return;
        case ScriptStep::Kind::TapObjectIf:
            // Something there but out of reach (slid off screen, covered) is no failure either.
            if (!hooks_.findObject || !hooks_.findObject(s.name)) break;
            if (hooks_.tapObject) hooks_.tapObject(s.name);
            waitFrames_ = 1;
            return;
        case ScriptStep::Kind::Repeat: {
            const size_t at = next_ - 1;
            // The count is set on entry from above and kept when coming from the End. "repeat 2"
            // goes 2 to 1 for the first round, 1 to 0 for the second, and leaves on the third
            // visit. An inner repeat starts with a full count in each outer round, because the
            // flag is cleared here.
            if (!loopingBack_) roundsLeft_[at] = s.frames;
            loopingBack_ = false;
            const bool done = !s.name.empty() && hooks_.findObject && hooks_.findObject(s.name);
            if (roundsLeft_[at] <= 0 || done) {
                next_ = s.partner + 1;
                break;
            }
            --roundsLeft_[at];
            break;
        }
        case ScriptStep::Kind::End:
            next_ = s.partner;
            loopingBack_ = true;  // a round without waits goes on until the frame's budget is spent
            break;
        case ScriptStep::Kind::WaitFrames:
            waitFrames_ = s.frames;
            break;
        case ScriptStep::Kind::WaitSeconds:
            waitSeconds_ = s.seconds;
            break;
        case ScriptStep::Kind::WaitObject:
            if (hooks_.findObject && hooks_.findObject(s.name)) break;
            // Points into script_'s steps, which must therefore stay unchanged while the wait
            // lasts.
            waitObject_ = &s;
            waitObjectLeft_ = s.seconds;
            return;
        case ScriptStep::Kind::Type:
            if (!hooks_.typeText || !hooks_.typeText(s.name)) {
                Log::Error(Log::Str(script_.sourceName(), ":", s.line, ": no text field to type '", s.name, "' into"));
                ++failures_;
            }
            waitFrames_ = 1;
            return;
        case ScriptStep::Kind::Back:
            if (hooks_.back) hooks_.back();
            waitFrames_ = 1;
            return;
        case ScriptStep::Kind::Screenshot:
            if (!hooks_.screenshot || !hooks_.screenshot(s.name)) {
                Log::Error(Log::Str(script_.sourceName(), ":", s.line, ": screenshot '", s.name, "' failed"));
                ++failures_;
            }
            break;
        case ScriptStep::Kind::Quit:
            quit_ = true;
            return;
        }
    }
}

// Counts one kind of wait per frame, since BeforeFrame starts no further step while one is in
// progress. An object wait that runs out adds a failure and is dropped, so the next BeforeFrame
// carries on with the following step.
void ScriptPlayer::AfterFrame(double seconds)
{
    if (waitObject_) {
        waitObjectLeft_ -= seconds;
        if (waitObjectLeft_ <= SecondsTolerance) {
            Log::Error(Log::Str(script_.sourceName(), ":", waitObject_->line, ": no object '", waitObject_->name,
                                "' within ", waitObject_->seconds, " s"));
            ++failures_;
            waitObject_ = nullptr;
        }
    } else if (waitFrames_ > 0)
        --waitFrames_;
    else if (waitSeconds_ > SecondsTolerance)
        waitSeconds_ -= seconds;
}

} // namespace engine
