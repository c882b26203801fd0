#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Plays a clip through the sound service's game effects source when one of the watched objects is
// switched on in view: a chamber filling with a bullet, a barrel's pointer appearing as it spins,
// a muzzle flash. Only an object's own switch counts: objects that come back into view with a
// parent (a screen shown again with its bullets) stay quiet, and so does whatever changed while
// this component was inactive. Several objects switched on in one frame sound once. Playing
// through the service keeps the player's effects switch in charge of these sounds too.
class SoundOnShow : public engine::Component {
public:
    engine::AudioClipPtr Clip;
    float VolumeScale = 1.0f;
    std::vector<engine::Ref<engine::SceneObject>> Watched;

protected:
    void OnEnable() override;
    void OnAfterFrame() override;

private:
    // Takes the watched objects' flags as they are now, without a sound.
    void Resync();

    // Each watched object's own active flag as last seen.
    std::vector<bool> m_WasOn;
};
