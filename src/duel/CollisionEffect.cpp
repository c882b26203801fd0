/*
 * Answers a contact once with effects: EnableFx is cleared before they start, so a repeated
 * contact does no more than switch the component off again.
 */
#include "duel/CollisionEffect.h"

#include "duel/CameraBehaviour.h"
#include "duel/GameManager.h"
#include "duel/TemplateSpawner.h"
#include "engine/core/SceneObject.h"

void CollisionEffect::OnCollisionEntered(const engine::ContactInfo&) {
    if (EnableFx) {
        EnableFx = false;
        if (GameManager* gm = GameManager::Instance(); gm && gm->MainCamera) gm->MainCamera->CameraShake();
        if (ExtraFx.IsSet()) TemplateSpawner::Spawn(GetWorld(), ExtraFx, Object().Position());
    }
    SetEnabled(false);
}
