#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Tween;
class TweenManager;
} // namespace engine

// Moves an object's transform, local or world, at once or by a tween bound to the object. On a
// screen a widget's rectangle follows its transform (see engine::UiRect), so the widget is drawn
// and hit where the transform says.
class WidgetPlacement {
public:
    static void SetLocalPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position);
    static void SetPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position);

    // Tweens of the position (local or world, all of it or y alone), bound to the object so that
    // killing its tweens finds them.
    static engine::Tween& Move(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local,
                               engine::Vec3 i_Position, float i_Duration);
    static engine::Tween& MoveY(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local, float i_Y,
                                float i_Duration);
};
