#include "ui/WidgetPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiRect.h"

void WidgetPlacement::SetLocalPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position) {
    if (engine::UiRect* rect = i_Object.GetComponent<engine::UiRect>()) {
        const engine::Vec3 moved = i_Position - i_Object.LocalPosition();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2{moved.x, moved.y});
    }
    i_Object.SetLocalPosition(i_Position);
}

void WidgetPlacement::SetPosition(engine::SceneObject& i_Object, engine::Vec3 i_Position) {
    const engine::SceneObject* parent = i_Object.Parent();
    SetLocalPosition(i_Object, parent ? parent->InverseTransformPoint(i_Position) : i_Position);
}

engine::Tween& WidgetPlacement::Move(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local,
                                     engine::Vec3 i_Position, float i_Duration) {
    engine::SceneObject* o = &i_Object;
    return i_Tweens
        .To([o, i_Local] { return i_Local ? o->LocalPosition() : o->Position(); },
            [o, i_Local](engine::Vec3 p) { i_Local ? SetLocalPosition(*o, p) : SetPosition(*o, p); }, i_Position,
            i_Duration)
        .SetTarget(i_Object);
}

engine::Tween& WidgetPlacement::MoveY(engine::TweenManager& i_Tweens, engine::SceneObject& i_Object, bool i_Local,
                                      float i_Y, float i_Duration) {
    engine::SceneObject* o = &i_Object;
    return i_Tweens
        .To([o, i_Local] { return i_Local ? o->LocalPosition().y : o->Position().y; },
            [o, i_Local](float y) {
                engine::Vec3 p = i_Local ? o->LocalPosition() : o->Position();
                p.y = y;
                i_Local ? SetLocalPosition(*o, p) : SetPosition(*o, p);
            },
            i_Y, i_Duration)
        .SetTarget(i_Object);
}
