#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

struct _TTF_Font;

namespace engine {

// Draws UTF-8 text with one TrueType font into pixel buffers, no window needed. Each line is
// centred, the block is centred in its area, and text wider than the area is drawn smaller to fit.
// The rendered coverage of each text and size is kept, so unchanged labels cost a blend per frame.
class TextPainter {
public:
    static constexpr const char* k_DefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error naming the file when the font cannot be opened.
    explicit TextPainter(const std::string& i_FontPath = k_DefaultFont);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // i_PixelSize is the font's size in pixels; text and areas of nothing draw nothing.
    void Draw(PixelBuffer& io_Target, std::string_view i_Text, int i_PixelSize, Color i_Color,
              PixelBuffer::Area i_Area);
    // The pixels Draw would put the text's lines in (their full line height), before clipping;
    // empty for what Draw draws nothing of. For checking that texts stay clear of other things.
    PixelBuffer::Area Extent(std::string_view i_Text, int i_PixelSize, PixelBuffer::Area i_Area);

private:
    // Coverage of rendered text, one byte a pixel.
    struct Mask {
        int Width = 0;
        int Height = 0;
        std::vector<uint8_t> Coverage;
    };
    const Mask& Render(std::string_view i_Text, int i_PixelSize);
    // The mask Draw uses for the text in the area (made smaller to fit its width), or null.
    const Mask* Fitted(std::string_view i_Text, int i_PixelSize, PixelBuffer::Area i_Area);

    // Kept masks beyond this many are dropped all at once, so changing texts cannot grow it without end.
    static constexpr std::size_t k_MaxMasks = 512;

    _TTF_Font* m_Font = nullptr;
    std::string m_FontPath;
    std::unordered_map<std::string, Mask> m_Masks;
};

} // namespace engine
