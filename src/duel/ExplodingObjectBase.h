#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class PhysicsBody;
}

namespace ZorvikSDKSlim {

// Base of breakable props: an intact model and an exploded model whose pieces physics throws apart
// from an explosion centre; resetting shows the intact model again.
class ExplodingObjectBase : public engine::Component {
public:
    static constexpr const char* k_ModelName = "Model";
    static constexpr const char* k_ExplodedModelName = "Exploded Model";

    engine::Ref<engine::SceneObject> Model;
    // Parent of the pieces.
    engine::Ref<engine::SceneObject> ExplodedModel;
    engine::Vec2 ExplosionForceRange;
    engine::Vec2 ExplosionUpModifierRange;
    float HorizontalForce = 0.0f;
    float Torque = 0.0f;
    float ExplosionRadius = 0.0f;
    // Not played here.
    std::string ExplosionSound;

    // Finds the two models among the descendants and collects the pieces anew.
    virtual void SetRefs();
    virtual void Explode(engine::Vec3 i_ExplosionCenter);
    virtual void ResetObject();
    virtual void OnCoreLoop_Reset();

    const std::vector<engine::Ref<engine::PhysicsBody>>& Pieces() const { return ExplodedModelPieces; }

protected:
    void OnCreate() override;
    void OnDisable() override;

    std::vector<engine::Ref<engine::PhysicsBody>> ExplodedModelPieces;
    // Each piece's rest position.
    std::vector<engine::Vec3> ExplodedModelPiecesPos;

private:
    void CollectPieces();

    engine::Ref<engine::PhysicsBody> m_DummyPiece;
};

} // namespace ZorvikSDKSlim
