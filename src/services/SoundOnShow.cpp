/*
 * Compares each watched object's own active flag with the one noted before, and plays the clip
 * when one has turned on in view.
 */
#include "services/SoundOnShow.h"

#include "services/SoundManagerBase.h"

void SoundOnShow::OnEnable() { Resync(); }

void SoundOnShow::Resync() {
    m_WasOn.assign(Watched.size(), false);
    for (std::size_t i = 0; i < Watched.size(); ++i) m_WasOn[i] = Watched[i] && Watched[i]->ActiveSelf();
}

void SoundOnShow::OnAfterFrame() {
    if (m_WasOn.size() != Watched.size()) Resync();
    bool shown = false;
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        const engine::SceneObject* object = Watched[i].Get();
        const bool on = object && object->ActiveSelf();
        if (on && !m_WasOn[i] && object->ActiveInHierarchy()) shown = true;
        // Noted even when a parent hides the object, so the parent's return makes no sound.
        m_WasOn[i] = on;
    }
    if (shown && !SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySFX(Clip, VolumeScale);
}
