#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class ColliderShape;
class PhysicsBody;

// Remembers which pairs of colliders touch and turns the touches of each physics step into
// entered, stayed and exited events. Colliders are known by ids that the physics world gives
// out; a pair is one ordered pair of ids, so the order of events is repeatable.
class ContactTracker {
public:
    enum class Kind { TriggerEntered, TriggerStayed, TriggerExited, CollisionEntered, CollisionStayed, CollisionExited };

    // One collider of a pair, as it was when last seen touching.
    struct Side {
        uint64_t Id = 0;
        Ref<ColliderShape> Collider;
        Ref<SceneObject> Object;
        Ref<PhysicsBody> Body;
        std::string Tag;
    };
    struct Event {
        Kind What;
        Side A;
        Side B;
        Vec3 Point;
        Vec3 Normal; // from B towards A
    };

    void BeginStep();
    // A touch seen in this step; i_Normal points from i_B towards i_A. The deepest touch of a pair
    // gives the point and normal of its event.
    void Touch(uint64_t i_IdA, ColliderShape& i_A, uint64_t i_IdB, ColliderShape& i_B, bool i_Trigger,
               Vec3 i_Point, Vec3 i_Normal, float i_Distance);
    // The collider left the simulation: its contacts end now and are reported by the next EndStep.
    void Forget(uint64_t i_Id);
    // Events of the step in order: contacts ended by Forget, contacts that stopped touching, new
    // contacts, continuing contacts; within each group in pair order. They replace what o_Events
    // held, whose storage is kept for the next step.
    void EndStep(std::vector<Event>& o_Events);

private:
    struct Pair {
        Side A;
        Side B;
        bool Trigger = false;
        bool Touched = false;
        bool New = true;
        float Distance = 0;
        Vec3 Point;
        Vec3 Normal;
    };

    static void Refresh(Side& o_Side, uint64_t i_Id, ColliderShape& i_Collider);
    static Event Ended(const Pair& i_Pair);

    std::map<std::pair<uint64_t, uint64_t>, Pair> m_Pairs;
    std::vector<Event> m_Forgotten;
    std::vector<Event> m_Entered; // per step, kept for their storage
    std::vector<Event> m_Stayed;
};

} // namespace engine
