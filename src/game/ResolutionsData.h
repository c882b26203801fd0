#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/ResolutionData.h"

// The list of known screen sizes.
class ResolutionsData {
public:
    ResolutionsData() = default;
    explicit ResolutionsData(std::vector<ResolutionData> i_ResolutionDatas);

    bool IsDebugEnabled = true; // kept with the asset; nothing in the game reads it

    // The first entry of i_Width x i_Height in either orientation, or nothing.
    std::optional<ResolutionData> GetResolutionData(int32_t i_Width, int32_t i_Height) const;

private:
    std::vector<ResolutionData> m_ResolutionDatas;
};
