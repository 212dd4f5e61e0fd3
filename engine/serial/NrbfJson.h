#pragma once
// JSON view of a decoded graph, for tools and tests: every class object is {"$type": short
// class name, members in stream order}, an enumeration is its integer, a List<T> is
// {"$type": "List<T>", "count", "capacity", "version", "items"}, a DateTime is
// {"ticks", "kind", "raw", "text"}, arrays are JSON arrays and null is null. An object or
// string that the stream shares is written where it is first met; every later place holds
// {"$ref": "<JSON pointer to that first place>"} ("" is the root, e.g. "/SlotItem").
//
//     auto json = engine::nrbf::ToJsonText(*root);   // 2-space indented UTF-8

#include "engine/serial/NrbfObject.h"
#include "engine/serial/NrbfResult.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace engine::nrbf {

// Fails on a List<T> whose stored fields are inconsistent and on graphs nested deeper than
// maxDepth levels of JSON (a graph built by hand may even be cyclic). The default leaves room
// for anything the reader accepts.
Result<nlohmann::ordered_json> ToJson(const Node& root, int maxDepth = 256);
Result<std::string> ToJsonText(const Node& root, int maxDepth = 256);

// "yyyy-MM-ddTHH:mm:ss.fffffff" of the ticks, without any time-zone conversion.
std::string DateTimeText(uint64_t raw);
// "Unspecified", "Utc" or "Local" (kind 3, the ambiguous-local flag, is Local).
const char* DateTimeKindName(uint64_t raw);

} // namespace engine::nrbf
