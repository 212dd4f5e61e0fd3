// The window backend under a virtual X server: it opens, shows exactly the
// headless frame, and turns mouse and keys into the engine's input. Skipped,
// with the reason printed, where Xvfb is not installed.

#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/backend/AppRunner.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/backend/X11Capture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An absolute path with no PATH search, so a server installed elsewhere counts as missing.
const char* const XvfbPath = "/usr/bin/Xvfb";

// Appends rather than using operator+ on a literal, which g++ 12 at -O3 misreads (-Wrestrict).
std::string Join(std::string a, int n)
{
    a += std::to_string(n);
    return a;
}

// A private X server on a free display number; stopped when this goes.
class Xvfb {
public:
    // Tests run in parallel: a display number another server took is skipped.
    bool Start(std::string* why)
    {
        if (!fs::exists(XvfbPath)) {
            *why = std::string(XvfbPath) + " is not installed";
            return false;
        }
        *why = "no free X display number";
        // The process id spreads parallel test processes over starting numbers 90 to 139, so they
        // seldom try the same display first: process 1234 gives 1234 % 50 = 34 and starts at 124.
        int first = 90 + static_cast<int>(getpid() % 50);
        for (int n = first; n < first + 60; ++n) {
            // Either trace marks the number as taken. A leftover lock file costs no more than one
            // of the sixty numbers.
            if (fs::exists(Join("/tmp/.X11-unix/X", n)) || fs::exists(Join("/tmp/.X", n) + "-lock")) continue;
            // TryDisplay writes its own reason on failure, so the caller sees the last one. The
            // text set above stays only when every number was skipped as taken.
            if (TryDisplay(n, why)) return true;
        }
        return false;
    }
    ~Xvfb()
    {
        // The guard matters: pid_ is -1 when no server runs, and kill with -1 would signal every
        // process this user may signal. The wait reaps the child so that no zombie stays behind.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    // Starts a server on one number and waits until it accepts clients. On failure pid_ is back at
    // -1, so the next number can be tried.
    bool TryDisplay(int n, std::string* why)
    {
        std::string name = Join(":", n);
        pid_ = fork();
        if (pid_ == 0) {
            // The child leaves through _exit, not exit, so it neither runs the test program's exit
            // handlers nor flushes its copied output buffers.
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
            execl(XvfbPath, "Xvfb", name.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails; the parent then sees a child that exited at once.
            _exit(127);
        }
        std::string socket = Join("/tmp/.X11-unix/X", n);
        // 200 polls of 25 ms give the server about five seconds.
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            // WNOHANG gives 0 while the child runs and its id once it has ended, for example when
            // another server took the number after the check in Start. This call has then reaped
            // it, so pid_ must be cleared or the destructor could signal a reused id.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                *why = "Xvfb exited at start";
                return false;
            }
            if (fs::exists(socket)) {
                // SDL reads DISPLAY from this process's environment, so it has to be set before a
                // window opens.
                setenv("DISPLAY", name.c_str(), 1);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        *why = "Xvfb did not come up";
        return false;
    }

    pid_t pid_ = -1;
};

// Callers create the Engine first. The camera and the box are both turned and the colours have
// unequal channels, so a mirrored picture or swapped red and blue would change pixels.
void BuildScene()
{
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0.3f, -4});
    cam->transform()->SetEulerAngles({5, 10, 0});
    cam->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    auto* box = GameObject::Create("Box");
    box->transform()->SetEulerAngles({20, 30, 0});
    box->AddComponent<MeshFilter>(Mesh::Box());
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("m", Color(0.9f, 0.5f, 0.2f)));
}

class SdlBackendTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, while TearDown still runs; the resets there
    // need no server.
    void SetUp() override
    {
        std::string why;
        if (!server.Start(&why)) {
            std::printf("SdlBackendTest skipped: %s\n", why.c_str());
            GTEST_SKIP() << why;
        }
        // Lets SDL audio start on a machine without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Device and Input are static state, which would otherwise carry over from one test to the
        // next.
        Device::Reset();
        Input::Reset();
    }
    void TearDown() override
    {
        Device::Reset();
        Input::Reset();
    }
    // One server per test. The fixture's members go after the test body's locals, so a window
    // closes before the server it is connected to.
    Xvfb server;
};

} // namespace

TEST_F(SdlBackendTest, WindowShowsTheHeadlessFramePixelForPixel)
{
    const int W = 72, H = 96;
    // Set before the step, so that the frame is drawn at the size the window gets below.
    Screen::SetSize(W, H);
    Engine engine;
    FrameRenderer frames(engine);
    BuildScene();
    engine.Step(1.0 / 60);
    Image headless = Screen::frame();

    SdlBackend window;
    std::string error;
    ASSERT_TRUE(window.Open(W, H, "test", &error)) << error;
    Image shown;
    // -1 means that nothing has been captured yet, which keeps it apart from 0, an exact match.
    int diff = -1;
    // The server may map and paint the window some time after Present returns, so the frame is
    // shown and captured again until it matches, for 100 rounds of at least 20 ms.
    for (int attempt = 0; attempt < 100 && diff != 0; ++attempt) {
        window.PumpEvents(&engine, nullptr);
        window.Present(headless);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        shown = CaptureX11Window(window.nativeWindow(), W, H);
        if (!shown.empty()) diff = CountDifferentPixels(shown, headless);
    }
    ASSERT_FALSE(shown.empty()) << "could not read the window back from the X server";
    EXPECT_EQ(diff, 0);
    // A second path to the same pixels: the backend's own read-back, without the X server capture.
    EXPECT_EQ(CountDifferentPixels(window.ReadBack(), headless), 0);
}

TEST_F(SdlBackendTest, MouseAndEscapeBecomePointerEventsAndTheBackKey)
{
    const int W = 50, H = 80;
    Engine engine;
    SdlBackend window;
    std::string error;
    ASSERT_TRUE(window.Open(W, H, "input", &error)) << error;
    // Drains the events that opening the window caused, then drops any input they made, so that
    // the count of three below holds.
    window.PumpEvents(&engine, nullptr);
    Input::Reset();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 10;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 7;
    e.motion.y = 12;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so clearing it keeps bytes of the previous event out of the next one.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 8;
    e.button.y = 79;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    // One pump takes all four queued events; true means that no quit was asked for.
    EXPECT_TRUE(window.PumpEvents(&engine, nullptr));
    engine.Step(1.0 / 60);

    const auto& ev = Input::Events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].phase, PointerPhase::Down);
    // The flip is H - 1 - y: 80 - 1 - 10 = 69, and the bottom row 79 becomes 0 in the last event.
    EXPECT_EQ(ev[0].position, Vector2(5, 69));  // y flipped: bottom-left origin
    EXPECT_EQ(ev[1].phase, PointerPhase::Move);
    EXPECT_EQ(ev[1].position, Vector2(7, 67));
    EXPECT_EQ(ev[2].phase, PointerPhase::Up);
    EXPECT_EQ(ev[2].position, Vector2(8, 0));
    EXPECT_TRUE(Device::BackKeyDown());

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // A quit request shows only in the return value, which the caller's loop has to check.
    EXPECT_FALSE(window.PumpEvents(&engine, nullptr));
}

TEST_F(SdlBackendTest, TypedTextAndBackspaceReachTheFocusedFieldAndEscapeEndsTheEdit)
{
    Engine engine;
    SdlBackend window;
    std::string error;
    ASSERT_TRUE(window.Open(50, 80, "typing", &error)) << error;
    auto* go = GameObject::CreateWith<RectTransform>("Field");
    auto* field = go->AddComponent<InputField>();
    int backs = 0;
    // Stands in for the game's back handling and counts how often Escape gets that far.
    auto back = [&] { ++backs; };
    window.PumpEvents(&engine, back);
    EXPECT_FALSE(SDL_IsTextInputActive());  // nothing to type into yet

    field->ActivateInputField();
    window.PumpEvents(&engine, back);
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // In UTF-8 the last letter takes two bytes. Backspace has to remove both, leaving "Zo";
    // removing one byte would leave a broken character.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "Zoë");
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&e);
    // The event is still a key press from above; only the key changes.
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
    window.PumpEvents(&engine, back);
    EXPECT_EQ(field->text(), "Zo");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(backs, 0);  // Escape ended the edit and went nowhere
    EXPECT_FALSE(SDL_IsTextInputActive());

    // SDL_PushEvent copies the event, so the same Escape can be sent again.
    SDL_PushEvent(&e);  // with no field focused Escape is the back key again
    window.PumpEvents(&engine, back);
    EXPECT_EQ(backs, 1);
    // The event system is a single shared object, so it is reset here to keep this field out of
    // later tests.
    EventSystem::Get().Reset();
}

TEST_F(SdlBackendTest, WindowedRunStopsAfterItsFrames)
{
    AppOptions o;
    o.width = 40;
    o.height = 60;
    o.frames = 3;
    int frames = 0;
    class Counter : public Component {
    public:
        int* n = nullptr;
        void Update() override { ++*n; }
    };
    // The setup callback sets n before the first frame; Update would otherwise write through null.
    // The counter outlives Run, which returns 0 after a normal end.
    EXPECT_EQ(AppRunner::Run(o, [&](Engine&, const AppOptions&) { GameObject::Create("C")->AddComponent<Counter>()->n = &frames; }), 0);
    EXPECT_EQ(frames, 3);
}
