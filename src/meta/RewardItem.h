#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/Item.h"
#include "game/MoneyConverter.h"

// The reward pop-up the chest screen and the tournament rewards share: shows the item or the
// money a chest gave, and grants it when the player claims it. The pop-up is this component's
// own object.
class RewardItem : public engine::Component {
public:
    engine::Ref<engine::UiImage> ItemImage;
    engine::Ref<engine::UiImage> ItemShadowImage;
    engine::Ref<engine::UiLabel> ItemName;
    engine::Ref<engine::UiLabel> ItemRarety;
    engine::Ref<engine::SceneObject> ClaimButton;

    // A weapon or an outfit: the claim records it under its own ownership key and selects it.
    void SetItem(const Gun& i_RewardItem);
    void SetItem(const Skin& i_RewardItem);
    void SetItemGold(MoneyConverter i_SalvageReward);
    void ClaimItem();

    bool IsGold() const { return m_IsGold; }
    bool IsWeapon() const { return m_IsWeapon; }
    const Item& RewardedItem() const { return m_RewardItem; }
    const MoneyConverter& RewardMoney() const { return m_RewardMoney; }

private:
    void ShowItem(const Item& i_Item, bool i_IsWeapon);

    bool m_IsGold = false;
    Item m_RewardItem;
    MoneyConverter m_RewardMoney;
    bool m_IsWeapon = false;
};
