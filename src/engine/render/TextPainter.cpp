/*
 * Turns text into masks of one coverage byte a pixel and blends them into a pixel buffer in a
 * given colour. Draw and Extent both go through Fitted, which asks Render for a mask and asks
 * again at a smaller size if the first is too wide. Render keeps its masks in a map by size and
 * text, so the font library works only on a miss. While the target is signing, Draw records its
 * inputs and renders no glyphs.
 */
#include "engine/render/TextPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {

TextPainter::TextPainter(const std::string& i_FontPath) : m_FontPath(i_FontPath) {
    // The library counts its users, so every painter starts and stops it once.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("text: cannot start the font library: ") + TTF_GetError());
    m_Font = TTF_OpenFont(i_FontPath.c_str(), 16);
    if (!m_Font) {
        // The message is copied before TTF_Quit, which may change it. The destructor does not run
        // when a constructor throws, so the library is stopped here.
        const std::string cause = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("text: cannot open font " + i_FontPath + ": " + cause);
    }
    TTF_SetFontWrappedAlign(m_Font, TTF_WRAPPED_ALIGN_CENTER);
}

TextPainter::~TextPainter() {
    // The font must be closed while the library is still running.
    TTF_CloseFont(m_Font);
    TTF_Quit();
}

// The returned reference lasts until a later miss empties the map; adding masks does not move
// those already in it.
const TextPainter::Mask& TextPainter::Render(std::string_view i_Text, int i_PixelSize) {
    // The newline ends the digits, so size 1 with "23" and size 12 with "3" get different keys.
    std::string key = std::to_string(i_PixelSize);
    key += '\n';
    key += i_Text;
    if (auto found = m_Masks.find(key); found != m_Masks.end()) return found->second;
    if (m_Masks.size() >= k_MaxMasks) m_Masks.clear();

    Mask mask;
    const std::string text(i_Text);
    if (TTF_SetFontSize(m_Font, i_PixelSize) != 0)
        throw std::runtime_error("text: cannot size font " + m_FontPath + ": " + TTF_GetError());
    // White text: the alpha channel alone carries the coverage. Wrapping width 0 breaks at newlines only.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
        TTF_RenderUTF8_Blended_Wrapped(m_Font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0), &SDL_FreeSurface);
    // When rendering or conversion fails the mask stays empty and is still kept, so the same text
    // is not tried again until the map is emptied.
    if (rendered) {
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
            SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
        if (argb && SDL_LockSurface(argb.get()) == 0) {
            mask.Width = argb->w;
            mask.Height = argb->h;
            mask.Coverage.resize(static_cast<std::size_t>(mask.Width) * static_cast<std::size_t>(mask.Height));
            for (int y = 0; y < mask.Height; ++y) {
                // Rows are found by the pitch in bytes, which can be more than four times the
                // width.
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                    static_cast<std::ptrdiff_t>(y) * argb->pitch);
                for (int x = 0; x < mask.Width; ++x)
                    mask.Coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.Width) +
                                  static_cast<std::size_t>(x)] = static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb.get());
        }
    }
    return m_Masks.emplace(std::move(key), std::move(mask)).first->second;
}

const TextPainter::Mask* TextPainter::Fitted(std::string_view i_Text, int i_PixelSize, PixelBuffer::Area i_Area) {
    if (i_Text.empty() || i_PixelSize <= 0 || i_Area.Empty()) return nullptr;
    const Mask* mask = &Render(i_Text, i_PixelSize);
    const int areaWidth = i_Area.X1 - i_Area.X0;
    if (mask->Width > areaWidth) {
        // Width grows roughly with size: at size 40, a text 300 wide in an area of 200 gets 40 *
        // 200 / 300 = 26. Hinting can leave it slightly too wide, and Draw then clips it at the
        // sides.
        const int fitted = std::max(1, i_PixelSize * areaWidth / mask->Width);
        mask = &Render(i_Text, fitted);
    }
    return mask->Coverage.empty() ? nullptr : mask;
}

PixelBuffer::Area TextPainter::Extent(std::string_view i_Text, int i_PixelSize, PixelBuffer::Area i_Area) {
    const Mask* mask = Fitted(i_Text, i_PixelSize, i_Area);
    if (!mask) return {};
    // This centring must match Draw's. A mask 30 high in an area 20 high starts 5 rows above it.
    const int x = i_Area.X0 + (i_Area.X1 - i_Area.X0 - mask->Width) / 2;
    const int y = i_Area.Y0 + (i_Area.Y1 - i_Area.Y0 - mask->Height) / 2;
    return {x, y, x + mask->Width, y + mask->Height};
}

void TextPainter::Draw(PixelBuffer& io_Target, std::string_view i_Text, int i_PixelSize, Color i_Color,
                       PixelBuffer::Area i_Area) {
    if (i_Text.empty() || i_PixelSize <= 0 || i_Area.Empty() || i_Color.a <= 0.0f) return;
    if (io_Target.Signing()) {
        // The glyphs follow from the text, its size and its area.
        const char kind = 'T';
        io_Target.SignValues(kind, i_PixelSize, i_Color, i_Area);
        io_Target.Sign(i_Text.data(), i_Text.size());
        return;
    }
    const Mask* mask = Fitted(i_Text, i_PixelSize, i_Area);
    if (!mask) return;
    const int areaWidth = i_Area.X1 - i_Area.X0;
    const int x = i_Area.X0 + (areaWidth - mask->Width) / 2;
    const int y = i_Area.Y0 + (i_Area.Y1 - i_Area.Y0 - mask->Height) / 2;
    // Text may run over the top and bottom of a short area, never out of the image.
    const PixelBuffer::Area clip{i_Area.X0, 0, i_Area.X1, io_Target.Height()};
    io_Target.FillMask(x, y, mask->Width, mask->Height, mask->Coverage.data(), i_Color, clip);
}

} // namespace engine
