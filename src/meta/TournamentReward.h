#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/Item.h"
#include "game/MoneyConverter.h"

// The tournament reward panel: a cosmetic chest (a special gun, money once every special gun is
// won) and a gold chest (money). The first chest opened is free, the second costs a rewarded
// video; each can be opened once per showing. The prize shows in the shared reward pop-up.
class TournamentReward : public engine::Component {
public:
    static constexpr const char* k_PlacementTournament = "ADChestTournament";

    engine::Ref<engine::SceneObject> WinTitle;
    engine::Ref<engine::SceneObject> CosmeticChestPanel;
    engine::Ref<engine::SceneObject> GoldChestPanel;
    engine::Ref<engine::SceneObject> OpenButtonCosmetic;
    engine::Ref<engine::SceneObject> WatchButtonCosmetic;
    engine::Ref<engine::SceneObject> OpenButtonGold;
    engine::Ref<engine::SceneObject> WatchButtonGold;
    engine::Ref<engine::SceneObject> PickRewardText;
    std::vector<Item> ItemsAwarded;

    void OpenCosmeticChest();
    void OpenGoldChest();
    void RandomItem();
    void RandomGold();
    void UpdateButtons();

    bool CosmeticChestOpened() const { return m_CosmeticChestOpened; }
    bool GoldChestOpened() const { return m_GoldChestOpened; }

protected:
    void OnEnable() override;

private:
    bool m_CosmeticChestOpened = false;
    bool m_GoldChestOpened = false;
    bool m_IsGold = false; // kept with the panel; the pop-up knows what it shows
    Item m_RewardItem;
    MoneyConverter m_GoldReward;
};
