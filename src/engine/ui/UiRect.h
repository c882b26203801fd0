#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A UI rectangle placed relative to its parent rectangle: the anchors are fractions of the parent
// (min corner and max corner), the anchored position is the offset of the pivot from the anchor
// point, the size delta is the size beyond the distance between the anchors, and the pivot is the
// fraction of the own rectangle that the anchored position places.
//
// Inside another rectangle (a widget on a canvas) the rectangle and the object's transform are one
// place: the layout draws and hit-tests the rectangle, and the transform stands at its pivot in
// reference pixels, so moving either moves the other. Setting the local or world position (a move,
// a shake, a direct set) shifts the anchored position by the same amount; changing the rectangle
// moves the transforms of the widget and of those inside it with their pivots. A rectangle whose
// parent has none (a canvas, a name plate over a duelist) keeps the two apart: its transform is a
// place in the world and its anchored position an offset from where that place is drawn.
class UiRect : public Component {
public:
    Vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 i_Anchor);
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 i_Anchor);
    Vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vec2 i_Position);
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 i_Size);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 i_Pivot);
    // The edges as offsets from the anchors: the lower-left corner from the min anchor point and
    // the upper-right corner from the max anchor point. Setting one keeps the other edge in place.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 i_Offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 i_Offset);

    // Puts the object's transform at i_LocalPosition without moving the rectangle: for builders
    // that stand a new widget's transform at its pivot.
    void PlaceTransform(Vec3 i_LocalPosition);

    // Whether the rectangle lies inside its parent's, where it and the transform are kept together.
    bool InParentRect() const;

    bool FollowsLocalPosition() const override { return true; }

protected:
    void OnLocalPositionSet(Vec3 i_From) override;

private:
    // Moves the own transform by i_By without the move coming back to the rectangle.
    void MoveTransform(Vec2 i_By);
    // Applies a change of the rectangle's shape or anchors, carrying the transforms of this widget
    // and of every widget inside it along with their pivots.
    void Reshape(const std::function<void()>& i_Change);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_AnchoredPosition;
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Vec2 m_Pivot{0.5f, 0.5f};
    bool m_MovingTransform = false;
};

} // namespace engine
