#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// Holds the mesh an object shows. Several holders may share one mesh (a mesh asset); a holder
// that wants to change its mesh alone takes a private copy first with MakeOwnCopy.
class MeshFilter : public Component {
public:
    const std::shared_ptr<engine::Mesh>& SharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<engine::Mesh> i_Mesh) { m_Mesh = std::move(i_Mesh); }

    // Replaces the held mesh by a copy of it that only this holder uses, and returns the copy
    // (null when no mesh is held).
    engine::Mesh* MakeOwnCopy();

private:
    std::shared_ptr<engine::Mesh> m_Mesh;
};

} // namespace engine
