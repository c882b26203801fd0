#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiBox.h"

namespace engine {

class SceneObject;
class UiRect;

// Where the turns and scales of a widget and its ancestors carry the boxes the layout gives them:
// a point p goes to Scale * R(Angle) p + Offset, in screen pixels, y up. Drawing and hit testing
// share it, so a widget takes presses exactly where it is drawn.
struct UiTurn {
    static constexpr float k_Epsilon = 1e-4f;

    float Angle = 0.0f; // radians, counter-clockwise
    float Scale = 1.0f;
    Vec2 Offset;

    Vec2 Apply(Vec2 i_Point) const;
    // The point that Apply carries to i_Point; only for a turn that has not vanished.
    Vec2 Undo(Vec2 i_Point) const;
    // This turn after a further one of i_Angle and i_Scale about i_Pivot.
    UiTurn Then(Vec2 i_Pivot, float i_Angle, float i_Scale) const;
    bool Turned() const;
    // Scaled down to nothing: neither drawn nor touchable.
    bool Vanished() const { return Scale <= k_Epsilon; }

    // The turn of an object whose box is i_Box under its parent's turn: its own turn about z and its
    // scale (the mean of x and y) about its rectangle's pivot. Objects without a rectangle take
    // their parent's.
    static UiTurn Of(const SceneObject& i_Object, const UiRect* i_Rect, const UiBox& i_Box, const UiTurn& i_Parent);
};

} // namespace engine
