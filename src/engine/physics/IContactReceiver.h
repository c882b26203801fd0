#pragma once

#include "engine/physics/ContactInfo.h"

namespace engine {

// Implemented by a component (next to deriving from Component) that wants to hear about the
// touches of the colliders on its object, or of the colliders that move with the body on its
// object. Calls come on the main thread during the physics step, to enabled components on active
// objects only: first every ended contact, then every new one, then every continuing one.
// "Trigger" calls are for pairs where at least one collider is a trigger, "collision" calls for
// solid pairs.
class IContactReceiver {
public:
    virtual ~IContactReceiver() = default;

protected:
    friend class PhysicsWorld;
    virtual void OnTriggerEntered(const ContactInfo&) {}
    virtual void OnTriggerStayed(const ContactInfo&) {}
    virtual void OnTriggerExited(const ContactInfo&) {}
    virtual void OnCollisionEntered(const ContactInfo&) {}
    virtual void OnCollisionStayed(const ContactInfo&) {}
    virtual void OnCollisionExited(const ContactInfo&) {}
};

} // namespace engine
