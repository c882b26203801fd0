#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA image of 8 bits a channel, rows from the top, four bytes a pixel in R, G, B, A order.
// Drawing blends over what is there with the source alpha; the frame is cleared opaque, so it
// stays opaque.
class PixelBuffer {
public:
    // A span of pixels: columns X0 to X1 and rows Y0 to Y1, the ends excluded, rows from the top.
    struct Area {
        int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    };
    using Rgba = std::array<uint8_t, 4>;

    PixelBuffer(int i_Width, int i_Height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Bytes from one row to the next.
    int Pitch() const { return m_Width * 4; }
    uint8_t* Data() { return reinterpret_cast<uint8_t*>(m_Pixels.data()); }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(m_Pixels.data()); }
    Rgba Pixel(int i_X, int i_Y) const;

    static Rgba ToRgba(Color i_Color);

    // Signing: between BeginSignature and EndSignature the drawing calls leave the pixels alone and
    // fold what they were asked to draw into a 64-bit signature instead. Two frames drawn by the same
    // calls give the same signature, so a front-end can tell a frame that would come out the same as
    // the last one without drawing it. Painters that do costly work before they reach the buffer
    // sign their request themselves and skip that work.
    void BeginSignature();
    uint64_t EndSignature();
    bool Signing() const { return m_Signing; }
    // Folds bytes into the signature (signing only).
    void Sign(const void* i_Bytes, std::size_t i_Size);
    template <class... T>
    void SignValues(const T&... i_Values) {
        (Sign(&i_Values, sizeof(T)), ...);
    }

    void Clear(Color i_Color);
    // Blends the colour over the area (clipped to the image).
    void Fill(Area i_Area, Color i_Color);
    // Blends the colour through a coverage mask (one byte a pixel, i_MaskWidth a row) whose
    // top-left pixel lands on (i_X, i_Y); parts outside i_Clip or the image are left out.
    void FillMask(int i_X, int i_Y, int i_MaskWidth, int i_MaskHeight, const uint8_t* i_Coverage, Color i_Color,
                  Area i_Clip);
    // Draws an opaque RGBA picture (i_Width x i_Height, rows from the top, no row padding) stretched
    // over the area with nearest sampling, at the given opacity. Pictures are large, so signing folds
    // in i_ContentId (which must change whenever the picture's pixels do) instead of the pixels.
    void DrawImage(Area i_Area, const uint8_t* i_Rgba, int i_Width, int i_Height, uint8_t i_Opacity,
                   uint64_t i_ContentId);

private:
    Area Clipped(Area i_Area) const;
    uint32_t* Row(int i_Y) { return &m_Pixels[static_cast<std::size_t>(i_Y) * static_cast<std::size_t>(m_Width)]; }

    int m_Width;
    int m_Height;
    bool m_Signing = false;
    uint64_t m_Signature = 0;
    // One element a pixel, its bytes in R, G, B, A order in memory.
    std::vector<uint32_t> m_Pixels;
};

} // namespace engine
