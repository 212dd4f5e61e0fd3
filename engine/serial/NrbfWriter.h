#pragma once
// Writing object graphs as MS-NRBF streams, byte for byte as .NET's BinaryFormatter writes
// the same objects: one id counter for objects and libraries (root 1), a BinaryLibrary record
// before the first record that needs it, members in order, strings inline on first use and
// referenced afterwards, value types (enumerations) inline with negative ids, other objects
// by MemberReference and then first-in first-out, full class metadata on the first object of
// a class and ClassWithId after it, null runs in arrays as the formatter groups them.
//
//     auto bytes = engine::nrbf::WriteBase64(*player);
//     if (!bytes) Log::Error(bytes.Error());
//
// A graph that cannot be written (a primitive member holding another type, array lengths that
// do not match, ...) gives a Failure.

#include "engine/serial/NrbfObject.h"
#include "engine/serial/NrbfResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::nrbf {

Result<std::vector<uint8_t>> Write(const Node& root);
Result<std::string> WriteBase64(const Node& root);

} // namespace engine::nrbf
