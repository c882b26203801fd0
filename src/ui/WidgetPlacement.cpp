/*
 * Forwards placement requests straight to the scene object or the tween manager and keeps no
 * state. The tween forms pick the local or world variant by i_Local and return the manager's tween
 * by reference, so a caller such as UpdownTween can chain ease and loop settings.
 */
#include "ui/WidgetPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

void WidgetPlacement::SetLocalPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position) {
    i_Object.SetLocalPosition(i_Position);
}

void WidgetPlacement::SetPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position) {
    i_Object.SetPosition(i_Position);
}

engine::Tween& WidgetPlacement::Move(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local,
                                     engine::Vec3 i_Position, float i_Duration) {
    return i_Local ? i_Tweens.LocalMove(i_Object, i_Position, i_Duration) : i_Tweens.Move(i_Object, i_Position, i_Duration);
}

engine::Tween& WidgetPlacement::MoveY(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local,
                                      float i_Y, float i_Duration) {
    return i_Local ? i_Tweens.LocalMoveY(i_Object, i_Y, i_Duration) : i_Tweens.MoveY(i_Object, i_Y, i_Duration);
}
