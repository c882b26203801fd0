#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/mesh/MeshFilter.h"

// Scrolls the texture of its mesh: at start it takes a private copy of the mesh (the shared mesh
// stays as it is) and scales its texture coordinates by UVScale; every frame it moves them along
// UVPanDirection at AnimationSpeed.
class UVPanner : public engine::Component {
public:
    float AnimationSpeed = 0.0f;
    engine::Vec2 UVPanDirection;
    engine::Vec2 UVScale{1.0f, 1.0f};
    engine::Ref<engine::MeshFilter> MeshFilter;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // The private copy, owned by the mesh holder once started.
    engine::Mesh* m_Mesh = nullptr;
    std::vector<engine::Vec2> m_TextureCoordinates;
};
