/*
 * Cuts an area into equal bands, one per colour, and fills each with its colour multiplied by the
 * tint.
 */
#include "engine/render/UiStripes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The i-th of n equal parts of [i_From, i_To), with rounded edges so the parts leave no gaps.
int Split(int i_From, int i_To, std::size_t i_Index, std::size_t i_Count) {
    // Neighbours compute their shared edge from the same index, so 10 pixels in 3 parts give edges
    // 0, 3, 7, 10 and widths 3, 4, 3. The count must not be zero; Draw's loop does not run without
    // colours.
    return i_From + static_cast<int>(std::lround(static_cast<double>(i_To - i_From) * static_cast<double>(i_Index) /
                                                 static_cast<double>(i_Count)));
}
} // namespace

void UiStripes::Draw(PixelBuffer& io_Frame, Color i_Tint, PixelBuffer::Area i_Area, int i_FilledX1) const {
    const std::size_t count = Colors.size();
    for (std::size_t i = 0; i < count; ++i) {
        PixelBuffer::Area stripe = i_Area;
        if (Vertical) {
            stripe.X0 = Split(i_Area.X0, i_Area.X1, i, count);
            stripe.X1 = Split(i_Area.X0, i_Area.X1, i + 1, count);
        } else {
            stripe.Y0 = Split(i_Area.Y0, i_Area.Y1, i, count);
            stripe.Y1 = Split(i_Area.Y0, i_Area.Y1, i + 1, count);
        }
        // Cuts both directions at the same column; a vertical stripe wholly right of it ends with
        // X1 no greater than X0.
        stripe.X1 = std::min(stripe.X1, i_FilledX1);
        const Color c = Colors[i];
        io_Frame.Fill(stripe, {c.r * i_Tint.r, c.g * i_Tint.g, c.b * i_Tint.b, c.a * i_Tint.a});
    }
}

} // namespace engine
