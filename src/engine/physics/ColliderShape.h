#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeDesc.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// A box, sphere or capsule that takes part in the physics of its world while enabled on an active
// object. Its size follows the object's scale; Centre() offsets it in the object's local space.
// A solid collider moves with the nearest enabled body on its object or an ancestor; without one
// it is static, and it follows its object when the object is moved. A trigger collider never
// pushes anything; it reports what overlaps it. The tag is a free text the game compares.
class ColliderShape : public Component {
public:
    explicit ColliderShape(ShapeDesc i_Shape = ShapeDesc::Box(Vec3::One()));
    ~ColliderShape() override;

    const ShapeDesc& Shape() const { return m_Desc; }
    void SetShape(const ShapeDesc& i_Shape);
    Vec3 Centre() const { return m_Centre; }
    void SetCentre(Vec3 i_Centre);
    bool IsTrigger() const { return m_Trigger; }
    // Contacts of the collider end (and are reported as ended) when this changes.
    void SetTrigger(bool i_Trigger);

    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string i_Tag) { m_Tag = std::move(i_Tag); }
    bool HasTag(std::string_view i_Tag) const { return m_Tag == i_Tag; }

    // The body the collider moves with (for a trigger: the body it belongs to), or null.
    PhysicsBody* AttachedBody() const { return m_Body; }
    bool IsSimulated() const { return m_Physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The simulation shape at the given object scale (sizes are made positive and at least tiny).
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 i_Scale) const;
    // Volume at the given object scale; weights the centre of mass of a body with several colliders.
    float Volume(Vec3 i_Scale) const;

    ShapeDesc m_Desc;
    Vec3 m_Centre;
    bool m_Trigger = false;
    std::string m_Tag;

    // Placement, managed by the physics world while the collider is registered.
    std::shared_ptr<PhysicsWorld> m_Physics;
    uint64_t m_Id = 0;
    PhysicsBody* m_Body = nullptr;
    bool m_InCompound = false;                       // a child shape of m_Body's compound
    std::unique_ptr<btCollisionShape> m_BuiltShape;
    Vec3 m_BuiltScale;
    std::unique_ptr<btCollisionObject> m_Standalone; // its own collision object otherwise
};

} // namespace engine
