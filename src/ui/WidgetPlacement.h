#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Tween;
class TweenManager;
} // namespace engine

// Moves an object's transform, and when the object is a widget its rectangle with it. Widgets are
// laid out from their rectangles, and their transforms mirror the rectangles' pivots in reference
// pixels (see UiWidgetFactory), so a move of the transform shifts the anchored position by the
// same amount and the widget is drawn and hit where the transform says.
class WidgetPlacement {
public:
    static void SetLocalPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position);
    static void SetPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position);

    // Tweens of the position (local or world, all of it or y alone) through the setters above,
    // bound to the object so that killing its tweens finds them.
    static engine::Tween& Move(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local,
                               engine::Vec3 i_Position, float i_Duration);
    static engine::Tween& MoveY(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local, float i_Y,
                                float i_Duration);
};
