/*
 * Opens the chest by a delayed call that OnEnable schedules and OnDisable cancels. m_Opened makes
 * a second Open in the same showing do nothing, and the reward is drawn even when there is no
 * pop-up to show it.
 */
#include "meta/MatchRewardChest.h"

#include "meta/RewardDraw.h"
#include "meta/RewardItem.h"
#include "ui/UiManager.h"

void MatchRewardChest::OnCreate() { RegisterCall("Open", [this] { Open(); }); }

void MatchRewardChest::OnEnable() {
    m_Opened = false;
    CallLater("Open", k_RevealSeconds);
}

// Hidden before it opened (the player went on): no reward this time.
void MatchRewardChest::OnDisable() { CancelCall("Open"); }

void MatchRewardChest::Open() {
    if (m_Opened) return;
    m_Opened = true;
    m_Reward = RewardDraw::RandomMoney();
    UiManager* ui = UiManager::Instance.Get();
    if (::RewardItem* popUp = ui ? ui->RewardItem.Get() : nullptr) {
        popUp->Object().SetActive(true);
        popUp->SetItemGold(m_Reward);
    }
}
