/*
 * Runs the two-chest reward panel. OnEnable starts a fresh round; each open method then spends its
 * chest and either draws at once or, if the other chest is already spent, leaves the draw to a
 * rewarded video. UpdateButtons works out the controls from the two opened flags alone. With a
 * video the draw may come after the controls have changed, so it must not depend on them. A won
 * gun is stored as owned here, while a money prize is only handed to the pop-up.
 */
#include "meta/TournamentReward.h"

#include "ads/AdsManager.h"
#include "engine/core/World.h"
#include "frame/ManagersBase.h"
#include "meta/RewardDraw.h"
#include "meta/RewardItem.h"
#include "ui/UiManager.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (engine::SceneObject* object = i_Object.Get()) object->SetActive(i_Active);
}

::RewardItem* ShownPopUp() {
    UiManager* ui = UiManager::Instance.Get();
    ::RewardItem* popUp = ui ? ui->RewardItem.Get() : nullptr;
    if (popUp) popUp->Object().SetActive(true);
    return popUp;
}

// Asks for the panel's rewarded video; the draw runs only when it was watched.
void WithVideo(TournamentReward& i_Panel, void (TournamentReward::*i_Draw)()) {
    AdsManager* ads = Managers::Instance()->Ads.Get();
    if (!ads) return;
    // The video may outlast the panel, so the callback holds a Ref and drops the draw when the
    // panel is gone.
    engine::Ref<TournamentReward> panel(&i_Panel);
    ads->ShowRewardVideo(
        [panel, i_Draw](const std::string&) {
            if (TournamentReward* live = panel.Get()) (live->*i_Draw)();
        },
        TournamentReward::k_PlacementTournament);
}

} // namespace

void TournamentReward::OnEnable() {
    // Clearing both flags makes the first chest free again at each showing.
    m_CosmeticChestOpened = false;
    m_GoldChestOpened = false;
    SetActive(WinTitle, false);
    SetActive(CosmeticChestPanel, true);
    SetActive(GoldChestPanel, true);
    SetActive(OpenButtonCosmetic, true);
    SetActive(OpenButtonGold, true);
    SetActive(PickRewardText, true);
    SetActive(WatchButtonCosmetic, false);
    SetActive(WatchButtonGold, false);
}

void TournamentReward::OpenCosmeticChest() {
    if (m_CosmeticChestOpened) return;
    // The other chest's flag decides the cost: with gold opened first, gold is free and this one
    // asks for the video.
    if (m_GoldChestOpened) WithVideo(*this, &TournamentReward::RandomItem);
    else RandomItem();
    // Used up right away: a failed video still spends the chest.
    m_CosmeticChestOpened = true;
    SetActive(CosmeticChestPanel, false);
    UpdateButtons();
}

void TournamentReward::OpenGoldChest() {
    if (m_GoldChestOpened) return;
    if (m_CosmeticChestOpened) WithVideo(*this, &TournamentReward::RandomGold);
    else RandomGold();
    m_GoldChestOpened = true;
    SetActive(GoldChestPanel, false);
    UpdateButtons();
}

void TournamentReward::RandomItem() {
    const std::vector<Gun> candidates = RewardDraw::SpecialGunCandidates();
    // Receives the whole set the draw is made from, not just the gun that is won.
    ItemsAwarded.assign(candidates.begin(), candidates.end());
    if (!candidates.empty()) {
        const Gun& gun = RewardDraw::Pick(candidates);
        m_RewardItem = gun;
        m_IsGold = false;
        // WeaponStore builds its ownership key with the same GunKey, so the won gun shows as owned
        // at its entry's next refresh. It is stored before the pop-up is looked up and so is kept
        // even without one.
        GetWorld().Store().SetInt(RewardDraw::GunKey(gun.Index), 1);
        if (::RewardItem* popUp = ShownPopUp()) popUp->SetItem(gun);
        return;
    }
    // No special gun is left to win, so the cosmetic chest pays money.
    m_GoldReward = RewardDraw::RandomMoney();
    m_IsGold = true;
    if (::RewardItem* popUp = ShownPopUp()) popUp->SetItemGold(m_GoldReward);
}

void TournamentReward::RandomGold() {
    m_GoldReward = RewardDraw::RandomMoney();
    m_IsGold = true;
    if (::RewardItem* popUp = ShownPopUp()) popUp->SetItemGold(m_GoldReward);
}

void TournamentReward::UpdateButtons() {
    const bool cosmetic = m_CosmeticChestOpened;
    const bool gold = m_GoldChestOpened;
    // The free buttons need both chests closed. After gold alone is opened, both of them go and
    // only the cosmetic watch button appears; after both are opened, no button is left.
    SetActive(OpenButtonCosmetic, !cosmetic && !gold);
    SetActive(OpenButtonGold, !cosmetic && !gold);
    SetActive(WatchButtonGold, cosmetic && !gold);
    SetActive(WatchButtonCosmetic, !cosmetic && gold);
    if (cosmetic && gold) {
        SetActive(WinTitle, true);
        SetActive(PickRewardText, false);
    }
}
