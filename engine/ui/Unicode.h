#pragma once
// UTF-8 decoding and encoding, and case conversion that does not depend on the
// machine's locale (the invariant culture's simple one-to-one mappings for
// Latin, Greek, Cyrillic and Armenian).

#include <string>
#include <string_view>

namespace engine {

// Malformed bytes decode to U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// Number of code points (malformed bytes count one each).
size_t Utf8Length(std::string_view text);

char32_t ToUpperInvariant(char32_t c);
char32_t ToLowerInvariant(char32_t c);
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

} // namespace engine
