#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// Draws anti-aliased shapes into a pixel buffer inside one UI box, which may be turned about its
// centre. Discs, rings and rounded rectangles take their coverage from their exact distance to each
// pixel centre; polygons are sampled on four sub-rows a pixel with exact horizontal coverage.
//
// Two kinds of coordinates:
// - box pixels: the origin at the box's centre, x to the right and y downwards, in frame pixels;
// - picture units (the plain names): a square of the box's shorter side centred in the box, (0, 0)
//   its top-left corner and (1, 1) its bottom-right one, so a picture keeps its shape in any box.
// Every colour is multiplied by the tint, and only the part of the box left of the fill edge is drawn;
// nothing lands outside the box.
class UiPainter {
public:
    struct Frame {
        Vec2 Centre;        // the box's centre in frame pixels, rows from the top
        Vec2 Size;          // the box's width and height in frame pixels
        float Angle = 0.0f; // radians, counter-clockwise as seen on screen
    };

    // i_Fill is the fraction of the box's width, from its left edge, that is drawn.
    UiPainter(PixelBuffer& io_Target, const Frame& i_Frame, Color i_Tint, float i_Fill = 1.0f);

    Vec2 BoxSize() const { return m_Frame.Size; }
    // Frame pixels a picture unit spans.
    float Unit() const { return m_Unit; }
    // Picture units to box pixels.
    Vec2 ToBox(Vec2 i_Point) const { return {(i_Point.x - 0.5f) * m_Unit, (i_Point.y - 0.5f) * m_Unit}; }

    // In picture units.
    void Polygon(std::initializer_list<Vec2> i_Points, Color i_Color);
    void Polygon(std::span<const Vec2> i_Points, Color i_Color);
    void Disc(Vec2 i_Centre, float i_Radius, Color i_Color);
    // i_Radius is the outer edge; the ring is i_Thickness wide inwards from there.
    void Ring(Vec2 i_Centre, float i_Radius, float i_Thickness, Color i_Color);
    void RoundRect(Vec2 i_TopLeft, Vec2 i_Size, float i_Radius, Color i_Color);
    // A bar of i_Width from one point to another, with round ends.
    void Line(Vec2 i_From, Vec2 i_To, float i_Width, Color i_Color);

    // In box pixels.
    void BoxPolygon(std::span<const Vec2> i_Points, Color i_Color);
    void BoxDisc(Vec2 i_Centre, float i_Radius, Color i_Color);
    void BoxRing(Vec2 i_Centre, float i_Radius, float i_Thickness, Color i_Color);
    void BoxRoundRect(Vec2 i_Centre, Vec2 i_HalfSize, float i_Radius, Color i_Color);
    void BoxLine(Vec2 i_From, Vec2 i_To, float i_Width, Color i_Color);

    // An opaque RGBA picture stretched over the whole box (a turned box takes its upright bounds),
    // at the tint's opacity; see PixelBuffer::DrawImage for i_ContentId.
    void Image(const uint8_t* i_Rgba, int i_Width, int i_Height, uint64_t i_ContentId);

private:
    enum class eKind { Disc, Ring, RoundRect, Line };
    static constexpr int k_TileSize = 8;
    // A shape given by its signed distance (negative inside), in box pixels.
    struct Distance {
        eKind Kind;
        Vec2 A;          // centre, or the line's start
        Vec2 B;          // half size, or the line's end
        float Radius;    // radius, corner radius, or half the line's width
        float Thickness; // of a ring
    };

    Vec2 ToFrame(Vec2 i_BoxPoint) const;
    Vec2 ToLocal(Vec2 i_FramePoint) const;
    // Pixels that a box-pixel rectangle, turned with the box, can touch.
    PixelBuffer::Area Bounds(Vec2 i_Min, Vec2 i_Max) const;
    // How much of a pixel, given by its centre in box pixels, lies inside the box and left of the fill
    // edge. With a margin, whether everything within that distance of the point does (1 if so).
    float FillCover(Vec2 i_Local, float i_Margin = 0.5f) const;
    static float SignedDistance(const Distance& i_Shape, Vec2 i_Point);
    void DrawDistance(const Distance& i_Shape, Vec2 i_Min, Vec2 i_Max, Color i_Color);
    void Blend(PixelBuffer::Area i_Area, Color i_Color);

    PixelBuffer& m_Target;
    Frame m_Frame;
    Color m_Tint;
    float m_FillEdge; // in box pixels along x
    float m_Cos;
    float m_Sin;
    float m_Unit;
    std::vector<uint8_t> m_Mask;
    std::vector<float> m_Row;
};

} // namespace engine
