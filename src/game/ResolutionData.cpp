#include "game/ResolutionData.h"

#include <array>
#include <charconv>

namespace {

// Shortest text that reads back as the same float, without an exponent: 401.5, 326.
std::string FloatText(float i_Value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), i_Value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string ResolutionData::NameLabel() const {
    return std::to_string(Width) + ", " + std::to_string(Height) + ", " + FloatText(DPI);
}

std::string ResolutionData::ToString() const {
    return Name + " " + NameLabel();
}
