/*
 * Activates one child at start, chosen by level, and leaves the others as they are.
 */
#include "duel/WeightController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "frame/StorageManager.h"

void WeightController::OnStart() {
    const int count = static_cast<int>(Object().ChildCount());
    // Without children the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (count == 0) return;
    const int index = std::clamp(StorageManager::Instance()->CurrentLevel() + 1, 0, count - 1);
    Object().Child(static_cast<std::size_t>(index)).SetActive(true);
}
