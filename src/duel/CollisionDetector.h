#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/IContactReceiver.h"

class CylenderRotator;

// A chamber's trigger: it keeps track of the bullet model inside it, here and on the cylinder.
class CollisionDetector : public engine::Component, public engine::IContactReceiver {
public:
    static constexpr const char* k_BulletTag = "Bullet";

    engine::Ref<engine::SceneObject> CurrentBullet;
    engine::Ref<CylenderRotator> Cylender;

protected:
    void OnTriggerEntered(const engine::ContactInfo& i_Contact) override;
    void OnTriggerExited(const engine::ContactInfo& i_Contact) override;
};
