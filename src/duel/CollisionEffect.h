#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/IContactReceiver.h"

// An impact: the first physics contact shakes the camera and spawns the extra effect; every contact
// then switches this component off.
class CollisionEffect : public engine::Component, public engine::IContactReceiver {
public:
    engine::Template ExtraFx;
    bool EnableFx = true;

protected:
    void OnCollisionEntered(const engine::ContactInfo& i_Contact) override;
};
