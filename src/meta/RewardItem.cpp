/*
 * Fills the reward pop-up and later grants what it shows. A set method stores the reward and its
 * kind in m_IsGold and m_IsWeapon; ClaimItem branches on those flags, pays the money or records
 * ownership and selection, and hides the pop-up. A set call must come before the claim, since the
 * claim works from the stored fields and not from the labels.
 */
#include "meta/RewardItem.h"

#include <string>

#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/Outfit.h"
#include "meta/RewardDraw.h"
#include "meta/Weapon.h"
#include "ui/UiManager.h"

namespace {

void Show(const engine::Ref<engine::UiImage>& i_Image, const std::string& i_Sprite) {
    if (engine::UiImage* image = i_Image.Get()) image->SetSprite(i_Sprite);
}

void Write(const engine::Ref<engine::UiLabel>& i_Label, std::string i_Text) {
    if (engine::UiLabel* label = i_Label.Get()) label->SetText(std::move(i_Text));
}

} // namespace

void RewardItem::ShowItem(const Item& i_Item, bool i_IsWeapon) {
    m_RewardItem = i_Item;
    m_IsWeapon = i_IsWeapon;
    m_IsGold = false;
    // The enum value doubles as an index into the name table; a value past its end gives an empty
    // caption instead of a read out of bounds.
    const auto rarety = static_cast<std::size_t>(i_Item.Rarety);
    Write(ItemRarety, rarety < k_RaretyNames.size() ? std::string(k_RaretyNames[rarety]) : std::string());
    Write(ItemName, i_Item.Name);
    Show(ItemImage, i_Item.Image);
    Show(ItemShadowImage, i_Item.Image);
}

void RewardItem::SetItem(const Gun& i_RewardItem) { ShowItem(i_RewardItem, true); }

void RewardItem::SetItem(const Skin& i_RewardItem) { ShowItem(i_RewardItem, false); }

void RewardItem::SetItemGold(MoneyConverter i_SalvageReward) {
    m_RewardMoney = i_SalvageReward;
    Write(ItemRarety, "GOLD");
    Write(ItemName, i_SalvageReward.GetString());
    const GameConfig* config = GameConfig::Instance();
    const std::string gold = config ? config->HUD.GoldBarSprite : std::string();
    Show(ItemImage, gold);
    Show(ItemShadowImage, gold);
    // m_RewardItem and m_IsWeapon keep the values of the previous item, so IsGold has to be asked
    // before either of them is used.
    m_IsGold = true;
}

void RewardItem::ClaimItem() {
    GameManager* game = GameManager::Instance();
    if (m_IsGold) {
        if (game) game->AddMoney(m_RewardMoney);
        const engine::SceneObject* claim = ClaimButton.Get();
        if (UiManager* ui = UiManager::Instance.Get())
            ui->ClaimMoneyAmount(m_RewardMoney, nullptr, claim ? claim->Position() : Object().Position());
    } else {
        StorageManager* storage = StorageManager::Instance();
        engine::KeyValueStore& store = GetWorld().Store();
        // In both branches ownership and selection are stored before the model is refreshed,
        // because EnableSelectedOutfit reads the stored selection; refreshed earlier, the outfit
        // shown would be the old one.
        if (m_IsWeapon) {
            store.SetInt(RewardDraw::GunKey(m_RewardItem.Index), 1);
            storage->SetSelectedGun(m_RewardItem.Index);
            if (game && game->PlayerWeapon) game->PlayerWeapon->EnableSelectedGun();
        } else {
            store.SetInt(RewardDraw::OutfitKey(m_RewardItem.Index), 1);
            storage->SetSelectedOutfit(m_RewardItem.Index);
            if (game && game->PlayerOutfit) game->PlayerOutfit->EnableSelectedOutfit();
        }
    }
    Object().SetActive(false);
}
