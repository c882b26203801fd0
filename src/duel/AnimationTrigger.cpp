/*
 * Switches off the parent object, or does nothing when there is none.
 */
#include "duel/AnimationTrigger.h"

#include "engine/core/SceneObject.h"

void AnimationTrigger::DisableParent() {
    if (engine::SceneObject* parent = Object().Parent()) parent->SetActive(false);
}
