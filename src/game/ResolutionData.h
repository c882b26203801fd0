#pragma once

#include <cstdint>
#include <string>

// One known screen size with its pixel density.
class ResolutionData {
public:
    std::string Name;
    int32_t Width = 0;
    int32_t Height = 0;
    float DPI = 0.0f;

    // Width, height and DPI joined with ", ": "1080, 1920, 401.5".
    std::string NameLabel() const;

    // Name, a space, then NameLabel.
    std::string ToString() const;
};
