#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard base64 (the "+/" alphabet, "=" padding).
class Base64 {
public:
    // The bytes the text stands for. Line breaks and other white space are skipped; any other
    // character outside the alphabet, misplaced padding or a length that is not a whole number of
    // four-character groups make the text invalid (nullopt).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view i_Text);
    static std::string Encode(const uint8_t* i_Bytes, std::size_t i_Size);
};

} // namespace engine
