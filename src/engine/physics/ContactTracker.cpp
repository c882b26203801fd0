/*
 * Compares the touches of one step with the pairs remembered from earlier steps. A step runs
 * BeginStep, then Touch for each contact found, then EndStep, which turns the pairs into events
 * and drops those not touched. Forget removes a collider's pairs at once and keeps their exit
 * events for the next EndStep.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void ContactTracker::BeginStep() {
    for (auto& [key, pair] : m_Pairs) pair.Touched = false;
}

void ContactTracker::Refresh(Side& o_Side, uint64_t i_Id, ColliderShape& i_Collider) {
    o_Side.Id = i_Id;
    // References and the tag are replaced only when they differ, which spares that work for a
    // contact that goes on unchanged.
    if (o_Side.Collider.Get() != &i_Collider) {
        o_Side.Collider.Reset(&i_Collider);
        o_Side.Object.Reset(&i_Collider.Object());
    }
    if (o_Side.Body.Get() != i_Collider.AttachedBody()) o_Side.Body.Reset(i_Collider.AttachedBody());
    if (o_Side.Tag != i_Collider.Tag()) o_Side.Tag = i_Collider.Tag();
}

void ContactTracker::Touch(uint64_t i_IdA, ColliderShape& i_A, uint64_t i_IdB, ColliderShape& i_B, bool i_Trigger,
                           Vec3 i_Point, Vec3 i_Normal, float i_Distance) {
    ColliderShape* a = &i_A;
    ColliderShape* b = &i_B;
    // The smaller id comes first, so touches reported as (7, 3) and (3, 7) meet in one pair. The
    // normal is flipped along with the sides and still points from B towards A.
    if (i_IdB < i_IdA) {
        std::swap(i_IdA, i_IdB);
        std::swap(a, b);
        i_Normal = -i_Normal;
    }
    Pair& pair = m_Pairs[{i_IdA, i_IdB}];
    // A smaller distance is a deeper touch: -0.02 replaces -0.01, while an equal one leaves the
    // first in place.
    if (pair.Touched && pair.Distance <= i_Distance) return;
    if (!pair.Touched) {
        Refresh(pair.A, i_IdA, *a);
        Refresh(pair.B, i_IdB, *b);
        // Fixed at the first touch, so a pair's later events are of the same kind as its entered
        // event.
        if (pair.New) pair.Trigger = i_Trigger;
    }
    pair.Touched = true;
    pair.Distance = i_Distance;
    pair.Point = i_Point;
    pair.Normal = i_Normal;
}

ContactTracker::Event ContactTracker::Ended(const Pair& i_Pair) {
    const Kind kind = i_Pair.Trigger ? Kind::TriggerExited : Kind::CollisionExited;
    return Event{kind, i_Pair.A, i_Pair.B, i_Pair.Point, i_Pair.Normal};
}

void ContactTracker::Forget(uint64_t i_Id) {
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
        if (it->first.first != i_Id && it->first.second != i_Id) {
            ++it;
            continue;
        }
        // The event copies the sides, so it must be made before the pair is erased.
        m_Forgotten.push_back(Ended(it->second));
        it = m_Pairs.erase(it);
    }
}

void ContactTracker::EndStep(std::vector<Event>& o_Events) {
    o_Events.clear();
    // The swap also leaves m_Forgotten empty, since o_Events was cleared just before.
    o_Events.swap(m_Forgotten);
    m_Entered.clear();
    m_Stayed.clear();
    for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
        Pair& pair = it->second;
        if (!pair.Touched) {
            o_Events.push_back(Ended(pair));
            it = m_Pairs.erase(it);
            continue;
        }
        if (pair.New) {
            // From the next step on, a touch of this pair counts as staying.
            pair.New = false;
            m_Entered.push_back({pair.Trigger ? Kind::TriggerEntered : Kind::CollisionEntered, pair.A, pair.B,
                                 pair.Point, pair.Normal});
        } else {
            m_Stayed.push_back({pair.Trigger ? Kind::TriggerStayed : Kind::CollisionStayed, pair.A, pair.B, pair.Point,
                                pair.Normal});
        }
        ++it;
    }
    o_Events.insert(o_Events.end(), m_Entered.begin(), m_Entered.end());
    o_Events.insert(o_Events.end(), m_Stayed.begin(), m_Stayed.end());
}

} // namespace engine
