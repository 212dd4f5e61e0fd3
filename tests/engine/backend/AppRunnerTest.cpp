/*
 * Runs whole headless games through AppRunner and checks the exit code, the frames run, the
 * screenshots and the log. A test fills in AppOptions, often with a script written to its own
 * folder, and passes a function that builds the scene. The runner owns the engine during a run, so
 * components report back through a global record, a pointer or the pictures written. That record
 * and the Device and Input state outlive a run, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/backend/AppRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Filled by the spy while a run goes on and read after it, when the scene's components are out of
// reach. It adds up over several runs in one test unless it is cleared between them.
struct Recorded {
    std::vector<std::string> events;
    int frames = 0;
    int backs = 0;
    Image lastFrame;
};
Recorded g_rec;

// Notes the input each frame sees.
class InputSpy : public Component {
public:
    void Update() override
    {
        // Counted before the events are noted, so the first frame is 1 in the recorded lines.
        ++g_rec.frames;
        for (const auto& e : Input::Events())
            g_rec.events.push_back(Log::Str(g_rec.frames, e.phase == PointerPhase::Down ? " down " : " up ",
                                            e.position.x, ",", e.position.y));
        if (Device::BackKeyDown()) ++g_rec.backs;
    }
};

// A red box in front of a screen camera, and the spy.
void BuildScene(Engine&, const AppOptions&)
{
    auto* cam = GameObject::Create("Camera");
    // Set back on z so that the box at the origin lies in the middle of the picture, where the
    // tests read their pixel.
    cam->transform()->SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->backgroundColor = Color::black();
    auto* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>(Mesh::Box());
    auto mat = std::make_shared<Material>("red", Color::red());
    // Without lighting, the pixel keeps the material's exact colour and can be compared with pure
    // red.
    mat->lit = false;
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    box->AddComponent<InputSpy>();
}

// A box whose red counts the frames, so a picture tells which frame it is.
class FrameCounterBox : public Component {
public:
    std::shared_ptr<Material> material;
    int frames = 0;
    void Update() override
    {
        ++frames;
        // Each frame adds 4 steps of the 0 to 255 red channel, so frame 30 reads as 120. The gap
        // of 4 leaves room for a rounding error of 1, and the channel can tell frames apart up to
        // 63 (252).
        material->color = Color(frames * 4 / 255.0f, 0, 0, 1);
    }
};

void BuildCountingScene(Engine&, const AppOptions&)
{
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->backgroundColor = Color::black();
    auto* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>(Mesh::Box());
    auto mat = std::make_shared<Material>("count", Color::black());
    mat->lit = false;
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    box->AddComponent<FrameCounterBox>()->material = mat;
}

class AppRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_rec = {};
        // Each test gets a folder named after itself and emptied first, so pictures from an
        // earlier run cannot satisfy a check.
        dir = fs::path(STORAGE_BINARY_DIR) / "test-output" / "app-runner" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        Device::Reset();
        Input::Reset();
    }
    void TearDown() override
    {
        // Reset again here so that a quit request or a pending touch does not leak into tests that
        // use other fixtures.
        Device::Reset();
        Input::Reset();
    }
    std::string Script(const std::string& text)
    {
        auto p = dir / "script.txt";
        std::ofstream(p) << text;
        return p.string();
    }
    AppOptions Headless()
    {
        AppOptions o;
        o.headless = true;
        o.width = 60;
        // At 60 by 40 pixels the middle that the tests read is (30, 20).
        o.height = 40;
        o.screenshotDir = (dir / "shots").string();
        return o;
    }
    fs::path dir;
};

} // namespace

TEST_F(AppRunnerTest, ScriptedRunDeliversTapsAndWritesTheScreenshot)
{
    AppOptions o = Headless();
    o.scriptPath = Script("wait-frames 1\ntap 10 20\nback\nscreenshot after-tap\nwait-frames 2\nquit\nwait-frames 100\n");
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 0);
    // The wait takes frame 1, so the press falls on frame 2 and its release on frame 3. Taking the
    // screenshot spends no frame.
    EXPECT_EQ(g_rec.events, (std::vector<std::string>{"2 down 10,20", "3 up 10,20"}));
    EXPECT_EQ(g_rec.backs, 1);
    EXPECT_EQ(g_rec.frames, 6);  // 1 wait, 2 for the tap, 1 back, 2 waits; quit stops before the rest
    auto shot = Image::ReadPng((dir / "shots" / "after-tap.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 60);
    EXPECT_EQ(shot->height(), 40);
    EXPECT_EQ(shot->Get(30, 20), Color32(255, 0, 0, 255));  // the box in the middle
    EXPECT_EQ(shot->Get(1, 1), Color32(0, 0, 0, 255));
}

// A headless script run leaves out the frames inside its waits; what a screenshot writes is
// still the frame just stepped, whatever wait came before it.
TEST_F(AppRunnerTest, ScreenshotsAfterWaitsShowTheFrameJustStepped)
{
    AppOptions o = Headless();
    o.scriptPath = Script("wait-seconds 0.5\nscreenshot a\nwait-frames 7\nscreenshot b\nwait-seconds 0.1\n"
                          "screenshot c\nwait-frames 1\nscreenshot d\nquit\n");
    EXPECT_EQ(AppRunner::Run(o, BuildCountingScene), 0);
    // A headless run steps 60 frames a second: 0.5 s is 30 frames, 7 more make 37, 0.1 s adds 6
    // for 43, and the last wait makes 44.
    const std::pair<const char*, int> shots[] = {{"a", 30}, {"b", 37}, {"c", 43}, {"d", 44}};
    for (const auto& [name, frame] : shots) {
        auto shot = Image::ReadPng((dir / "shots" / (std::string(name) + ".png")).string());
        ASSERT_TRUE(shot) << name;
        EXPECT_NEAR(shot->Get(30, 20).r, frame * 4, 1) << name;
    }
}

TEST_F(AppRunnerTest, FramesOptionStopsTheRunAndEveryNthFrameIsWritten)
{
    AppOptions o = Headless();
    o.frames = 7;
    o.screenshotEvery = 3;
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 0);
    EXPECT_EQ(g_rec.frames, 7);
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame_000003.png"));
    // Multiples of 3 up to 7 are 3 and 6. The final frame gets no picture of its own, as the next
    // check shows.
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame_000006.png"));
    EXPECT_FALSE(fs::exists(dir / "shots" / "frame_000007.png"));
}

// A routine that waits for a panel that never opens, started by a component of the scene.
Routine WaitsForThePanel()
{
    co_await Until([] { return false; });
}

Routine OpensTheDoor()
{
    // Waiting on a second routine gives the report a chain to show: the outer name, then the inner
    // one that is actually held up.
    co_await WaitsForThePanel();
}

class Door : public Component {
public:
    void Start() override
    {
        StartRoutine(OpensTheDoor());
        StartRoutine(Creaks());
    }
    // Long enough to be still waiting when the script step fails, so the report has a remaining
    // time to print.
    static Routine Creaks() { co_await Seconds(100); }
};

void BuildDoorScene(Engine& engine, const AppOptions& options)
{
    BuildScene(engine, options);
    GameObject::Create("Front door")->AddComponent<Door>();
}

TEST_F(AppRunnerTest, AFailedStepShowsWhatEveryRoutineWaitsOn)
{
    AppOptions o = Headless();
    LogCapture log;
    o.scriptPath = Script("wait-object 0.5 Panel\n");
    // The object is never found, so the wait fails at its 0.5 s limit and the run ends with code
    // 1.
    o.findObject = [](const std::string&) { return false; };
    EXPECT_EQ(AppRunner::Run(o, BuildDoorScene), 1);
    EXPECT_TRUE(log.Contains("routines running when the step failed:"));
    EXPECT_TRUE(log.Contains("OpensTheDoor > WaitsForThePanel on 'Front door': waits until its condition holds"));
    // About half a second of the 100 has passed by then, leaving 99 and a fraction. The text stops
    // at the point so that the exact frame does not matter.
    EXPECT_TRUE(log.Contains("Creaks on 'Front door': waits 99."));
}

TEST_F(AppRunnerTest, ExitCodesTellMalformedScriptsFromFailedSteps)
{
    AppOptions o = Headless();
    LogCapture log;
    o.scriptPath = Script("wait-frames 1\ntap here\n");
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 2);
    EXPECT_TRUE(log.Contains("script.txt:2: 'tap' needs X Y"));
    EXPECT_EQ(g_rec.frames, 0);  // nothing ran

    o.scriptPath = Script("tap-object Play\ntap-object Nowhere\n");
    std::vector<std::string> asked;
    // Returning false makes the step fail. Recording the names shows that both steps reached the
    // hook in script order, and that the failure came from the second.
    o.tapObject = [&](const std::string& name) {
        asked.push_back(name);
        return name == "Play";
    };
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"Play", "Nowhere"}));
    EXPECT_TRUE(log.Contains("no object 'Nowhere' to tap"));

    const char* argv[] = {"game", "--window", "wide"};
    // A bad command line gives the same code 2 as a malformed script; code 1 is kept for steps
    // that fail while running.
    EXPECT_EQ(AppRunner::Main(3, argv, BuildScene), 2);

    // A folder or a missing file is no script: the run does not start.
    g_rec = {};
    o.tapObject = nullptr;
    // Both paths are refused with the same code but different log texts, checked below, so a user
    // can tell a folder from a missing file.
    for (const fs::path& path : {dir, dir / "missing.txt"}) {
        o.scriptPath = path.string();
        EXPECT_EQ(AppRunner::Run(o, BuildScene), 2) << path;
        EXPECT_EQ(g_rec.frames, 0);
    }
    EXPECT_TRUE(log.Contains("cannot read script " + dir.string() + ": it is a folder"));
    EXPECT_TRUE(log.Contains("missing.txt: there is no such file"));

    // Progress the game could not store fails the run, even one that went well otherwise.
    o.scriptPath = Script("wait-frames 2\n");
    int lostAsked = 0;
    // The expression is true on every call and counts the calls as well, so one hook both reports
    // the loss and shows that the runner asks once.
    o.lostProgress = [&] { return ++lostAsked > 0; };
    EXPECT_EQ(AppRunner::Run(o, BuildScene), AppRunner::ExitLostProgress);
    EXPECT_EQ(lostAsked, 1);
    // The same options and script now return 0, so the code above came from this hook alone.
    o.lostProgress = [] { return false; };
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 0);
}

TEST_F(AppRunnerTest, ARunThatHoldsItsDataFolderIsRefusedWhileAnotherHasIt)
{
    AppOptions o = Headless();
    o.frames = 2;
    o.dataDir = (dir / "store").string();
    o.lockDataFolder = true;
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 0);  // the folder is free again after a run
    EXPECT_EQ(g_rec.frames, 2);

    std::string why;
    // Takes the lock as a second program would. It succeeds because the run above released the
    // folder, and it is held until the end of the test, including the last run.
    std::optional<DataFolderLock> other = DataFolderLock::Acquire(o.dataDir, &why);
    ASSERT_TRUE(other) << why;
    // Cleared so that the frame count below belongs to the refused run and not to the two frames
    // of the first.
    g_rec = {};
    LogCapture log;
    EXPECT_EQ(AppRunner::Run(o, BuildScene), AppRunner::DataFolderInUse);
    EXPECT_EQ(g_rec.frames, 0);  // the game was never set up
    EXPECT_TRUE(log.Contains("another program is already using the data folder"));
    EXPECT_TRUE(log.Contains(o.dataDir));

    o.lockDataFolder = false;  // tools and tests that share a folder on purpose
    // The other lock is still held here; the run goes ahead because it does not ask for one.
    EXPECT_EQ(AppRunner::Run(o, BuildScene), 0);
}

TEST_F(AppRunnerTest, QuitRequestEndsTheRun)
{
    AppOptions o = Headless();
    // A backstop: if the quit request were ignored, the run would still end, and the count would
    // show it.
    o.frames = 1000;
    int frames = 0;
    class Quitter : public Component {
    public:
        // A local class cannot use the test's local variables, so the counter is handed in by
        // pointer when the scene is built.
        int* frames = nullptr;
        void Update() override
        {
            // The request is made during frame 4 and no fifth update follows, so the count stays
            // at 4. A requested quit is a normal end with code 0.
            if (++*frames == 4) Device::RequestQuit();
        }
    };
    EXPECT_EQ(AppRunner::Run(o, [&](Engine&, const AppOptions&) {
                  GameObject::Create("Q")->AddComponent<Quitter>()->frames = &frames;
              }),
              0);
    EXPECT_EQ(frames, 4);
}
