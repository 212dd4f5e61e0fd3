/*
 * Starts CMake as a child process on small source trees written to temporary folders, and judges
 * it by its exit status and its printed text. Each case writes a layer table and a few files, runs
 * the include check or a real build, and looks for the expected message when it should fail. The
 * tree lasts as long as its TempDir, so commands have to finish inside the same loop pass. The
 * last test runs the include check on the game's own sources.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "tests/support/TempDir.h"

// The build's layer check (cmake/CheckLayers.cmake) run over small trees with planted includes,
// and the game's libraries (cmake/GameLibraries.cmake) built in one with a planted call.

namespace {

namespace fs = std::filesystem;

// Starts out as failed, so a command that could not be launched counts as a failure with empty
// output.
struct CheckRun {
    bool passed = false;
    std::string output;
};

CheckRun RunCommand(const std::string& command)
{
    // The pipe carries standard output alone, while CMake prints its errors to standard error;
    // without the redirect the expected messages would be missing.
    const std::string cmd = command + " 2>&1";
    CheckRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    // The output is read to its end before the pipe is closed, so a long build log cannot block
    // the child on a full pipe.
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code. A process ended by a signal has no exit code
    // and counts as failed.
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

CheckRun RunCheck(const fs::path& root, const fs::path& layers)
{
    // The definitions come before -P because CMake runs the script with the variables set ahead of
    // it.
    return RunCommand(std::string(STORAGE_CMAKE_COMMAND) + " -DSOURCE_ROOT=" + root.string() +
                      " -DLAYERS_FILE=" + layers.string() + " -P " + STORAGE_SOURCE_DIR + "/cmake/CheckLayers.cmake");
}

// Creates missing folders and replaces an existing file. The stream is a temporary, so the text is
// flushed and closed before a command reads it.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Two engine folders; four libraries: low (base, tools), mid and side on low, top on both.
// The tests of mid/ also link top.
const char* kLayers = R"(set(ENGINE_LAYERS core ui)
set(GAME_LAYERS "low:base,tools:" "mid:mid:low" "side:side:low" "top:top:mid,side")
set(GAME_TEST_USES "mid:top")
)";

// The message is looked up only when passes is false, so passing cases leave it empty.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path under the tree, contents
    bool passes;
    const char* message;  // expected in the output when it fails
    const char* layers = nullptr;  // in place of kLayers
};

// A table entry reads name, folders, used libraries. Use carries on downwards: top lists mid and
// side, yet may include base/ because mid uses low. Within a library, folder order counts: tools/
// may include base/, but not the reverse. The check reads include lines without compiling, so the
// included headers need not exist in the tree. Each failing case has a single file, so the message
// can come from nowhere else.
const std::vector<Case> kCases = {
    {"DownwardIncludesPass",
     {{"game/mid/A.cpp", "#include \"game/base/B.h\"\n#include \"game/tools/T.h\"\n#include \"game/mid/A.h\"\n"},
      {"game/tools/T.cpp", "#include \"game/base/B.h\"\n"},
      {"game/top/C.cpp", "#include \"game/mid/A.h\"\n#include \"game/side/S.h\"\n#include \"game/base/B.h\"\n"},
      {"game/main.cpp", "#include \"game/top/C.h\"\n"},
      {"engine/ui/U.cpp", "#include \"engine/core/E.h\"\n#include <vector>\n"},
      {"tests/mid/ATest.cpp", "#include \"game/top/C.h\"\n#include \"tests/support/Helper.h\"\n"},
      {"tests/engine/ui/UTest.cpp", "#include \"engine/ui/U.h\"\n"}},
     true, ""},
    {"UpwardIncludeFails",
     {{"game/base/B.cpp", "#include <vector>\n  #  include \"game/mid/A.h\"\n"}},
     false, "game/base/B.cpp includes game/mid/ (mid), which its library low does not use"},
    {"UpwardIncludeByARelativePathFails",
     {{"game/base/B.cpp", "#include \"../mid/A.h\"\n"}},
     false, "game/base/B.cpp includes \"../mid/A.h\" by a relative path"},
    {"IncludeOfTheSameFolderByARelativePathFails",
     {{"game/mid/A.cpp", "#include \"A.h\"\n"}},
     false, "game/mid/A.cpp includes \"A.h\" by a relative path"},
    {"LaterFolderOfTheSameLibraryFails",
     {{"game/base/B.h", "#pragma once\n#include \"game/tools/T.h\"\n"}},
     false, "game/base/B.h includes game/tools/, after its own folder base/ in the library low"},
    {"LibrariesOnTheSameBaseDoNotReachEachOther",
     {{"game/side/S.cpp", "#include \"game/mid/A.h\"\n"}},
     false, "game/side/S.cpp includes game/mid/ (mid), which its library side does not use"},
    {"FolderInNoLibraryFails", {{"game/stray/S.cpp", "#include \"game/base/B.h\"\n"}}, false,
     "game/stray/ belongs to no library"},
    {"IncludeOfAFolderInNoLibraryFails", {{"game/top/C.cpp", "#include \"game/nowhere/N.h\"\n"}}, false,
     "game/top/C.cpp includes game/nowhere/, which belongs to no library"},
    {"TreeWithoutGameSourcesFails", {{"engine/core/E.cpp", "#include <vector>\n"}}, false, "no game sources under"},
    {"EngineIncludingTheGameFails", {{"engine/core/E.cpp", "#include \"game/base/B.h\"\n"}}, false,
     "engine/core/E.cpp includes the game"},
    {"EngineFolderIncludingALaterOneFails", {{"engine/core/E.h", "#include \"engine/ui/U.h\"\n"}}, false,
     "engine/core/E.h includes engine/ui/, after its own folder core/ in ENGINE_LAYERS"},
    {"EngineFolderWithoutAPlaceFails", {{"engine/extra/X.cpp", "#include \"engine/core/E.h\"\n"}}, false,
     "engine/extra/ has no place in ENGINE_LAYERS"},
    {"TestReachingPastWhatItsProgramLinksFails", {{"tests/base/BTest.cpp", "#include \"game/mid/A.h\"\n"}}, false,
     "tests/base/BTest.cpp includes game/mid/ (mid), which tests/base/ does not use"},
    {"LibraryUsingOneDeclaredAfterItFails", {{"game/base/B.cpp", ""}}, false, "the library low uses top, declared after it",
     "set(ENGINE_LAYERS core)\nset(GAME_LAYERS \"low:base:top\" \"top:top:low\")\n"},
    {"EngineTestIncludingTheGameFails", {{"tests/engine/core/ETest.cpp", "#include \"game/base/B.h\"\n"}}, false,
     "tests/engine/core/ETest.cpp includes the game"},
};

TEST(LayerCheck, RefusesIncludesThatReachUp)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so files planted by an earlier one cannot affect the result.
        test_support::TempDir tree("layer-check");
        Write(tree / "layers.cmake", c.layers ? c.layers : kLayers);
        for (const auto& [path, text] : c.files) Write(tree / path, text);
        CheckRun run = RunCheck(tree.path(), tree / "layers.cmake");
        EXPECT_EQ(run.passed, c.passes) << run.output;
        if (!c.passes) {
            // The exit status alone is not enough: the script could also fail for another reason,
            // such as an error in the table.
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
    }
}

// The game's libraries are made by cmake/GameLibraries.cmake from the same table: a small tree
// built with it, whose test of base/ calls into base/ alone, or through a call planted in
// base/ into mid/, which low does not use.
TEST(LayerCheck, ACallIntoALibraryNotUsedFailsTheLink)
{
    // Both versions of B.cpp compile, since the second declares Mid itself. The missing library
    // shows up only when the test program is linked.
    const std::pair<const char*, bool> cases[] = {
        {"int Base() { return 1; }\n", true},
        {"int Mid();\nint Base() { return Mid(); }\n", false},
    };
    for (const auto& [base, links] : cases) {
        SCOPED_TRACE(base);
        test_support::TempDir tree("layer-link");
        Write(tree / "layers.cmake", kLayers);
        // CMAKE_SOURCE_DIR is the temporary tree, so the small table is used, while the library
        // rules come from the real source folder. The table is included first because those rules
        // read it. The engine is an INTERFACE library without sources, so the tree needs no engine
        // code. storage_test_libraries fills uses with what tests of base/ may link.
        Write(tree / "CMakeLists.txt",
              std::string("cmake_minimum_required(VERSION 3.25)\nproject(layers CXX)\nadd_library(engine INTERFACE)\n"
                          "include(${CMAKE_SOURCE_DIR}/layers.cmake)\ninclude(") +
                  STORAGE_SOURCE_DIR +
                  "/cmake/GameLibraries.cmake)\nstorage_game_libraries(engine)\n"
                  "storage_test_libraries(base uses)\nadd_executable(test_base tests/base/BaseTest.cpp)\n"
                  "target_link_libraries(test_base PRIVATE ${uses})\n");
        Write(tree / "game/base/B.cpp", base);
        // Mid is defined in the tree, so the link fails because test_base does not get this
        // library, not because the function is missing altogether.
        Write(tree / "game/mid/A.cpp", "int Mid() { return 2; }\n");
        Write(tree / "game/top/C.cpp", "int Mid();\nint Top() { return Mid(); }\n");
        // This program is built but not run; linking it is the whole test.
        Write(tree / "tests/base/BaseTest.cpp", "int Base();\nint main() { return Base() > 0 ? 0 : 1; }\n");
        const std::string cmake = STORAGE_CMAKE_COMMAND;
        CheckRun configure = RunCommand(cmake + " -S " + tree.path().string() + " -B " + (tree / "build").string());
        // Stops here if configuring fails; otherwise the case that expects a failed build would
        // meet one for the wrong reason.
        ASSERT_TRUE(configure.passed) << configure.output;
        CheckRun build = RunCommand(cmake + " --build " + (tree / "build").string());
        EXPECT_EQ(build.passed, links) << build.output;
        if (!links) {
            // The linker must name the planted call, so a build broken by something else does not
            // pass as a refused link.
            EXPECT_NE(build.output.find("Mid()"), std::string::npos) << build.output;
        }
    }
}

TEST(LayerCheck, TheGameItselfPasses)
{
    // The real tree with the real table: a new folder under game/ that is missing from the table
    // makes this test fail.
    CheckRun run = RunCheck(STORAGE_SOURCE_DIR, fs::path(STORAGE_SOURCE_DIR) / "cmake/GameLayers.cmake");
    EXPECT_TRUE(run.passed) << run.output;
}

} // namespace
