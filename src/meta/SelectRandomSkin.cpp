/*
 * Hides the children of its object, then shows one drawn at random, so a single child is active
 * afterwards; without children it just returns.
 */
#include "meta/SelectRandomSkin.h"

#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"

void SelectRandomSkin::RandomSkin() {
    engine::SceneObject& self = Object();
    const std::size_t count = self.ChildCount();
    for (std::size_t i = 0; i < count; ++i) self.Child(i).SetActive(false);
    if (count == 0) return;
    self.Child(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(count)))).SetActive(true);
}
