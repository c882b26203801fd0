/*
 * Shows the model of the stored gun selection and connects its animation. OnStart registers this
 * component with the GameManager, through which the store calls EnableSelectedGun again after a
 * new selection. Each call reads the selection afresh, so it must be stored first.
 */
#include "meta/Weapon.h"

#include "duel/GameManager.h"
#include "duel/TriggeredByAnimation.h"
#include "engine/anim/AnimationPlayer.h"
#include "frame/StorageManager.h"

void Weapon::OnStart() {
    if (GameManager* game = GameManager::Instance()) game->PlayerWeapon = this;
    EnableSelectedGun();
}

void Weapon::EnableSelectedGun() {
    int selected = StorageManager::Instance()->SelectedGun();
    // With 5 models, a stored 7 or -1 falls back to model 0; the stored value itself is left as it
    // is.
    if (selected < 0 || static_cast<std::size_t>(selected) >= WeaponList.size()) selected = 0;
    for (std::size_t i = 0; i < WeaponList.size(); ++i)
        if (engine::SceneObject* model = WeaponList[i].Get()) model->SetActive(static_cast<int>(i) == selected);
    if (WeaponList.empty()) return;
    SelectedGun = WeaponList[static_cast<std::size_t>(selected)];
    // A model without a controller of its own is driven by the gun's, on one of its parents.
    engine::AnimationPlayer* animator = nullptr;
    // Begins at the model itself and climbs, so the nearest player wins.
    for (engine::SceneObject* at = SelectedGun.Get(); at && !animator; at = at->Parent())
        animator = at->GetComponent<engine::AnimationPlayer>();
    SelectedGunAnimator = animator;
    // Null is passed on too, so the relay does not keep the previous gun's player.
    if (TriggeredByAnimation* relay = PlayerAnimator.Get()) relay->SetGunAnimator(animator);
}
