#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Checks and quotes outside text (command-line values, data files) for messages. A quote is
// always short, one line and valid UTF-8, whatever bytes the text holds, so a message can never
// carry a long run of someone's file or break the terminal it is printed on.
class Utf8Text {
public:
    // Characters a quote shows before it stops with "...".
    static constexpr std::size_t k_MaxQuoted = 32;

    // True when the text is well-formed UTF-8 (no overlong forms, surrogates or values beyond U+10FFFF).
    static bool IsValid(std::string_view i_Text);

    // The text in double quotes, cut after i_MaxChars characters with "..."; control characters,
    // quotes and backslashes are escaped (\n, \t, \", \\, \xNN), and bytes that are not UTF-8
    // are shown as \xNN.
    static std::string Quote(std::string_view i_Text, std::size_t i_MaxChars = k_MaxQuoted);
};

} // namespace engine
