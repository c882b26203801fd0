/*
 * Swaps an intact model for a broken one and throws its pieces about. CollectPieces fills two
 * parallel lists, bodies and rest positions, and Explode reads both with one index, so they must
 * stay equal in length and order. Explode restores the pieces before pushing them, while disabling
 * or a core-loop reset only swaps the models back.
 */
#include "duel/ExplodingObjectBase.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/random/Random.h"

namespace ZorvikSDKSlim {

namespace {

// The first descendant with the name, depth-first in sibling order.
engine::SceneObject* FindDescendant(const engine::SceneObject& i_Root, std::string_view i_Name) {
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i) {
        engine::SceneObject& child = i_Root.Child(i);
        if (child.Name() == i_Name) return &child;
        if (engine::SceneObject* found = FindDescendant(child, i_Name)) return found;
    }
    return nullptr;
}

} // namespace

void ExplodingObjectBase::CollectPieces() {
    // Clearing first keeps a repeated call from listing pieces twice, and leaves both lists empty
    // when there is no exploded model.
    ExplodedModelPieces.clear();
    ExplodedModelPiecesPos.clear();
    if (!ExplodedModel) return;
    for (std::size_t i = 0; i < ExplodedModel->ChildCount(); ++i) {
        engine::SceneObject& child = ExplodedModel->Child(i);
        m_DummyPiece = child.GetComponent<engine::PhysicsBody>();
        if (!m_DummyPiece) m_DummyPiece = &child.AddComponent<engine::PhysicsBody>();
        // Holds the piece in place until Explode releases it.
        m_DummyPiece->SetKinematic(true);
        ExplodedModelPieces.push_back(m_DummyPiece);
        ExplodedModelPiecesPos.push_back(child.LocalPosition());
    }
}

void ExplodingObjectBase::SetRefs() {
    Model = FindDescendant(Object(), k_ModelName);
    ExplodedModel = FindDescendant(Object(), k_ExplodedModelName);
    CollectPieces();
}

void ExplodingObjectBase::OnCreate() {
    if (!Model || !ExplodedModel) return;
    Model->SetActive(true);
    ExplodedModel->SetActive(false);
    // Lists already filled, for instance by SetRefs, are kept.
    if (!ExplodedModelPieces.empty()) return;
    CollectPieces();
}

void ExplodingObjectBase::OnDisable() { ResetObject(); }

void ExplodingObjectBase::Explode(engine::Vec3 i_ExplosionCenter) {
    if (!ExplodedModel) return;
    if (Model) Model->SetActive(false);
    ExplodedModel->SetActive(true);
    for (std::size_t i = 0; i < ExplodedModelPieces.size(); ++i) {
        engine::PhysicsBody* piece = ExplodedModelPieces[i].Get();
        if (!piece) continue;
        engine::SceneObject& object = piece->Object();
        // An earlier explosion may have left the piece displaced and moving. Without this the new
        // impulses would add to the old motion; the rotation returns to identity, not to a stored
        // value.
        object.SetLocalPosition(ExplodedModelPiecesPos[i]);
        object.SetLocalRotation(engine::Quat::Identity());
        piece->SetVelocity(engine::Vec3::Zero());
        piece->SetSpin(engine::Vec3::Zero());
        // Must come before the impulses, since a kinematic body does not respond to them.
        piece->SetKinematic(false);
        const float force = engine::Random::Range(ExplosionForceRange.x, ExplosionForceRange.y);
        const float upward = engine::Random::Range(ExplosionUpModifierRange.x, ExplosionUpModifierRange.y);
        piece->AddExplosionImpulse(force, i_ExplosionCenter, ExplosionRadius, upward);
        // A sideways push to either side: a HorizontalForce of 2 draws from -2 to 2.
        piece->AddImpulse(engine::Vec3::Right() * engine::Random::Range(-HorizontalForce, HorizontalForce));
        const float right = engine::Random::Range(-Torque, Torque);
        const float up = engine::Random::Range(-Torque, Torque);
        const float forward = engine::Random::Range(-Torque, Torque);
        piece->AddTorqueImpulse({right, up, forward});
    }
}

void ExplodingObjectBase::ResetObject() {
    if (Model) Model->SetActive(true);
    // The pieces stay where they landed, hidden, until the next Explode puts them back.
    if (ExplodedModel) ExplodedModel->SetActive(false);
}

void ExplodingObjectBase::OnCoreLoop_Reset() { ResetObject(); }

} // namespace ZorvikSDKSlim
