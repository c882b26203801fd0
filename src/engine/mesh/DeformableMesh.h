#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Shape weights on an object's drawn shape: each shape target says how the shape is stretched at
// full weight (100), and the drawing blends between the plain shape (weight 0) and that stretch.
// Several targets multiply. Weights outside 0..100 are clamped; physics is left as it is.
class DeformableMesh : public Component {
public:
    struct ShapeTarget {
        std::string Name;
        Vec3 FullScale = Vec3::One();
    };

    static constexpr float k_FullWeight = 100.0f;

    void SetShapes(std::vector<ShapeTarget> i_Shapes);
    int ShapeCount() const { return static_cast<int>(m_Shapes.size()); }
    const ShapeTarget& Shape(int i_Index) const { return m_Shapes.at(static_cast<std::size_t>(i_Index)); }
    float ShapeWeight(int i_Index) const { return m_Weights.at(static_cast<std::size_t>(i_Index)); }
    // An index outside the targets changes nothing.
    void SetShapeWeight(int i_Index, float i_Weight);

    // The stretch the drawing applies on top of the object's own scale.
    Vec3 DrawScale() const;

private:
    std::vector<ShapeTarget> m_Shapes;
    std::vector<float> m_Weights;
};

} // namespace engine
