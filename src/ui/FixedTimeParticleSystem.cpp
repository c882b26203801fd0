/*
 * Advances a set of particle effects by the physics step while playing is set. Play restarts the
 * effects and sets the flag, and Stop only clears it.
 */
#include "ui/FixedTimeParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void FixedTimeParticleSystem::OnCreate() {
    if (!ps) ps = Object().GetComponent<engine::ParticleBurst>();
}

// Collected anew on each call, so children added during play are taken over too; the list is empty
// when ps is unset.
std::vector<engine::ParticleBurst*> FixedTimeParticleSystem::Effects() const {
    std::vector<engine::ParticleBurst*> effects;
    if (ps) ps->Object().GetComponentsInChildren(effects, true);
    // This player moves them; their own per-frame advance would move them twice.
    for (engine::ParticleBurst* effect : effects) effect->AdvanceWithFrames = false;
    return effects;
}

void FixedTimeParticleSystem::Play() {
    for (engine::ParticleBurst* effect : Effects()) effect->Play();
    playing = true;
}

void FixedTimeParticleSystem::Stop() { playing = false; }

void FixedTimeParticleSystem::OnPhysicsStep() {
    if (!playing) return;
    const float step = GetWorld().Time().PhysicsStep();
    for (engine::ParticleBurst* effect : Effects()) effect->Advance(step);
}
