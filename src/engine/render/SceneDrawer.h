#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class World;

// An orthographic camera: it looks along its rotation's forward axis (+z), with +y up on screen,
// and shows OrthographicSize world units from the middle of the frame to its top edge; on a frame
// taller than 9:16, from the middle to where the top edge of a 9:16 frame of its width would be.
struct SceneView {
    Vec3 Position;
    Quat Rotation = Quat::Identity();
    float OrthographicSize = 5.0f;
};

namespace SceneDrawer {

// Colour of collider shapes on objects without an engine::ShapeColor.
inline constexpr Color k_DefaultColor{0.5f, 0.5f, 0.5f, 1.0f};

// Where a world point lands in a frame seen from the view: x and y in pixels (rows from the top),
// z the depth along the view (negative behind the camera).
Vec3 Project(const SceneView& i_View, const PixelBuffer& i_Frame, Vec3 i_World);

// Draws the solid collider shapes and the drawn-only MeshShapes of active objects and the particles
// of active bursts, layer by layer (MeshShape::Layer; colliders and particles lie on layer 0) and
// within a layer far to near by the depth of their centres; anything centred behind the camera,
// and any shape whose colour is fully transparent, is left out. Boxes show their faces that look
// at the camera, lit by a key and a fill light; spheres are discs and capsules two discs joined by
// a band, each a darker rim around a core of its colour; particles are squares of their size and
// colour.
void Draw(const World& i_World, PixelBuffer& io_Frame, const SceneView& i_View);

} // namespace SceneDrawer

} // namespace engine
