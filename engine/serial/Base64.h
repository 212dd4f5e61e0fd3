#pragma once
// Base64 with the standard alphabet and '=' padding, no line breaks: the text form in which
// the saved records live in the preferences.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // nullopt unless `text` is canonical Base64: length a multiple of 4, only alphabet
    // characters, at most two '=' and only at the end, unused bits of the last symbol zero.
    // No whitespace is accepted.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    // The same into `out`, reusing its memory; false (and `out` unspecified) where Decode gives nothing.
    static bool DecodeInto(std::string_view text, std::vector<uint8_t>& out);
};

} // namespace engine
