/*
 * Rasterizes shapes into a coverage mask the size of their pixel bounds and blends that mask into
 * the target in the tinted colour. The methods in picture units scale their input and call the Box
 * methods. Discs, rings, rounded rectangles and lines become a Distance for DrawDistance, while
 * BoxPolygon scans edges row by row. Both paths limit coverage with FillCover and end in Blend,
 * sharing m_Mask as scratch space that holds one shape at a time. While the target is signing,
 * they record the shape's inputs in place of drawing. Image uses no mask and hands its picture to
 * the target directly.
 */
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Polygon rows are sampled at y + 0.125, 0.375, 0.625 and 0.875, each adding up to a quarter of a
// pixel's coverage.
constexpr int k_SubRows = 4;

float Length(Vec2 i_V) { return std::sqrt(i_V.x * i_V.x + i_V.y * i_V.y); }
float Dot(Vec2 i_A, Vec2 i_B) { return i_A.x * i_B.x + i_A.y * i_B.y; }

Color Tinted(Color i_Color, Color i_Tint) {
    return {i_Color.r * i_Tint.r, i_Color.g * i_Tint.g, i_Color.b * i_Tint.b, i_Color.a * i_Tint.a};
}

// A pixel's share of a shape whose edge lies i_Distance pixels from the pixel's centre
// (negative inside): a one-pixel ramp across the edge.
float Coverage(float i_Distance) { return std::clamp(0.5f - i_Distance, 0.0f, 1.0f); }

// Adding 0.5 rounds to the nearest byte, so a cover of 0.5 gives 128.
uint8_t ToByte(float i_Cover) { return static_cast<uint8_t>(std::clamp(i_Cover, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

// The fill edge is measured from the box's centre: a box 200 wide filled to 0.25 has its edge at
// 200 * (0.25 - 0.5) = -50, which leaves x from -100 to -50.
UiPainter::UiPainter(PixelBuffer& io_Target, const Frame& i_Frame, Color i_Tint, float i_Fill)
    : m_Target(io_Target), m_Frame(i_Frame), m_Tint(i_Tint),
      // A full image has no fill edge, so its right side is not faded twice.
      m_FillEdge(i_Fill >= 1.0f ? std::numeric_limits<float>::infinity()
                                : i_Frame.Size.x * (std::max(i_Fill, 0.0f) - 0.5f)),
      m_Cos(std::cos(i_Frame.Angle)), m_Sin(std::sin(i_Frame.Angle)),
      m_Unit(std::min(i_Frame.Size.x, i_Frame.Size.y)) {
    // With the fill edge on the box's left side, the soft ramps could still leave a faint column
    // there, so an empty fill also clears the opacity.
    if (i_Fill <= 0.0f) m_Tint.a = 0.0f;
}

Vec2 UiPainter::ToFrame(Vec2 i_BoxPoint) const {
    // Counter-clockwise on screen with rows counting downwards.
    return {m_Frame.Centre.x + m_Cos * i_BoxPoint.x + m_Sin * i_BoxPoint.y,
            m_Frame.Centre.y - m_Sin * i_BoxPoint.x + m_Cos * i_BoxPoint.y};
}

// The inverse of ToFrame. At a quarter turn, ToFrame takes the box offset (1, 0) to (0, -1) from
// the centre, one row up, and this takes it back.
Vec2 UiPainter::ToLocal(Vec2 i_FramePoint) const {
    const Vec2 d = i_FramePoint - m_Frame.Centre;
    return {m_Cos * d.x - m_Sin * d.y, m_Sin * d.x + m_Cos * d.y};
}

// A shape wholly off the image gives an area that ends before it starts: on an image 100 wide, a
// shape from 150 to 160 gets X0 = 101 and X1 = 100. Callers must test for an empty area before
// sizing a mask from it.
PixelBuffer::Area UiPainter::Bounds(Vec2 i_Min, Vec2 i_Max) const {
    const Vec2 corners[] = {i_Min, {i_Max.x, i_Min.y}, i_Max, {i_Min.x, i_Max.y}};
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vec2 corner : corners) {
        const Vec2 p = ToFrame(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // One pixel more on each side for the anti-aliased edge; far-off shapes stay within int range.
    const auto clampTo = [](float i_V, int i_Hi) { return static_cast<int>(std::clamp(i_V, -1.0f, float(i_Hi) + 1.0f)); };
    return {std::max(0, clampTo(std::floor(x0) - 1.0f, m_Target.Width())),
            std::max(0, clampTo(std::floor(y0) - 1.0f, m_Target.Height())),
            std::min(m_Target.Width(), clampTo(std::ceil(x1) + 1.0f, m_Target.Width())),
            std::min(m_Target.Height(), clampTo(std::ceil(y1) + 1.0f, m_Target.Height()))};
}

// With the default margin each side is a one-pixel ramp: a centre on the edge counts 0.5, and one
// half a pixel inside counts 1. With a margin of 6 in a box 100 wide, x = 44 still gives 50 - 44 +
// 1 - 6 = 1, while x = 45 gives 0.
float UiPainter::FillCover(Vec2 i_Local, float i_Margin) const {
    // Nothing is drawn outside the box, whatever a picture asks for.
    const float inX = std::clamp(0.5f * m_Frame.Size.x - std::abs(i_Local.x) + 1.0f - i_Margin, 0.0f, 1.0f);
    const float inY = std::clamp(0.5f * m_Frame.Size.y - std::abs(i_Local.y) + 1.0f - i_Margin, 0.0f, 1.0f);
    return inX * inY * std::clamp(m_FillEdge - i_Local.x + 1.0f - i_Margin, 0.0f, 1.0f);
}

// m_Mask must hold exactly this area, row by row with no padding, because the area's width is
// passed as the mask's width.
void UiPainter::Blend(PixelBuffer::Area i_Area, Color i_Color) {
    m_Target.FillMask(i_Area.X0, i_Area.Y0, i_Area.X1 - i_Area.X0, i_Area.Y1 - i_Area.Y0, m_Mask.data(),
                      Tinted(i_Color, m_Tint), i_Area);
}

float UiPainter::SignedDistance(const Distance& i_Shape, Vec2 i_P) {
    switch (i_Shape.Kind) {
    case eKind::Disc: return Length(i_P - i_Shape.A) - i_Shape.Radius;
    case eKind::Ring:
        // Measured from the circle midway between the two edges. With radius 10 and thickness 4
        // that circle has radius 8, so a point 8 from the centre gives -2, and points at 6 and 10
        // give 0.
        return std::abs(Length(i_P - i_Shape.A) - (i_Shape.Radius - 0.5f * i_Shape.Thickness)) - 0.5f * i_Shape.Thickness;
    case eKind::RoundRect: {
        // q is the offset from the centre of the nearest corner's arc, using symmetry to treat the
        // four corners as one. The first term below counts outside the inner rectangle, the second
        // inside it. For half size (50, 20) and radius 10, the centre has q = (-40, -10) and a
        // distance of -10 - 10 = -20, the way to the nearer side.
        const Vec2 q{std::abs(i_P.x - i_Shape.A.x) - (i_Shape.B.x - i_Shape.Radius),
                     std::abs(i_P.y - i_Shape.A.y) - (i_Shape.B.y - i_Shape.Radius)};
        return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - i_Shape.Radius;
    }
    case eKind::Line: {
        const Vec2 pa = i_P - i_Shape.A;
        const Vec2 ba = i_Shape.B - i_Shape.A;
        const float span = Dot(ba, ba);
        // h is the place of the nearest point along the line, 0 at the start and 1 at the end.
        // Clamping it makes the ends round, and a line of no length becomes a disc without
        // dividing by zero.
        const float h = span > 0.0f ? std::clamp(Dot(pa, ba) / span, 0.0f, 1.0f) : 0.0f;
        return Length(pa - ba * h) - i_Shape.Radius;
    }
    }
    return 0.0f;
}

void UiPainter::DrawDistance(const Distance& i_Shape, Vec2 i_Min, Vec2 i_Max, Color i_Color) {
    if (Tinted(i_Color, m_Tint).a <= 0.0f) return;
    const PixelBuffer::Area area = Bounds(i_Min, i_Max);
    if (area.Empty()) return;
    if (m_Target.Signing()) {
        // The mask follows from the shape, the box and the fill edge alone.
        const char kind = 'D';
        // Each input that can change the pixels has to be signed here, or two different pictures
        // could share a signature.
        m_Target.SignValues(kind, i_Shape.Kind, i_Shape.A, i_Shape.B, i_Shape.Radius, i_Shape.Thickness, i_Min, i_Max,
                            m_Frame.Centre, m_Frame.Size, m_Frame.Angle, m_FillEdge, Tinted(i_Color, m_Tint), area);
        return;
    }
    const int width = area.X1 - area.X0;
    m_Mask.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(area.Y1 - area.Y0), 0);
    // The distances are exact, so they change by at most one pixel a pixel: a tile whose centre lies
    // deeper inside (or farther outside) than its half diagonal plus the half-pixel ramp is wholly
    // covered (or empty), and only tiles across an edge are worked out pixel by pixel.
    const float reach = 0.5f + k_TileSize * 0.70711f;
    for (int ty = area.Y0; ty < area.Y1; ty += k_TileSize) {
        const int tyEnd = std::min(ty + k_TileSize, area.Y1);
        for (int tx = area.X0; tx < area.X1; tx += k_TileSize) {
            const int txEnd = std::min(tx + k_TileSize, area.X1);
            // Tiles at the right and bottom may be cut short. Their centre is taken from their
            // real extent, and their half diagonal is smaller than the one in reach, so the test
            // still holds.
            const Vec2 centre = ToLocal({0.5f * static_cast<float>(tx + txEnd), 0.5f * static_cast<float>(ty + tyEnd)});
            const float d = SignedDistance(i_Shape, centre);
            if (d > reach) continue;
            // Deep inside the shape is not enough: a tile near the box's side or the fill edge
            // must still go pixel by pixel.
            const bool inside = d < -reach && FillCover(centre, reach) >= 1.0f;
            for (int y = ty; y < tyEnd; ++y) {
                uint8_t* row = &m_Mask[static_cast<std::size_t>(y - area.Y0) * static_cast<std::size_t>(width)];
                if (inside) {
                    std::fill(row + (tx - area.X0), row + (txEnd - area.X0), uint8_t{255});
                    continue;
                }
                for (int x = tx; x < txEnd; ++x) {
                    const Vec2 p = ToLocal({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    row[x - area.X0] = ToByte(Coverage(SignedDistance(i_Shape, p)) * FillCover(p));
                }
            }
        }
    }
    Blend(area, i_Color);
}

void UiPainter::BoxDisc(Vec2 i_Centre, float i_Radius, Color i_Color) {
    if (i_Radius <= 0.0f) return;
    const Vec2 r{i_Radius, i_Radius};
    DrawDistance({eKind::Disc, i_Centre, {}, i_Radius, 0.0f}, i_Centre - r, i_Centre + r, i_Color);
}

void UiPainter::BoxRing(Vec2 i_Centre, float i_Radius, float i_Thickness, Color i_Color) {
    if (i_Radius <= 0.0f || i_Thickness <= 0.0f) return;
    const Vec2 r{i_Radius, i_Radius};
    // The thickness is capped at the radius, where the inner edge reaches the centre.
    DrawDistance({eKind::Ring, i_Centre, {}, i_Radius, std::min(i_Thickness, i_Radius)}, i_Centre - r, i_Centre + r,
                 i_Color);
}

void UiPainter::BoxRoundRect(Vec2 i_Centre, Vec2 i_HalfSize, float i_Radius, Color i_Color) {
    if (i_HalfSize.x <= 0.0f || i_HalfSize.y <= 0.0f) return;
    // A larger radius would make the inner rectangle in SignedDistance negative. For half size
    // (50, 20), a radius of 28 becomes 20 and the short sides turn into half circles.
    const float radius = std::clamp(i_Radius, 0.0f, std::min(i_HalfSize.x, i_HalfSize.y));
    DrawDistance({eKind::RoundRect, i_Centre, i_HalfSize, radius, 0.0f}, i_Centre - i_HalfSize, i_Centre + i_HalfSize,
                 i_Color);
}

void UiPainter::BoxLine(Vec2 i_From, Vec2 i_To, float i_Width, Color i_Color) {
    if (i_Width <= 0.0f) return;
    // The bounds grow by half the width on each side to make room for the round ends.
    const float h = 0.5f * i_Width;
    const Vec2 lo{std::min(i_From.x, i_To.x) - h, std::min(i_From.y, i_To.y) - h};
    const Vec2 hi{std::max(i_From.x, i_To.x) + h, std::max(i_From.y, i_To.y) + h};
    DrawDistance({eKind::Line, i_From, i_To, h, 0.0f}, lo, hi, i_Color);
}

void UiPainter::BoxPolygon(std::span<const Vec2> i_Points, Color i_Color) {
    if (i_Points.size() < 3 || Tinted(i_Color, m_Tint).a <= 0.0f) return;
    std::vector<Vec2> points;
    points.reserve(i_Points.size());
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vec2 p : i_Points) {
        // The scan needs frame points so that its rows match pixel rows, but lo and hi stay in box
        // pixels because Bounds turns them itself.
        points.push_back(ToFrame(p));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const PixelBuffer::Area area = Bounds(lo, hi);
    if (area.Empty()) return;
    if (m_Target.Signing()) {
        const char kind = 'P';
        m_Target.SignValues(kind, m_Frame.Centre, m_Frame.Size, m_Frame.Angle, m_FillEdge, Tinted(i_Color, m_Tint), area);
        // The points are signed after turning, in the form the scan uses. The kind byte keeps
        // polygon records apart from those of DrawDistance.
        m_Target.Sign(points.data(), points.size() * sizeof(Vec2));
        return;
    }
    const int width = area.X1 - area.X0;
    m_Mask.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(area.Y1 - area.Y0), 0);
    std::vector<std::pair<float, int>> crossings;
    for (int y = area.Y0; y < area.Y1; ++y) {
        m_Row.assign(static_cast<std::size_t>(width), 0.0f);
        for (int k = 0; k < k_SubRows; ++k) {
            const float sy = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) / k_SubRows;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Vec2 a = points[i];
                const Vec2 b = points[(i + 1) % points.size()];
                // Counting an end on the sample row as above it makes a corner shared by two edges
                // count once where the outline passes through. It also skips level edges, so the
                // division below never has a zero divisor.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                // Each crossing keeps its x and its direction, +1 for an edge going down the
                // screen and -1 for one going up.
                crossings.emplace_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1);
            }
            std::sort(crossings.begin(), crossings.end());
            // Non-zero winding: a span is inside while the crossings so far do not cancel out.
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                if (winding == 0) continue;
                // Spans are cut to the area so that the pixel index stays within m_Row.
                const float x0 = std::max(crossings[i].first, static_cast<float>(area.X0));
                const float x1 = std::min(crossings[i + 1].first, static_cast<float>(area.X1));
                for (int px = static_cast<int>(std::floor(x0)); px < x1; ++px) {
                    // The pixel's overlap with the span. A span from 2.25 to 4.5 covers 0.75 of
                    // pixel 2, all of pixel 3 and half of pixel 4, each then divided by the number
                    // of sub-rows.
                    const float cover = std::min(x1, static_cast<float>(px + 1)) - std::max(x0, static_cast<float>(px));
                    if (cover > 0.0f && px >= area.X0) m_Row[static_cast<std::size_t>(px - area.X0)] += cover / k_SubRows;
                }
            }
        }
        uint8_t* row = &m_Mask[static_cast<std::size_t>(y - area.Y0) * static_cast<std::size_t>(width)];
        for (int x = area.X0; x < area.X1; ++x) {
            const float cover = m_Row[static_cast<std::size_t>(x - area.X0)];
            if (cover <= 0.0f) continue;
            // The box and fill limits apply once to the summed row, at the pixel's centre turned
            // back into box pixels.
            row[x - area.X0] =
                ToByte(cover * FillCover(ToLocal({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})));
        }
    }
    Blend(area, i_Color);
}

void UiPainter::Polygon(std::initializer_list<Vec2> i_Points, Color i_Color) {
    Polygon(std::span<const Vec2>(i_Points.begin(), i_Points.size()), i_Color);
}

void UiPainter::Polygon(std::span<const Vec2> i_Points, Color i_Color) {
    std::vector<Vec2> points;
    points.reserve(i_Points.size());
    for (const Vec2 p : i_Points) points.push_back(ToBox(p));
    BoxPolygon(points, i_Color);
}

// Points go through ToBox, which also moves the origin, while lengths are only scaled. In a box of
// 200 by 100 the unit is 100, so (0, 0) lands at (-50, -50) and a radius of 0.5 is 50 pixels.
void UiPainter::Disc(Vec2 i_Centre, float i_Radius, Color i_Color) {
    BoxDisc(ToBox(i_Centre), i_Radius * m_Unit, i_Color);
}

void UiPainter::Ring(Vec2 i_Centre, float i_Radius, float i_Thickness, Color i_Color) {
    BoxRing(ToBox(i_Centre), i_Radius * m_Unit, i_Thickness * m_Unit, i_Color);
}

// Turns a corner and a size into the centre and half size BoxRoundRect takes. At a unit of 100,
// corner (0.1, 0.2) and size (0.8, 0.4) give centre (0, -10) and half size (40, 20).
void UiPainter::RoundRect(Vec2 i_TopLeft, Vec2 i_Size, float i_Radius, Color i_Color) {
    const Vec2 half = i_Size * (0.5f * m_Unit);
    BoxRoundRect(ToBox(i_TopLeft + i_Size * 0.5f), half, i_Radius * m_Unit, i_Color);
}

void UiPainter::Line(Vec2 i_From, Vec2 i_To, float i_Width, Color i_Color) {
    BoxLine(ToBox(i_From), ToBox(i_To), i_Width * m_Unit, i_Color);
}

// The picture itself is not turned: it is stretched over the upright rectangle around the turned
// corners, so a box of 200 by 100 at a quarter turn fills about 100 by 200.
void UiPainter::Image(const uint8_t* i_Rgba, int i_Width, int i_Height, uint64_t i_ContentId) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    const Vec2 half = m_Frame.Size * 0.5f;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}) {
        const Vec2 p = ToFrame(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Clamping comes before rounding so that far-off corners still fit an int.
    const auto pixel = [](float i_V) { return static_cast<int>(std::lround(std::clamp(i_V, -1.0e6f, 1.0e6f))); };
    m_Target.DrawImage({pixel(x0), pixel(y0), pixel(x1), pixel(y1)}, i_Rgba, i_Width, i_Height, ToByte(m_Tint.a),
                       i_ContentId);
}

} // namespace engine
