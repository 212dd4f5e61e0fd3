// Base64 text of the save slots: any text decodes or is refused; decoded bytes encode back to
// text that decodes to them again, and any bytes survive encoding.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/serial/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using engine::Base64;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = Base64::Decode(text)) {
        auto again = Base64::Decode(Base64::Encode(*bytes));
        FUZZ_CHECK(again && *again == *bytes);
    }
    const std::span<const uint8_t> raw(data, size);
    auto back = Base64::Decode(Base64::Encode(raw));
    FUZZ_CHECK(back && back->size() == size && std::equal(back->begin(), back->end(), data));
    return 0;
}
