#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiTurn.h"

namespace engine {

class SceneObject;
class UiRect;
class UiScreen;
class UiTouchArea;
class World;

// Places UI rectangles on a screen of any size. Widgets are laid out on a 1080 x 1920 reference
// screen, which is scaled to fit the real one and centred in it: a wider screen has bars on the
// sides, a taller one stretches the reference area to its full height (at the same scale), so top
// and bottom bars stay at the edges. Every box is in screen pixels, y up.
class UiLayout {
public:
    static constexpr Vec2 k_ReferenceSize{1080.0f, 1920.0f};

    UiLayout(int i_ScreenWidth, int i_ScreenHeight);

    int ScreenWidth() const { return m_Width; }
    int ScreenHeight() const { return m_Height; }
    // Screen pixels per reference pixel.
    float Scale() const { return m_Scale; }
    // Where the reference screen lies on the real one.
    UiBox ReferenceArea() const { return m_Reference; }

    // The box of i_Rect inside its parent's box i_Parent: the anchors pick points of the parent,
    // the anchored position moves the pivot from there, and the size delta adds to the anchors' span.
    UiBox Place(const UiRect& i_Rect, const UiBox& i_Parent) const;
    // The box of an object: its rectangle placed in its ancestors' boxes. An object without a
    // rectangle takes its parent's box; above the topmost rectangle lies the reference area.
    UiBox BoxOf(const SceneObject& i_Object) const;

    // A screen point in reference pixels (y up), the units widgets are positioned in.
    Vec2 ToReference(Vec2 i_ScreenPoint) const;

    // The shown screens in drawing order: ascending sort order, the earlier created first among equals.
    static std::vector<UiScreen*> DrawOrder(const World& i_World);
    // Whether a child object starts a screen of its own, which is drawn in its own turn instead.
    static bool StartsOwnScreen(const SceneObject& i_Object);

    // The topmost object under a screen point that takes the touch there: one whose picture or text
    // is drawn there and blocks (UiImage and UiLabel BlocksPointer), or a touch area that can take a
    // press there; null when there is none. Later drawn lies on top: later screens, later siblings,
    // and children over their parent; turns and scales place things as they are drawn.
    const SceneObject* TopmostAt(const World& i_World, Vec2 i_ScreenPoint) const;
    // The touch area (or button) a press at a screen point goes to: the nearest one that holds the
    // topmost object (itself included), when it can take a press. Null when nothing is there, or
    // when what lies on top (a pop-up's panel, a screen's backdrop, a faded button) belongs to no
    // touch area or to one that cannot take a press now: whatever is drawn on top takes the touch.
    UiTouchArea* HitTest(const World& i_World, Vec2 i_ScreenPoint) const;

    // Whether a screen point lies in an object's box as it is drawn, turned and scaled.
    bool Covers(const SceneObject& i_Object, Vec2 i_ScreenPoint) const;
    // An object's box as the layout places it, and the turn it is drawn with (the box's centre
    // is drawn at Turn.Apply of it, its size times Turn.Scale).
    std::pair<UiBox, UiTurn> Placed(const SceneObject& i_Object) const;

private:
    const SceneObject* HitIn(const SceneObject& i_Object, const UiBox& i_Parent, const UiTurn& i_Turn,
                             Vec2 i_Point) const;

    int m_Width;
    int m_Height;
    float m_Scale;
    UiBox m_Reference;
};

} // namespace engine
