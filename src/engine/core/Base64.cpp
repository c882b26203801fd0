/*
 * Turns bytes into base64 text and back, three bytes to each group of four characters. Both
 * directions pack a group into the low 24 bits of one integer, first byte highest, and both rest
 * on the same alphabet string, since the decoding table is worked out from it at compile time.
 * Decoding stops at the first fault and returns no partial result.
 */
#include "engine/core/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char k_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t k_Skip = -2;
constexpr int8_t k_Bad = -1;

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = k_Bad;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(k_Alphabet[i])] = static_cast<int8_t>(i);
    for (const char c : {' ', '\n', '\r', '\t'}) table[static_cast<uint8_t>(c)] = k_Skip;
    return table;
}

constexpr std::array<int8_t, 256> k_Table = MakeTable();

} // namespace

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view i_Text) {
    std::vector<uint8_t> bytes;
    // Enough for any valid text, since white space only adds characters: 8 characters reserve 6
    // bytes.
    bytes.reserve(i_Text.size() / 4 * 3);
    uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (const char c : i_Text) {
        // A plain char may be signed, so without the cast a byte above 127 would become a negative
        // table index.
        const auto u = static_cast<uint8_t>(c);
        if (c == '=') {
            // Padding only fills the last one or two places of the last group.
            if (inGroup < 2) return std::nullopt;
            ++padding;
            // A padding place shifts in six zero bits, so the bytes of a short group sit where
            // those of a full one do: "TWE=" gives its two bytes from the same shifts.
            group <<= 6;
            if (++inGroup == 4) {
                if (padding > 2) return std::nullopt;
                bytes.push_back(static_cast<uint8_t>(group >> 16));
                if (padding == 1) bytes.push_back(static_cast<uint8_t>(group >> 8));
                inGroup = 0;
                group = 0;
            }
            continue;
        }
        const int8_t value = k_Table[u];
        if (value == k_Skip) continue;
        // The padding count is not reset when its group closes, so more data after it, as in
        // "TQ==TQ==", is refused.
        if (value == k_Bad || padding > 0) return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++inGroup == 4) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            bytes.push_back(static_cast<uint8_t>(group));
            inGroup = 0;
            group = 0;
        }
    }
    // Text that ends inside a group, such as "TQ", fails here; empty text passes and gives no
    // bytes.
    if (inGroup != 0) return std::nullopt;
    return bytes;
}

std::string Base64::Encode(const uint8_t* i_Bytes, std::size_t i_Size) {
    std::string text;
    text.reserve((i_Size + 2) / 3 * 4);
    for (std::size_t i = 0; i < i_Size; i += 3) {
        const std::size_t left = i_Size - i;
        // The places of absent bytes are zero. The single byte 0x4D makes the group 0x4D0000,
        // whose top two sextets are 19 and 16, so the text is "TQ==".
        const uint32_t group = (uint32_t{i_Bytes[i]} << 16) | (left > 1 ? uint32_t{i_Bytes[i + 1]} << 8 : 0u) |
                               (left > 2 ? uint32_t{i_Bytes[i + 2]} : 0u);
        text += k_Alphabet[(group >> 18) & 63];
        text += k_Alphabet[(group >> 12) & 63];
        text += left > 1 ? k_Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? k_Alphabet[group & 63] : '=';
    }
    return text;
}

} // namespace engine
