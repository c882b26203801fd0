#include "engine/ui/UiTurn.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

Vec2 UiTurn::Apply(Vec2 i_Point) const {
    const float c = Scale * std::cos(Angle), s = Scale * std::sin(Angle);
    return {c * i_Point.x - s * i_Point.y + Offset.x, s * i_Point.x + c * i_Point.y + Offset.y};
}

Vec2 UiTurn::Undo(Vec2 i_Point) const {
    const Vec2 p = i_Point - Offset;
    const float c = std::cos(Angle) / Scale, s = std::sin(Angle) / Scale;
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

UiTurn UiTurn::Then(Vec2 i_Pivot, float i_Angle, float i_Scale) const {
    // S R(A) (s R(a) (p - q) + q) + O = S s R(A + a) p + S R(A) (q - s R(a) q) + O
    const float c = i_Scale * std::cos(i_Angle), s = i_Scale * std::sin(i_Angle);
    const Vec2 rest = i_Pivot - Vec2{c * i_Pivot.x - s * i_Pivot.y, s * i_Pivot.x + c * i_Pivot.y};
    const UiTurn outer{Angle, Scale, {}};
    return {Angle + i_Angle, Scale * i_Scale, outer.Apply(rest) + Offset};
}

bool UiTurn::Turned() const { return std::abs(std::remainder(Angle, 2.0f * k_Pi)) > k_Epsilon; }

UiTurn UiTurn::Of(const SceneObject& i_Object, const UiRect* i_Rect, const UiBox& i_Box, const UiTurn& i_Parent) {
    if (!i_Rect) return i_Parent;
    // Counter-clockwise as seen on screen.
    const Vec3 right = i_Object.LocalRotation() * Vec3::Right();
    const float angle = std::atan2(right.y, right.x);
    // Scale tweens (pops, punches) scale the widget and its children about its pivot.
    const Vec3 scale = i_Object.LocalScale();
    const float factor = 0.5f * (std::abs(scale.x) + std::abs(scale.y));
    if (std::abs(angle) <= k_Epsilon && std::abs(factor - 1.0f) <= k_Epsilon) return i_Parent;
    return i_Parent.Then({i_Box.X + i_Rect->Pivot().x * i_Box.Width, i_Box.Y + i_Rect->Pivot().y * i_Box.Height},
                         angle, factor);
}

} // namespace engine
