#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/mesh/DeformableMesh.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ShapeColor.h"

namespace engine::SceneDrawer {

namespace {

// Towards the key light, above and in front of the table (the camera looks along +z), and towards
// a weaker fill light from the other side, so faces turned away from the key are not flat black.
const Vec3 k_ToLight = Vec3{0.4f, 1.0f, -0.6f}.Normalized();
const Vec3 k_ToFill = Vec3{-0.7f, 0.3f, -0.5f}.Normalized();
constexpr float k_Ambient = 0.3f;
constexpr float k_KeyStrength = 0.65f;
constexpr float k_FillStrength = 0.25f;
// Round shapes: a darker rim around a lit core that sits off-centre towards the key light.
constexpr float k_RimShade = 0.62f;
constexpr float k_CoreRadius = 0.8f;
constexpr float k_CoreShift = 0.15f;

struct Circle {
    Vec2 Centre;
    float Radius;
};

// A convex area in pixel coordinates (x right, y down): the union of a convex polygon and discs,
// which the callers keep convex as a whole so every row crosses it in one span.
struct Piece {
    std::vector<Vec2> Polygon;
    std::vector<Circle> Discs;
    Color Fill;
};

struct Item {
    int Layer;
    float Depth;
    std::vector<Piece> Pieces;
};

// Height over width of the portrait reference screen.
constexpr float k_PortraitHeightPerWidth = 16.0f / 9.0f;

class Projection {
public:
    Projection(const SceneView& i_View, const PixelBuffer& i_Frame)
        : m_Position(i_View.Position), m_ToCamera(i_View.Rotation.Inverse()),
          m_Forward(i_View.Rotation * Vec3::Forward()),
          m_HalfWidth(static_cast<float>(i_Frame.Width()) * 0.5f),
          m_HalfHeight(static_cast<float>(i_Frame.Height()) * 0.5f),
          // On a frame taller than the portrait reference (9:16) the view keeps the reference's
          // width in sight, as the screens do, and shows more above and below instead.
          m_PixelsPerUnit(std::min(m_HalfHeight, m_HalfWidth * k_PortraitHeightPerWidth) / i_View.OrthographicSize) {}

    Vec2 ToPixel(Vec3 i_World) const {
        const Vec3 local = m_ToCamera * (i_World - m_Position);
        return {m_HalfWidth + local.x * m_PixelsPerUnit, m_HalfHeight - local.y * m_PixelsPerUnit};
    }
    // A world direction as a pixel direction of unit length (zero when it points along the view).
    Vec2 ScreenDirection(Vec3 i_World) const {
        const Vec3 local = m_ToCamera * i_World;
        const float length = std::sqrt(local.x * local.x + local.y * local.y);
        if (length < 1e-6f) return {};
        return {local.x / length, -local.y / length};
    }
    float Depth(Vec3 i_World) const { return Vec3::Dot(i_World - m_Position, m_Forward); }
    float Pixels(float i_Units) const { return i_Units * m_PixelsPerUnit; }
    Vec3 Forward() const { return m_Forward; }

private:
    Vec3 m_Position;
    Quat m_ToCamera;
    Vec3 m_Forward;
    float m_HalfWidth;
    float m_HalfHeight;
    float m_PixelsPerUnit;
};

// The columns of the piece whose pixel centres lie on the row at height i_Y; false if none.
bool RowSpan(const Piece& i_Piece, float i_Y, float& o_X0, float& o_X1) {
    bool any = false;
    const auto add = [&](float i_A, float i_B) {
        o_X0 = any ? std::min(o_X0, i_A) : i_A;
        o_X1 = any ? std::max(o_X1, i_B) : i_B;
        any = true;
    };
    const std::size_t n = i_Piece.Polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = i_Piece.Polygon[i];
        const Vec2 b = i_Piece.Polygon[(i + 1) % n];
        if ((a.y <= i_Y) == (b.y <= i_Y)) continue;
        const float x = a.x + (i_Y - a.y) * (b.x - a.x) / (b.y - a.y);
        add(x, x);
    }
    for (const Circle& c : i_Piece.Discs) {
        const float dy = i_Y - c.Centre.y;
        if (std::fabs(dy) >= c.Radius) continue;
        const float half = std::sqrt(c.Radius * c.Radius - dy * dy);
        add(c.Centre.x - half, c.Centre.x + half);
    }
    return any;
}

// One row of one piece: the columns it covers, clipped to the frame.
struct Span {
    int Row;
    int X0;
    int X1;
    uint32_t Piece;
};

// Each piece's row spans in drawing order.
void AddSpans(const PixelBuffer& i_Frame, const Piece& i_Piece, uint32_t i_Index, std::vector<Span>& o_Spans) {
    float top = static_cast<float>(i_Frame.Height());
    float bottom = 0.0f;
    for (Vec2 p : i_Piece.Polygon) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (const Circle& c : i_Piece.Discs) {
        top = std::min(top, c.Centre.y - c.Radius);
        bottom = std::max(bottom, c.Centre.y + c.Radius);
    }
    const int row0 = std::max(0, static_cast<int>(std::floor(top)));
    const int row1 = std::min(i_Frame.Height(), static_cast<int>(std::ceil(bottom)));
    for (int row = row0; row < row1; ++row) {
        float x0 = 0.0f;
        float x1 = 0.0f;
        if (!RowSpan(i_Piece, static_cast<float>(row) + 0.5f, x0, x1)) continue;
        const int column0 = std::max(0, static_cast<int>(std::ceil(x0 - 0.5f)));
        const int column1 = std::min(i_Frame.Width(), static_cast<int>(std::ceil(x1 - 0.5f)));
        if (column0 < column1) o_Spans.push_back({row, column0, column1, i_Index});
    }
}

// The pixels a later opaque span covers would be overwritten whatever was there, so each span is
// cut down to what no opaque span drawn after it covers: walking from the last span to the first,
// every row keeps the sorted, disjoint column ranges that opaque spans after the current one cover.
// The visible parts then go to the frame in the original order, which leaves every pixel as
// drawing every span in full would.
void FillVisible(PixelBuffer& io_Frame, const std::vector<Span>& i_Spans, const std::vector<Color>& i_Colors) {
    std::vector<bool> opaque(i_Colors.size());
    for (std::size_t i = 0; i < i_Colors.size(); ++i) opaque[i] = PixelBuffer::ToRgba(i_Colors[i])[3] == 255;
    std::vector<std::vector<std::pair<int, int>>> covered(static_cast<std::size_t>(io_Frame.Height()));
    std::vector<Span> visible; // in reverse drawing order
    visible.reserve(i_Spans.size());
    for (std::size_t k = i_Spans.size(); k-- > 0;) {
        const Span& span = i_Spans[k];
        auto& ranges = covered[static_cast<std::size_t>(span.Row)];
        // The gaps of the covered ranges within the span, from right to left (they are drawn in
        // reverse, and within one span the order does not matter).
        int right = span.X1;
        for (std::size_t r = ranges.size(); r-- > 0 && right > span.X0;) {
            const auto [c0, c1] = ranges[r];
            if (c0 >= right) continue;
            if (c1 < right) visible.push_back({span.Row, std::max(c1, span.X0), right, span.Piece});
            right = std::min(right, c0);
        }
        if (right > span.X0) visible.push_back({span.Row, span.X0, right, span.Piece});
        if (!opaque[span.Piece]) continue;
        // Merge the span into the covered ranges.
        auto first = std::lower_bound(ranges.begin(), ranges.end(), span.X0,
                                      [](const std::pair<int, int>& r, int x) { return r.second < x; });
        auto last = first;
        int x0 = span.X0;
        int x1 = span.X1;
        while (last != ranges.end() && last->first <= x1) {
            x0 = std::min(x0, last->first);
            x1 = std::max(x1, last->second);
            ++last;
        }
        first = ranges.erase(first, last);
        ranges.insert(first, {x0, x1});
    }
    for (std::size_t k = visible.size(); k-- > 0;) {
        const Span& span = visible[k];
        io_Frame.Fill({span.X0, span.Row, span.X1, span.Row + 1}, i_Colors[span.Piece]);
    }
}

Color Lit(Color i_Color, Vec3 i_Normal) {
    const float f = std::min(1.0f, k_Ambient + k_KeyStrength * std::max(0.0f, Vec3::Dot(i_Normal, k_ToLight)) +
                                       k_FillStrength * std::max(0.0f, Vec3::Dot(i_Normal, k_ToFill)));
    return {i_Color.r * f, i_Color.g * f, i_Color.b * f, i_Color.a};
}

Color Shaded(Color i_Color, float i_Factor) {
    return {i_Color.r * i_Factor, i_Color.g * i_Factor, i_Color.b * i_Factor, i_Color.a};
}

Vec3 AbsScale(Vec3 i_Scale) { return {std::fabs(i_Scale.x), std::fabs(i_Scale.y), std::fabs(i_Scale.z)}; }

float Component(Vec3 i_V, int i_Axis) { return i_Axis == 0 ? i_V.x : (i_Axis == 1 ? i_V.y : i_V.z); }

Vec3 AxisVector(int i_Axis) {
    return i_Axis == 0 ? Vec3::Right() : (i_Axis == 1 ? Vec3::Up() : Vec3::Forward());
}

void AddBoxFaces(const Projection& i_Projection, Vec3 i_Centre, Quat i_Rotation, Vec3 i_Half, Color i_Color,
                 std::vector<Piece>& o_Pieces) {
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const Vec3 du = i_Rotation * (AxisVector(u) * Component(i_Half, u));
        const Vec3 dv = i_Rotation * (AxisVector(v) * Component(i_Half, v));
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 normal = i_Rotation * (AxisVector(axis) * sign);
            if (Vec3::Dot(normal, i_Projection.Forward()) >= 0.0f) continue;
            const Vec3 middle = i_Centre + normal * Component(i_Half, axis);
            Piece face;
            face.Fill = Lit(i_Color, normal);
            face.Polygon = {i_Projection.ToPixel(middle + du + dv), i_Projection.ToPixel(middle + du - dv),
                            i_Projection.ToPixel(middle - du - dv), i_Projection.ToPixel(middle - du + dv)};
            o_Pieces.push_back(std::move(face));
        }
    }
}

// Two discs at the projected ends of the core segment and the band between them.
Piece CapsulePiece(const Projection& i_Projection, Vec3 i_End0, Vec3 i_End1, float i_Radius, Color i_Color) {
    const Vec2 a = i_Projection.ToPixel(i_End0);
    const Vec2 b = i_Projection.ToPixel(i_End1);
    const float r = i_Projection.Pixels(i_Radius);
    Piece piece;
    piece.Fill = i_Color;
    piece.Discs = {{a, r}, {b, r}};
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 1e-4f) {
        const Vec2 side = Vec2{-d.y, d.x} * (r / length);
        piece.Polygon = {a + side, b + side, b - side, a - side};
    }
    return piece;
}

// A sphere or capsule: its outline in the rim shade, then the lit core in the full colour, shifted
// towards the key light.
void AddRound(const Projection& i_Projection, Vec3 i_End0, Vec3 i_End1, float i_Radius, Color i_Color,
              std::vector<Piece>& o_Pieces) {
    o_Pieces.push_back(CapsulePiece(i_Projection, i_End0, i_End1, i_Radius, Shaded(i_Color, k_RimShade)));
    const Vec2 shift = i_Projection.ScreenDirection(k_ToLight) * (i_Projection.Pixels(i_Radius) * k_CoreShift);
    Piece core = CapsulePiece(i_Projection, i_End0, i_End1, i_Radius * k_CoreRadius, i_Color);
    for (Vec2& p : core.Polygon) p = p + shift;
    for (Circle& c : core.Discs) c.Centre = c.Centre + shift;
    o_Pieces.push_back(std::move(core));
}

std::vector<Piece> ShapePieces(const Projection& i_Projection, const SceneObject& i_Object, const ShapeDesc& i_Shape,
                               Vec3 i_Centre, Color i_Color) {
    const ShapeDesc& shape = i_Shape;
    const Quat rotation = i_Object.Rotation();
    Vec3 scale = AbsScale(i_Object.LossyScale());
    // A shape with shape weights is drawn stretched by them.
    if (const DeformableMesh* deform = i_Object.GetComponent<DeformableMesh>()) scale = Vec3::Scale(scale, deform->DrawScale());
    const Color color = i_Color;
    std::vector<Piece> pieces;
    switch (shape.Kind) {
    case ShapeKind::Box:
        AddBoxFaces(i_Projection, i_Centre, rotation, AbsScale(Vec3::Scale(shape.Size, scale)) * 0.5f, color, pieces);
        break;
    case ShapeKind::Sphere: {
        const float radius = shape.Radius * std::max({scale.x, scale.y, scale.z});
        AddRound(i_Projection, i_Centre, i_Centre, radius, color, pieces);
        break;
    }
    case ShapeKind::Capsule: {
        const int axis = static_cast<int>(shape.Axis);
        const float across = std::max(Component(scale, (axis + 1) % 3), Component(scale, (axis + 2) % 3));
        const float radius = shape.Radius * across;
        const float height = std::max(shape.Height * Component(scale, axis), 2.0f * radius);
        const Vec3 core = rotation * (AxisVector(axis) * (height * 0.5f - radius));
        AddRound(i_Projection, i_Centre - core, i_Centre + core, radius, color, pieces);
        break;
    }
    }
    return pieces;
}

Piece ParticleSquare(const Projection& i_Projection, const ParticleBurst::Particle& i_Particle) {
    const Vec2 c = i_Projection.ToPixel(i_Particle.Position);
    // At least one pixel across, so a tiny particle still shows.
    const float half = std::max(0.5f, i_Projection.Pixels(i_Particle.Size) * 0.5f);
    Piece square;
    square.Fill = i_Particle.Color;
    square.Polygon = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half},
                      {c.x - half, c.y + half}};
    return square;
}

} // namespace

Vec3 Project(const SceneView& i_View, const PixelBuffer& i_Frame, Vec3 i_World) {
    const Projection projection(i_View, i_Frame);
    const Vec2 pixel = projection.ToPixel(i_World);
    return {pixel.x, pixel.y, projection.Depth(i_World)};
}

void Draw(const World& i_World, PixelBuffer& io_Frame, const SceneView& i_View) {
    const Projection projection(i_View, io_Frame);
    std::vector<Item> items;
    const auto add = [&](const SceneObject& i_Object, const ShapeDesc& i_Shape, Vec3 i_Offset, Color i_Color,
                         int i_Layer) {
        // A see-through colour marks a shape that is there for physics alone.
        if (i_Color.a <= 0.0f) return;
        const Vec3 centre = i_Object.TransformPoint(i_Offset);
        const float depth = projection.Depth(centre);
        if (depth < 0.0f) return;
        items.push_back({i_Layer, depth, ShapePieces(projection, i_Object, i_Shape, centre, i_Color)});
    };
    for (const ColliderShape* collider : i_World.FindComponents<ColliderShape>()) {
        if (!collider->Enabled() || collider->IsTrigger()) continue;
        const ShapeColor* tint = collider->Object().GetComponent<ShapeColor>();
        add(collider->Object(), collider->Shape(), collider->Centre(), tint ? tint->Color : k_DefaultColor, 0);
    }
    for (const MeshShape* mesh : i_World.FindComponents<MeshShape>()) {
        if (mesh->Enabled()) add(mesh->Object(), mesh->Shape, mesh->Centre, mesh->Color, mesh->Layer);
    }
    for (const ParticleBurst* burst : i_World.FindComponents<ParticleBurst>()) {
        if (!burst->Enabled()) continue;
        for (const ParticleBurst::Particle& particle : burst->Particles()) {
            const float depth = projection.Depth(particle.Position);
            if (depth < 0.0f) continue;
            items.push_back({0, depth, {ParticleSquare(projection, particle)}});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.Layer != b.Layer ? a.Layer < b.Layer : a.Depth > b.Depth;
    });
    std::vector<Span> spans;
    std::vector<Color> colors;
    for (const Item& item : items)
        for (const Piece& piece : item.Pieces) {
            AddSpans(io_Frame, piece, static_cast<uint32_t>(colors.size()), spans);
            colors.push_back(piece.Fill);
        }
    FillVisible(io_Frame, spans, colors);
}

} // namespace engine::SceneDrawer
