/*
 * Gives one holder a private mesh while other holders keep sharing the old one.
 */
#include "engine/mesh/MeshFilter.h"

namespace engine {

engine::Mesh* MeshFilter::MakeOwnCopy() {
    if (!m_Mesh) return nullptr;
    m_Mesh = std::make_shared<engine::Mesh>(*m_Mesh);
    return m_Mesh.get();
}

} // namespace engine
