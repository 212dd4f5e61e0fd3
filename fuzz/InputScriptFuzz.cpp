// Scripted runs: any text parses or is refused line by line; a script that parses plays for a
// few hundred frames against hooks that answer every second question with no.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/backend/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine;
    std::vector<std::string> errors;
    auto script = InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", &errors);
    if (!script) {
        FUZZ_CHECK(!errors.empty());
        return 0;
    }
    int asked = 0;
    ScriptPlayer::Hooks hooks;
    hooks.tapObject = [&asked](const std::string&) { return ++asked % 2 == 0; };
    hooks.findObject = [&asked](const std::string&) { return ++asked % 2 == 0; };
    hooks.back = [] {};
    hooks.screenshot = [](const std::string&) { return true; };
    ScriptPlayer player(std::move(*script), std::move(hooks));
    for (int frame = 0; frame < 600 && !player.finished() && !player.quitRequested(); ++frame) {
        player.BeforeFrame();
        player.AfterFrame(1.0 / 60.0);
    }
    return 0;
}
