/*
 * Turns a shape description and an object's scale into Bullet shapes and volumes, and tells the
 * physics world when a collider changes. A collider is registered from OnEnable to OnDisable, and
 * m_Physics is set for just that time; outside it the setters only store their value. BuildShape
 * and Volume both measure capsules with ScaledCapsule, so the two agree on the size.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Keeps a flat or zero-scaled collider from getting a shape with no extent.
constexpr float k_MinExtent = 1e-4f;
constexpr float k_DefaultMargin = 0.04f;

Vec3 AbsScale(Vec3 i_Scale) { return {std::fabs(i_Scale.x), std::fabs(i_Scale.y), std::fabs(i_Scale.z)}; }

// Capsule radius and total length once the object's scale is applied: the length follows the
// capsule's axis, the radius the larger of the two other axes.
void ScaledCapsule(const ShapeDesc& i_Desc, Vec3 i_Scale, float& o_Radius, float& o_Height) {
    const Vec3 s = AbsScale(i_Scale);
    float along = s.y;
    float across = std::max(s.x, s.z);
    if (i_Desc.Axis == ShapeAxis::X) {
        along = s.x;
        across = std::max(s.y, s.z);
    } else if (i_Desc.Axis == ShapeAxis::Z) {
        along = s.z;
        across = std::max(s.x, s.y);
    }
    // The length never falls below two radii, where the capsule becomes a sphere. With radius 0.5,
    // height 2, axis Y and scale (2, 1, 1), the radius grows to 1 and the height stays 2, leaving
    // no cylinder.
    o_Radius = std::max(i_Desc.Radius * across, k_MinExtent);
    o_Height = std::max(i_Desc.Height * along, 2 * o_Radius);
}
} // namespace

ColliderShape::ColliderShape(ShapeDesc i_Shape) : m_Desc(i_Shape) {}

ColliderShape::~ColliderShape() = default;

void ColliderShape::OnEnable() {
    m_Physics = PhysicsWorld::Share(GetWorld());
    m_Physics->AddCollider(*this);
}

void ColliderShape::OnDisable() {
    if (!m_Physics) return;
    m_Physics->RemoveCollider(*this);
    m_Physics.reset();
}

void ColliderShape::SetShape(const ShapeDesc& i_Shape) {
    m_Desc = i_Shape;
    if (m_Physics) m_Physics->ReshapeCollider(*this);
}

void ColliderShape::SetCentre(Vec3 i_Centre) {
    m_Centre = i_Centre;
    if (m_Physics) m_Physics->ReshapeCollider(*this);
}

void ColliderShape::SetTrigger(bool i_Trigger) {
    if (m_Trigger == i_Trigger) return;
    if (!m_Physics) {
        m_Trigger = i_Trigger;
        return;
    }
    // The collider is taken out while m_Trigger still has its old value, then added again under
    // the new one, so the world never sees the kind change on a registered collider.
    m_Physics->RemoveCollider(*this);
    m_Trigger = i_Trigger;
    m_Physics->AddCollider(*this);
}

std::unique_ptr<btCollisionShape> ColliderShape::BuildShape(Vec3 i_Scale) const {
    const Vec3 s = AbsScale(i_Scale);
    switch (m_Desc.Kind) {
    case ShapeKind::Sphere:
        // A sphere cannot be stretched unevenly, so the largest axis scale counts: radius 0.5 at
        // scale (1, 3, 2) gives 1.5.
        return std::make_unique<btSphereShape>(std::max(m_Desc.Radius * std::max({s.x, s.y, s.z}), k_MinExtent));
    case ShapeKind::Capsule: {
        float radius = 0;
        float height = 0;
        ScaledCapsule(m_Desc, i_Scale, radius, height);
        // Bullet wants the length between the cap centres, not the total: height 2 with radius 0.5
        // gives 1.
        const float cylinder = height - 2 * radius;
        if (m_Desc.Axis == ShapeAxis::X) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (m_Desc.Axis == ShapeAxis::Z) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ShapeKind::Box:
        break;
    }
    // Bullet boxes are given by half extents: a size of 2 at scale 3 becomes 3.
    const Vec3 half{std::max(std::fabs(m_Desc.Size.x) * s.x * 0.5f, k_MinExtent),
                    std::max(std::fabs(m_Desc.Size.y) * s.y * 0.5f, k_MinExtent),
                    std::max(std::fabs(m_Desc.Size.z) * s.z * 0.5f, k_MinExtent)};
    // A smallest half extent of 0.02 gives a margin of 0.005; from 0.16 upwards the default of
    // 0.04 applies.
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside the box; a thin box keeps a margin well below its thickness.
    box->setMargin(std::min(k_DefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

float ColliderShape::Volume(Vec3 i_Scale) const {
    const Vec3 s = AbsScale(i_Scale);
    switch (m_Desc.Kind) {
    case ShapeKind::Sphere: {
        // Unlike BuildShape, no minimum is applied to spheres and boxes here, so a zero scale
        // gives a volume of 0.
        const float r = m_Desc.Radius * std::max({s.x, s.y, s.z});
        return 4.0f / 3.0f * k_Pi * r * r * r;
    }
    case ShapeKind::Capsule: {
        float radius = 0;
        float height = 0;
        ScaledCapsule(m_Desc, i_Scale, radius, height);
        // The cylinder plus two half-sphere caps, which together make one whole sphere.
        return k_Pi * radius * radius * (height - 2 * radius) + 4.0f / 3.0f * k_Pi * radius * radius * radius;
    }
    case ShapeKind::Box:
        break;
    }
    return std::fabs(m_Desc.Size.x * s.x * m_Desc.Size.y * s.y * m_Desc.Size.z * s.z);
}

} // namespace engine
