/*
 * Hides the object's children from last to first, one per call, until the index reaches -1;
 * without children it starts there.
 */
#include "duel/Bullets.h"

#include "engine/core/SceneObject.h"

void Bullets::OnStart() { CurrentBulletIndex = static_cast<int>(Object().ChildCount()) - 1; }

void Bullets::RemoveBullet() {
    if (CurrentBulletIndex < 0 || CurrentBulletIndex >= static_cast<int>(Object().ChildCount())) return;
    Object().Child(static_cast<std::size_t>(CurrentBulletIndex)).SetActive(false);
    --CurrentBulletIndex;
}
