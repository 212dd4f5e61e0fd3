#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "tests/support/TempDir.h"

// The build's layer check (cmake/CheckLayers.cmake) run over small trees with planted includes.

namespace {

namespace fs = std::filesystem;

struct CheckRun {
    bool passed = false;
    std::string output;
};

CheckRun RunCheck(const fs::path& root, const fs::path& layers)
{
    std::string cmd = std::string(STORAGE_CMAKE_COMMAND) + " -DSOURCE_ROOT=" + root.string() +
                      " -DLAYERS_FILE=" + layers.string() + " -P " + STORAGE_SOURCE_DIR +
                      "/cmake/CheckLayers.cmake 2>&1";
    CheckRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    int status = ::pclose(pipe);
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Three libraries: low (base, tools), mid (mid), top (top).
const char* kLayers = R"(set(GAME_LAYERS "low:base,tools" "mid:mid" "top:top")
set(GAME_LAYER_EXCEPTIONS "mid/Allowed.cpp -> top")
)";

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the tree, contents
    bool passes;
    const char* message;  // expected in the output when it fails
};

const std::vector<Case> kCases = {
    {"DownwardIncludesPass",
     {{"game/mid/A.cpp", "#include \"game/base/B.h\"\n#include \"game/tools/T.h\"\n#include \"game/mid/A.h\"\n"},
      {"game/top/C.cpp", "#include \"game/mid/A.h\"\n"},
      {"game/main.cpp", "#include \"game/top/C.h\"\n"}},
     true, ""},
    {"UpwardIncludeFails",
     {{"game/base/B.cpp", "#include <vector>\n  #  include \"game/mid/A.h\"\n"}},
     false, "game/base/B.cpp includes game/mid/ (mid), above its own folder base/ (low)"},
    {"LaterFolderOfTheSameLibraryFails",
     {{"game/base/B.h", "#pragma once\n#include \"game/tools/T.h\"\n"}},
     false, "game/base/B.h includes game/tools/ (low), above its own folder base/ (low)"},
    {"ListedExceptionPasses", {{"game/mid/Allowed.cpp", "#include \"game/top/C.h\"\n"}}, true, ""},
    {"ExceptionCoversOnlyItsOwnFile",
     {{"game/mid/Other.cpp", "#include \"game/top/C.h\"\n"}},
     false, "game/mid/Other.cpp includes game/top/ (top)"},
    {"FolderInNoLibraryFails", {{"game/stray/S.cpp", "#include \"game/base/B.h\"\n"}}, false,
     "game/stray/ belongs to no library"},
    {"IncludeOfAFolderInNoLibraryFails", {{"game/top/C.cpp", "#include \"game/nowhere/N.h\"\n"}}, false,
     "game/top/C.cpp includes game/nowhere/, which belongs to no library"},
    {"TreeWithoutGameSourcesFails", {{"engine/core/E.cpp", "#include <vector>\n"}}, false, "no game sources under"},
    {"EngineIncludingTheGameFails", {{"engine/core/E.cpp", "#include \"game/base/B.h\"\n"}}, false,
     "engine/core/E.cpp includes the game"},
};

TEST(LayerCheck, RefusesIncludesThatReachUp)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test_support::TempDir tree("layer-check");
        Write(tree / "layers.cmake", kLayers);
        for (const auto& [path, text] : c.files) Write(tree / path, text);
        CheckRun run = RunCheck(tree.path(), tree / "layers.cmake");
        EXPECT_EQ(run.passed, c.passes) << run.output;
        if (!c.passes) {
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
    }
}

TEST(LayerCheck, TheGameItselfPasses)
{
    CheckRun run = RunCheck(STORAGE_SOURCE_DIR, fs::path(STORAGE_SOURCE_DIR) / "cmake/GameLayers.cmake");
    EXPECT_TRUE(run.passed) << run.output;
}

} // namespace
