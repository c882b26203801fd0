#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

// One bank-note sprite of the money-bill effect. Its flight grows it, carries it over the screen's
// centre line to one of two landing points by the top bar's coin icon, shrinks it back on the way
// and, on arrival, punches the coin's panel and hides the note for the next burst.
class MoneyBillUI : public engine::Component {
public:
    engine::Ease EaseType = engine::Ease::OutQuad;
    // Seconds of each of the two moves.
    float Durration = 0.5f;
    // The landing points: notes at odd places among their siblings land on B, the others on A.
    engine::Ref<engine::SceneObject> TargetA;
    engine::Ref<engine::SceneObject> TargetB;
    // The landing point of the current flight.
    engine::Ref<engine::SceneObject> Target;

    // Starts the flight after i_Delay seconds; an earlier flight of this note is dropped.
    void CreateSequence(float i_Delay = 0);
    // The end of the flight: the coin panel's punch, and the note hidden.
    void DestroyObject();

    static constexpr float k_GrownScale = 1.4f;
    static constexpr float k_GrowTime = 0.5f;
    static constexpr float k_PunchAmount = 0.1f;
    static constexpr float k_PunchTime = 0.25f;
    static constexpr int k_PunchVibrato = 5;
    static constexpr float k_PunchElasticity = 0.1f;
};
