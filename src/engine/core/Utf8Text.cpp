/*
 * Walks text one UTF-8 sequence at a time. A single decoder decides whether a well-formed sequence
 * starts at a position and how long it is; validation gives up at the first failure, while quoting
 * escapes the failing byte and resumes at the next one.
 */
#include "engine/core/Utf8Text.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence starting at i_At, or 0 when there is none.
std::size_t SequenceLength(std::string_view i_Text, std::size_t i_At) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(i_Text[i]); };
    const uint8_t lead = byte(i_At);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    uint32_t point = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall through to the
    // refusal, and the overlong test further down needs to cover just lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; this check also keeps the loop below
    // inside the view.
    if (i_Text.size() - i_At < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(i_At + i);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) return 0;
    return length;
}

void AppendHex(std::string& o_Text, uint8_t i_Byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(i_Byte));
    o_Text += hex;
}

} // namespace

bool Utf8Text::IsValid(std::string_view i_Text) {
    for (std::size_t at = 0; at < i_Text.size();) {
        const std::size_t length = SequenceLength(i_Text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Utf8Text::Quote(std::string_view i_Text, std::size_t i_MaxChars) {
    std::string quoted = "\"";
    std::size_t shown = 0;
    std::size_t at = 0;
    // The limit counts characters of the input, not of the output: one escaped control byte counts
    // once but adds four characters to the quote.
    for (; at < i_Text.size() && shown < i_MaxChars; ++shown) {
        const std::size_t length = SequenceLength(i_Text, at);
        const auto byte = static_cast<uint8_t>(i_Text[at]);
        if (length == 0) {
            AppendHex(quoted, byte);
            ++at;
            continue;
        }
        if (length == 1) {
            switch (byte) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) AppendHex(quoted, byte);
                else quoted += static_cast<char>(byte);
            }
        } else if (length == 2 && byte == 0xC2 && static_cast<uint8_t>(i_Text[at + 1]) < 0xA0) {
            // U+0080 to U+009F are control characters as well; some terminals act on them.
            AppendHex(quoted, byte);
            AppendHex(quoted, static_cast<uint8_t>(i_Text[at + 1]));
        } else {
            quoted.append(i_Text.substr(at, length));
        }
        at += length;
    }
    // Text left over means the limit ended the loop; a text of exactly i_MaxChars characters gets
    // no dots.
    if (at < i_Text.size()) quoted += "...";
    return quoted + "\"";
}

} // namespace engine
