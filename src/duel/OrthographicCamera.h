#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The duel table's camera: it looks along its object's forward axis with an orthographic view
// whose half-height, in scene units, is the orthographic size.
class OrthographicCamera : public engine::Component {
public:
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float i_Size) { m_OrthographicSize = i_Size; }

    // The ray from the camera through a world point: it starts at the camera's position.
    engine::Vec3 RayDirectionThrough(engine::Vec3 i_WorldPoint) const;

private:
    float m_OrthographicSize = 5.0f;
};
