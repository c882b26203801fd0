#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
uint8_t ToByte(float i_Channel) { return static_cast<uint8_t>(std::lround(std::clamp(i_Channel, 0.0f, 1.0f) * 255.0f)); }

uint32_t Pack(const PixelBuffer::Rgba& i_Color) {
    uint32_t packed;
    std::memcpy(&packed, i_Color.data(), 4);
    return packed;
}

// The colour to draw, split into two pairs of channels 16 bits apart, so one multiplication
// weighs two channels. Whatever the byte order, each pair holds the same two channels.
struct Source {
    uint32_t Pairs0; // channels 0 and 2 of the packed pixel
    uint32_t Pairs1; // channels 1 and 3
};

constexpr uint32_t k_PairMask = 0x00FF00FFu;
constexpr int k_Block = 16;

Source Split(uint32_t i_Pixel) { return {i_Pixel & k_PairMask, (i_Pixel >> 8) & k_PairMask}; }

// Each 16-bit lane of i_Sum divided by 255 and rounded, exactly, for sums up to 255 * 255 + 128.
uint32_t DivideBy255(uint32_t i_Sum) { return ((i_Sum + ((i_Sum >> 8) & k_PairMask)) >> 8) & k_PairMask; }

// i_Source over i_Target with the weight i_Alpha (0 to 255): source * a + target * (255 - a), rounded.
uint32_t Blend(uint32_t i_Target, const Source& i_Source, uint32_t i_Alpha) {
    const uint32_t rest = 255u - i_Alpha;
    const uint32_t lo = DivideBy255((i_Target & k_PairMask) * rest + i_Source.Pairs0 * i_Alpha + 0x00800080u);
    const uint32_t hi = DivideBy255(((i_Target >> 8) & k_PairMask) * rest + i_Source.Pairs1 * i_Alpha + 0x00800080u);
    return lo | (hi << 8);
}
} // namespace

PixelBuffer::PixelBuffer(int i_Width, int i_Height)
    : m_Width(std::max(0, i_Width)), m_Height(std::max(0, i_Height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), 0u) {}

PixelBuffer::Rgba PixelBuffer::Pixel(int i_X, int i_Y) const {
    if (i_X < 0 || i_Y < 0 || i_X >= m_Width || i_Y >= m_Height) return {0, 0, 0, 0};
    Rgba rgba;
    std::memcpy(rgba.data(),
                &m_Pixels[static_cast<std::size_t>(i_Y) * static_cast<std::size_t>(m_Width) +
                          static_cast<std::size_t>(i_X)],
                4);
    return rgba;
}

PixelBuffer::Rgba PixelBuffer::ToRgba(Color i_Color) {
    return {ToByte(i_Color.r), ToByte(i_Color.g), ToByte(i_Color.b), ToByte(i_Color.a)};
}

PixelBuffer::Area PixelBuffer::Clipped(Area i_Area) const {
    return {std::max(i_Area.X0, 0), std::max(i_Area.Y0, 0), std::min(i_Area.X1, m_Width),
            std::min(i_Area.Y1, m_Height)};
}

void PixelBuffer::BeginSignature() {
    m_Signing = true;
    // FNV-1a, started from the frame's size.
    m_Signature = 14695981039346656037ull;
    SignValues(m_Width, m_Height);
}

uint64_t PixelBuffer::EndSignature() {
    m_Signing = false;
    return m_Signature;
}

void PixelBuffer::Sign(const void* i_Bytes, std::size_t i_Size) {
    if (!m_Signing) return;
    const auto* bytes = static_cast<const unsigned char*>(i_Bytes);
    for (std::size_t i = 0; i < i_Size; ++i) {
        m_Signature ^= bytes[i];
        m_Signature *= 1099511628211ull;
    }
}

void PixelBuffer::Clear(Color i_Color) {
    if (m_Signing) {
        const char kind = 'C';
        SignValues(kind, i_Color);
        return;
    }
    std::fill(m_Pixels.begin(), m_Pixels.end(), Pack(ToRgba(i_Color)));
}

void PixelBuffer::Fill(Area i_Area, Color i_Color) {
    if (m_Signing) {
        // What lands on the image: the clipped area and the colour as stored.
        const Area clipped = Clipped(i_Area);
        if (clipped.Empty()) return;
        const char kind = 'F';
        SignValues(kind, clipped, ToRgba(i_Color));
        return;
    }
    const Area area = Clipped(i_Area);
    Rgba rgba = ToRgba(i_Color);
    const uint32_t alpha = rgba[3];
    if (area.Empty() || alpha == 0) return;
    // The drawn alpha channel is blended towards opaque, like the colour channels towards theirs.
    rgba[3] = 255;
    const uint32_t packed = Pack(rgba);
    const Source source = Split(packed);
    for (int y = area.Y0; y < area.Y1; ++y) {
        uint32_t* row = Row(y) + area.X0;
        const int count = area.X1 - area.X0;
        if (alpha == 255) {
            std::fill(row, row + count, packed);
            continue;
        }
        // Blocks of a fixed length, which the compiler turns into vector code, then the rest.
        int x = 0;
        for (; x + k_Block <= count; x += k_Block)
            for (int i = 0; i < k_Block; ++i) row[x + i] = Blend(row[x + i], source, alpha);
        for (; x < count; ++x) row[x] = Blend(row[x], source, alpha);
    }
}

void PixelBuffer::FillMask(int i_X, int i_Y, int i_MaskWidth, int i_MaskHeight, const uint8_t* i_Coverage,
                           Color i_Color, Area i_Clip) {
    if (m_Signing) {
        const char kind = 'M';
        SignValues(kind, i_X, i_Y, i_MaskWidth, i_MaskHeight, ToRgba(i_Color), i_Clip);
        if (i_Coverage && i_MaskWidth > 0 && i_MaskHeight > 0)
            Sign(i_Coverage, static_cast<std::size_t>(i_MaskWidth) * static_cast<std::size_t>(i_MaskHeight));
        return;
    }
    const Area bounds = Clipped({std::max(i_X, i_Clip.X0), std::max(i_Y, i_Clip.Y0),
                                 std::min(i_X + i_MaskWidth, i_Clip.X1), std::min(i_Y + i_MaskHeight, i_Clip.Y1)});
    Rgba rgba = ToRgba(i_Color);
    const uint32_t alpha = rgba[3];
    if (bounds.Empty() || alpha == 0) return;
    rgba[3] = 255;
    const uint32_t packed = Pack(rgba);
    const Source source = Split(packed);
    // The weight of each coverage value, worked out once instead of a division a pixel.
    std::array<uint8_t, 256> weights;
    for (uint32_t cover = 0; cover < 256; ++cover) weights[cover] = static_cast<uint8_t>((cover * alpha + 127u) / 255u);
    for (int y = bounds.Y0; y < bounds.Y1; ++y) {
        const uint8_t* coverage = i_Coverage + static_cast<std::size_t>(y - i_Y) * static_cast<std::size_t>(i_MaskWidth);
        uint32_t* row = Row(y);
        int x = bounds.X0;
        while (x < bounds.X1) {
            const uint32_t weight = weights[coverage[x - i_X]];
            if (weight == 255u) {
                // Most of a solid shape's mask is fully covered: a run of those takes the colour as it is.
                int end = x + 1;
                while (end < bounds.X1 && weights[coverage[end - i_X]] == 255u) ++end;
                std::fill(row + x, row + end, packed);
                x = end;
                continue;
            }
            if (weight != 0u) row[x] = Blend(row[x], source, weight);
            ++x;
        }
    }
}

void PixelBuffer::DrawImage(Area i_Area, const uint8_t* i_Rgba, int i_Width, int i_Height, uint8_t i_Opacity,
                            uint64_t i_ContentId) {
    if (!i_Rgba || i_Width <= 0 || i_Height <= 0 || i_Area.Empty() || i_Opacity == 0) return;
    const Area area = Clipped(i_Area);
    if (area.Empty()) return;
    if (m_Signing) {
        const char kind = 'I';
        SignValues(kind, i_Area, area, i_Width, i_Height, i_Opacity, i_ContentId);
        return;
    }
    const int64_t areaWidth = i_Area.X1 - i_Area.X0;
    const int64_t areaHeight = i_Area.Y1 - i_Area.Y0;
    const uint32_t keep = 255u - i_Opacity;
    for (int y = area.Y0; y < area.Y1; ++y) {
        const int64_t sy = ((y - i_Area.Y0) * int64_t{i_Height}) / areaHeight;
        const uint8_t* source = i_Rgba + static_cast<std::size_t>(sy) * static_cast<std::size_t>(i_Width) * 4;
        uint8_t* target = reinterpret_cast<uint8_t*>(Row(y));
        for (int x = area.X0; x < area.X1; ++x) {
            const int64_t sx = ((x - i_Area.X0) * int64_t{i_Width}) / areaWidth;
            const uint8_t* from = source + sx * 4;
            uint8_t* to = target + static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>((from[c] * uint32_t{i_Opacity} + to[c] * keep + 127u) / 255u);
            to[3] = 255;
        }
    }
}

} // namespace engine
