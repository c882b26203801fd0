/*
 * Blends per-shape scales by weight into one draw scale, keeping one weight for each shape.
 */
#include "engine/mesh/DeformableMesh.h"

#include <algorithm>

namespace engine {

void DeformableMesh::SetShapes(std::vector<ShapeTarget> i_Shapes) {
    m_Shapes = std::move(i_Shapes);
    m_Weights.assign(m_Shapes.size(), 0.0f);
}

void DeformableMesh::SetShapeWeight(int i_Index, float i_Weight) {
    if (i_Index < 0 || i_Index >= ShapeCount()) return;
    m_Weights[static_cast<std::size_t>(i_Index)] = std::clamp(i_Weight, 0.0f, k_FullWeight);
}

Vec3 DeformableMesh::DrawScale() const {
    Vec3 scale = Vec3::One();
    // Shape scales multiply: two shapes with a FullScale of 2 at half weight give 1.5 * 1.5 = 2.25
    // on each axis.
    for (std::size_t i = 0; i < m_Shapes.size(); ++i)
        scale = Vec3::Scale(scale, Vec3::Lerp(Vec3::One(), m_Shapes[i].FullScale, m_Weights[i] / k_FullWeight));
    return scale;
}

} // namespace engine
