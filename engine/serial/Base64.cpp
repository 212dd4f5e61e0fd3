#include "engine/serial/Base64.h"

#include <array>
#include <bit>
#include <cstring>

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

// The two symbols of every 12-bit value, so that three bytes are written as two pairs.
constexpr std::array<std::array<char, 2>, 4096> MakePairs()
{
    std::array<std::array<char, 2>, 4096> pairs{};
    for (int v = 0; v < 4096; ++v) pairs[static_cast<size_t>(v)] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
    return pairs;
}

constexpr std::array<std::array<char, 2>, 4096> kPairs = MakePairs();

// A symbol's six bits already in their place of the three bytes a group gives (in the
// order they are stored), per position in the group; a character outside the alphabet
// sets the top bit, which no group's bits reach.
constexpr std::array<uint32_t, 256> MakePlaced(int position)
{
    std::array<uint32_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const int v = kReverse[static_cast<size_t>(c)];
        if (v < 0) {
            table[static_cast<size_t>(c)] = 0x80000000u;
            continue;
        }
        const uint32_t bits = static_cast<uint32_t>(v) << (18 - 6 * position);  // of the big-endian 24
        // Stored little-endian: byte 0 of the group is the top byte of the 24 bits.
        table[static_cast<size_t>(c)] = ((bits >> 16) & 0xFF) | (bits & 0xFF00) | ((bits & 0xFF) << 16);
    }
    return table;
}

static_assert(std::endian::native == std::endian::little, "groups are stored as little-endian words");
constexpr std::array<std::array<uint32_t, 256>, 4> kPlaced = {MakePlaced(0), MakePlaced(1), MakePlaced(2), MakePlaced(3)};

} // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes)
{
    // Sized once and written in place, four symbols per three bytes, two at a time.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    const uint8_t* p = bytes.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        std::memcpy(o, kPairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kPairs[v & 4095].data(), 2);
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

    // Sized once (one byte spare, so each group may store four): whole groups in a tight
    // loop that only ORs the looked-up words together to notice a bad symbol, then the last
    // group with its padding.
    const size_t size = text.size() / 4 * 3 - padding;
    out.resize(size + 1);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    uint8_t* o = out.data();
    const size_t whole = text.size() / 4 - (padding > 0 ? 1 : 0);
    uint32_t bad = 0;
    for (size_t g = 0; g < whole; ++g, in += 4, o += 3) {
        const uint32_t v = kPlaced[0][in[0]] | kPlaced[1][in[1]] | kPlaced[2][in[2]] | kPlaced[3][in[3]];
        bad |= v;
        std::memcpy(o, &v, 4);
    }
    out.resize(size);
    if (bad & 0x80000000u) return false;  // a character outside the alphabet, or '=' before the end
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
