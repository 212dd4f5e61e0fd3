// MS-NRBF streams as the save slots hold them: any bytes give a graph or an error; a graph
// prints as JSON, and what the writer makes of it reads back.

#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "engine/serial/NrbfJson.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine::nrbf;
    auto read = Read(std::span<const uint8_t>(data, size));
    if (!read) {
        FUZZ_CHECK(!read.Error().empty());
        return 0;
    }
    (void)ToJsonText(*read.Value());
    auto written = Write(*read.Value());
    if (written) FUZZ_CHECK(Read(written.Value()));
    return 0;
}
