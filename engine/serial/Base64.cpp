#include "engine/serial/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse()
{
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes)
{
    // Sized once and written in place, four symbols per three bytes.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    const uint8_t* p = bytes.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The padding '=' are already in place.
        const uint32_t v = (uint32_t{p[i]} << 16) | (rest == 2 ? uint32_t{p[i + 1]} << 8 : 0u);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

bool Base64::DecodeInto(std::string_view text, std::vector<uint8_t>& out)
{
    out.clear();
    if (text.size() % 4 != 0) return false;
    if (text.empty()) return true;
    const size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;

    // Sized once: whole groups in a tight loop that only ORs the symbols' values together to
    // notice a bad one, then the last group with its padding.
    out.resize(text.size() / 4 * 3 - padding);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    uint8_t* o = out.data();
    const size_t whole = text.size() / 4 - (padding > 0 ? 1 : 0);
    int bad = 0;
    for (size_t g = 0; g < whole; ++g, in += 4, o += 3) {
        const int a = kReverse[in[0]], b = kReverse[in[1]], c = kReverse[in[2]], d = kReverse[in[3]];
        bad |= a | b | c | d;
        const uint32_t v = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12) |
                           (static_cast<uint32_t>(c) << 6) | static_cast<uint32_t>(d);
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
    }
    if (bad < 0) return false;  // a character outside the alphabet, or '=' before the end
    if (padding == 0) return true;

    const int a = kReverse[in[0]], b = kReverse[in[1]], c = padding == 1 ? kReverse[in[2]] : 0;
    if ((a | b | c) < 0) return false;
    const uint32_t v = (static_cast<uint32_t>(a) << 18) | (static_cast<uint32_t>(b) << 12) | (static_cast<uint32_t>(c) << 6);
    // Bits that no output byte holds must be zero, so every byte string has one text.
    if ((padding == 2 ? v & 0xFFFF : v & 0xFF) != 0) return false;
    o[0] = static_cast<uint8_t>(v >> 16);
    if (padding == 1) o[1] = static_cast<uint8_t>(v >> 8);
    return true;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text)
{
    std::vector<uint8_t> out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

} // namespace engine
