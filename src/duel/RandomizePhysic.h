#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/mesh/DeformableMesh.h"

// Gives a duelist one random body shape: when enabled, one weight drawn from 0 to 100 is set on
// every shape target of every listed mesh.
class RandomizePhysic : public engine::Component {
public:
    std::vector<engine::Ref<engine::DeformableMesh>> SkinnedMeshes;

protected:
    void OnEnable() override;
};
