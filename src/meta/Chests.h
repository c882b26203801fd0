#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/Item.h"
#include "game/MoneyConverter.h"

// The chest screen: the daily chest, ready once a day, and the ad chest, earned by watching
// rewarded videos one per interval. Opening either draws a gun, else an outfit, else money, and
// plays the chest's opening before the reward pop-up shows what it gave.
class Chests : public engine::Component {
public:
    static constexpr const char* k_PlacementAdChest = "ADChest";

    engine::Ref<engine::SceneObject> AdChestOpenButton;
    engine::Ref<engine::SceneObject> AdChestAvailabeNow;
    engine::Ref<engine::SceneObject> AdChestWatchButton;
    engine::Ref<engine::SceneObject> AdChestWatchTimer;
    engine::Ref<engine::SceneObject> DailyChestOpenButton;
    engine::Ref<engine::SceneObject> DailyChestAvailabeNow;
    engine::Ref<engine::SceneObject> DailyChestTimer;
    engine::Ref<engine::UiImage> AdvChestImage;
    std::string AdvChestOpenSprite;
    std::string AdvChestClosedSprite;
    engine::Ref<engine::UiRect> AdvChest;
    engine::Ref<engine::UiRect> AdvChestStartPos;
    engine::Ref<engine::UiRect> AdvChestEndPos;
    engine::Ref<engine::UiImage> DailyChestImage;
    std::string DailyChestOpenSprite;
    std::string DailyChestClosedSprite;
    engine::Ref<engine::UiRect> DailyChest;
    engine::Ref<engine::UiRect> DailyChestStartPos;
    engine::Ref<engine::UiRect> DailyChestEndPos;
    engine::Ref<engine::SceneObject> BackButton;
    engine::Ref<engine::SceneObject> RewardPanelRays;
    engine::Ref<engine::SceneObject> WatchedAdsCounter;
    engine::Ref<engine::UiLabel> WatchedAdsText;
    engine::Ref<engine::UiImage> WatchedAdsFillBar;
    std::vector<Item> ItemsAwarded;
    float BoxScaleDuration = 1.0f;
    float BoxShakeDuration = 3.0f;

    void Initialize();
    void ResetUI();
    void WatchAd();
    void OpenAdChest();
    void OpenDailyChest();
    void RandomItem();
    void BoxAnimationStepA();
    void BoxAnimationStepB();
    void BoxAnimationStepC();

    bool IsDailyChest() const { return m_IsDailyChest; }
    bool IsAlreadyOwned() const { return m_IsAlreadyOwned; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The counter of watched videos and its fill bar.
    void RefreshCounter();
    // The chest being opened: its moving box, its picture and its start and end boxes.
    engine::UiRect* OpeningChest() const;
    engine::UiImage* OpeningImage() const;

    bool m_IsDailyChest = false;
    bool m_IsAlreadyOwned = false;
    Item m_RewardItem;
    MoneyConverter m_SalvageReward;
};
