#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class AnimationPlayer;
}
class TriggeredByAnimation;

// The revolver the player's character holds: one model per weapon index, of which the selected
// one is shown.
class Weapon : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> WeaponList;
    engine::Ref<engine::AnimationPlayer> SelectedGunAnimator;
    engine::Ref<engine::SceneObject> SelectedGun;
    engine::Ref<TriggeredByAnimation> PlayerAnimator;

    // Shows the model of the stored "SelectedGun" (model 0 when there is no such model).
    void EnableSelectedGun();

protected:
    void OnStart() override;
};
