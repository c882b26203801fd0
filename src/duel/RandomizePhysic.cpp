/*
 * Applies a random weight to the shapes of several meshes each time it is enabled.
 */
#include "duel/RandomizePhysic.h"

#include "engine/random/Random.h"

void RandomizePhysic::OnEnable() {
    // Drawn once, outside the loops, so all meshes match.
    const float weight = engine::Random::Range(0.0f, engine::DeformableMesh::k_FullWeight);
    for (const engine::Ref<engine::DeformableMesh>& mesh : SkinnedMeshes) {
        engine::DeformableMesh* live = mesh.Get();
        if (!live) continue;
        for (int i = 0; i < live->ShapeCount(); ++i) live->SetShapeWeight(i, weight);
    }
}
