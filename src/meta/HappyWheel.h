#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "game/MoneyConverter.h"

// The prize wheel: eight segments, each worth a share of the balance, spun from the stock of
// spins the reward timer refills, or for a rewarded video when the stock is empty.
class HappyWheel : public engine::Component {
public:
    static constexpr const char* k_PlacementHappyWheel = "HappyWheel";
    static constexpr int k_Segments = 8;

    engine::Ref<engine::SceneObject> Wheel;
    engine::Ref<engine::SceneObject> Cursor;
    int m_Rotation = 0;
    float Durration = 5.0f;
    int RewardIndex = 0;
    std::vector<engine::Ref<engine::UiLabel>> RewardAmounts;
    std::vector<MoneyConverter> MoneyRewards;
    engine::Ref<engine::UiLabel> RewardText;
    engine::Ref<engine::UiLabel> SpinButtonText;
    engine::Ref<engine::SceneObject> SpinButton;
    engine::Ref<engine::SceneObject> AdvSpinButton;
    engine::Ref<engine::SceneObject> RewardPanel;

    // The segment under the pointer once the wheel has turned i_Degrees from rest (at least one
    // turn, less than ten): segment k covers the final angles 45k - 22 to 45k + 22.
    static int SegmentFor(int i_Degrees) { return ((i_Degrees + 22) / 45) % k_Segments; }

    void Spin();
    void ClaimReward();
    void Initialize();
    void ShowReward();

    // True from a spin's start until its prize is shown.
    bool IsSpinning() const { return m_Spinning; }

protected:
    void OnEnable() override { Initialize(); }

private:
    void SpinNow();

    bool m_Spinning = false;
};
