/*
 * Stores an entering bullet here and on the linked cylinder, and clears both references on exit;
 * contacts with any other tag are ignored.
 */
#include "duel/CollisionDetector.h"

#include "duel/CylenderRotator.h"

void CollisionDetector::OnTriggerEntered(const engine::ContactInfo& i_Contact) {
    if (i_Contact.OtherTag != k_BulletTag) return;
    CurrentBullet = i_Contact.Other;
    if (Cylender) Cylender->CurrentBullet = i_Contact.Other;
}

void CollisionDetector::OnTriggerExited(const engine::ContactInfo& i_Contact) {
    if (i_Contact.OtherTag != k_BulletTag) return;
    CurrentBullet = nullptr;
    if (Cylender) Cylender->CurrentBullet = nullptr;
}
