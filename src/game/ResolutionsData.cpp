/*
 * Finds a known screen size by a linear search that accepts the two sides in either order, so a
 * 1920 x 1080 request matches a 1080 x 1920 entry. The caller receives a copy.
 */
#include "game/ResolutionsData.h"

#include <algorithm>
#include <utility>

ResolutionsData::ResolutionsData(std::vector<ResolutionData> i_ResolutionDatas)
    : m_ResolutionDatas(std::move(i_ResolutionDatas)) {}

std::optional<ResolutionData> ResolutionsData::GetResolutionData(int32_t i_Width, int32_t i_Height) const {
    const auto found = std::find_if(m_ResolutionDatas.begin(), m_ResolutionDatas.end(), [&](const ResolutionData& i_Data) {
        return (i_Data.Width == i_Width && i_Data.Height == i_Height) ||
               (i_Data.Width == i_Height && i_Data.Height == i_Width);
    });
    if (found == m_ResolutionDatas.end()) {
        return std::nullopt;
    }
    return *found;
}
