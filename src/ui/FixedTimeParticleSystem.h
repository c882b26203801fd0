#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleBurst.h"

// Plays a particle effect (with the effects on its children) in physics steps instead of frames,
// so it runs the same whatever the frame rate; Stop freezes the particles where they are.
class FixedTimeParticleSystem : public engine::Component {
public:
    // When unset, the effect on the same object.
    engine::Ref<engine::ParticleBurst> ps;
    bool playing = false;

    void Play();
    void Stop();

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    // The effect and those of its descendants, handed over to this player.
    std::vector<engine::ParticleBurst*> Effects() const;
};
