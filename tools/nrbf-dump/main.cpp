// nrbf-dump: prints the object graph of a Base64 MS-NRBF stream (a saved record) as JSON.
// A record of the game's eight slots is shown as the game reads it, through the record's
// field list; any other stream, or a record the game cannot read, as the stream holds it.
//
//   nrbf-dump [file]      reads the Base64 text from the file, or from standard input
//
// Exit 0 with the JSON on standard output; exit 1 with a one-line error on standard error.

#include "engine/serial/Base64.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "game/core/SaveLoadController.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

int Fail(const std::string& message)
{
    std::cerr << "nrbf-dump: " << message << "\n";
    return 1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) return Fail("usage: nrbf-dump [file]");
    std::string text;
    if (argc == 2) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) return Fail(std::string("cannot open ") + argv[1]);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    // A file saved by an editor may end in a newline; the text itself has no whitespace.
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;

    auto bytes = engine::Base64::Decode(std::string_view(text).substr(first, last - first));
    if (!bytes) return Fail("input is not valid Base64");
    auto root = engine::nrbf::Read(*bytes);
    if (!root) return Fail("malformed stream: " + root.Error());
    std::shared_ptr<engine::nrbf::Node> shown = root.Value();
    if (const engine::nrbf::ClassObject* c = shown->AsClass()) {
        std::string why;
        if (auto record = SaveLoadController::AsRecord(*c, &why))
            shown = record;
        else if (!why.empty())
            std::cerr << "nrbf-dump: not readable as the game's record (" << why << "); showing the stream as it is\n";
    }
    auto json = engine::nrbf::ToJsonText(*shown);
    if (!json) return Fail(json.Error());
    std::cout << json.Value() << "\n";
    return 0;
}
