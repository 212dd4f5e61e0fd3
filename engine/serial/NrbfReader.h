#pragma once
// Reading MS-NRBF streams (what .NET's BinaryFormatter writes) into an object graph.
//
//     auto result = engine::nrbf::ReadClassBase64(text, "PlayerSavedData");
//     if (!result) { Log::Warning(result.Error()); return; }
//     const ClassObject& player = *result.Value();
//
// Input is untrusted: every malformed stream gives a Failure with a one-line reason; nothing
// is allocated beyond what the bytes left can hold (a null run may stand for many elements:
// those count against maxElements), the graph's memory is bounded by maxBytes, inline nesting and reference depth are limited, and
// dangling references and reference cycles are errors. A class of more than maxMembers members
// is refused before its names are read, and reading stays linear in the stream's length. Bytes
// after MessageEnd are ignored, as the formatter ignores them.

#include "engine/serial/NrbfObject.h"
#include "engine/serial/NrbfResult.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine::nrbf {

struct ReadOptions {
    int maxDepth = 64;                // nesting of objects below the root, inline or by reference
    size_t maxElements = size_t{1} << 20;  // members and array elements in the whole stream
    size_t maxMembers = 256;               // members of one class; the game's records have a dozen at most
    size_t maxBytes = size_t{16} << 20;    // memory the graph may take (values, nodes, strings): a short stream
                                           // (a null run) may not stand for a large graph
};

Result<NodePtr> Read(std::span<const uint8_t> bytes, const ReadOptions& options = {});
Result<NodePtr> ReadBase64(std::string_view text, const ReadOptions& options = {});

// The same, requiring a class object root; of `expectedType` unless that is empty.
Result<std::shared_ptr<ClassObject>> ReadClass(std::span<const uint8_t> bytes, std::string_view expectedType = {},
                                               const ReadOptions& options = {});
Result<std::shared_ptr<ClassObject>> ReadClassBase64(std::string_view text, std::string_view expectedType = {},
                                                     const ReadOptions& options = {});

} // namespace engine::nrbf
