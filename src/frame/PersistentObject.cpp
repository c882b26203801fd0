/*
 * Keeps the first object with a given key across scene loads and destroys later ones as they are
 * created.
 */
#include "frame/PersistentObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ZorvikSDKSlim {

void PersistentObject::OnCreate() {
    // "Hud" at sibling index 2 gets "Hud_2".
    m_Key = Object().Name() + "_" + std::to_string(Object().SiblingIndex());
    if (PersistentObjectKeys.contains(m_Key)) {
        GetWorld().Destroy(Object());
        return;
    }
    PersistentObjectKeys.insert(m_Key);
    GetWorld().KeepAcrossLoads(Object());
}

void PersistentObject::OnAppQuit() { PersistentObjectKeys.clear(); }

} // namespace ZorvikSDKSlim
