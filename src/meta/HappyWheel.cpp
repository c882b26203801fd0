/*
 * Turns a stock of spins into money prizes. Initialize prices the segments from the player's
 * balance and shows either the spin button or the advert button. Spin goes straight to SpinNow
 * when a spin is in stock, and otherwise shows a rewarded video that adds one and calls Spin
 * again. SpinNow fixes the angle and RewardIndex before the wheel moves, ShowReward displays that
 * prize when the turn ends, and ClaimReward pays it and calls Initialize for the next round.
 */
#include "meta/HappyWheel.h"

#include "ads/AdsManager.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/RewardTimer.h"
#include "ui/UiManager.h"

namespace {

const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

void PopIn(engine::SceneObject& io_Control) {
    io_Control.SetLocalScale(engine::Vec3::Zero());
    engine::World::Current().Tweens().Scale(io_Control, 1.0f, 0.5f).SetEase(engine::Ease::OutQuad);
}

} // namespace

void HappyWheel::Initialize() {
    if (engine::SceneObject* wheel = Wheel.Get()) wheel->SetLocalEulerAngles(engine::Vec3::Zero());
    const std::vector<int32_t>& shares = Config().GamePlay.HappyWheelRewards;
    const GameManager* game = GameManager::Instance();
    const MoneyConverter balance = game ? game->PlayerMoney : MoneyConverter();
    // Each label gets a prize slot that starts at zero, so a label beyond the configured shares is
    // worth nothing. Shares are percentages: 25 becomes a factor of 0.25, or 500 from a balance of
    // 2000.
    MoneyRewards.assign(RewardAmounts.size(), MoneyConverter());
    for (std::size_t i = 0; i < RewardAmounts.size() && i < shares.size(); ++i) {
        MoneyRewards[i] = MoneyConverter::GetPurcentage(balance, static_cast<float>(shares[i]) / 100.0f);
        if (engine::UiLabel* label = RewardAmounts[i].Get()) label->SetText("$" + MoneyRewards[i].GetString());
    }
    const bool stocked = StorageManager::Instance()->HappyWheelSpins() > 0;
    engine::SceneObject* spin = SpinButton.Get();
    engine::SceneObject* advert = AdvSpinButton.Get();
    if (spin) spin->SetActive(stocked);
    if (advert) advert->SetActive(!stocked);
    if (engine::SceneObject* shown = stocked ? spin : advert) PopIn(*shown);
}

void HappyWheel::Spin() {
    if (m_Spinning) return; // the controls are hidden while the wheel turns
    if (StorageManager::Instance()->HappyWheelSpins() <= 0) {
        AdsManager* ads = Managers::Instance()->Ads.Get();
        if (!ads) return;
        engine::Ref<HappyWheel> self(this);
        ads->ShowRewardVideo(
            [self](const std::string&) {
                HappyWheel* live = self.Get();
                // Checked again here because a turn may have started while the video was showing.
                if (!live || live->m_Spinning) return;
                StorageManager* storage = StorageManager::Instance();
                // The added spin lets the repeated Spin call pass the stock check; SpinNow then
                // takes it off again.
                storage->SetHappyWheelSpins(storage->HappyWheelSpins() + 1);
                live->Spin();
            },
            k_PlacementHappyWheel);
        return;
    }
    SpinNow();
}

void HappyWheel::SpinNow() {
    if (engine::SceneObject* spin = SpinButton.Get()) spin->SetActive(false);
    if (engine::SceneObject* advert = AdvSpinButton.Get()) advert->SetActive(false);
    engine::SceneObject* wheel = Wheel.Get();
    // SegmentFor counts from rest, and the turn below is added to the current rotation, so the
    // wheel has to start at zero.
    if (wheel) wheel->SetLocalEulerAngles(engine::Vec3::Zero());
    const int angle = engine::Random::Range(360, 3600);
    m_Rotation = angle;
    // For 400 degrees this is (400 + 22) / 45 = 9, and 9 % 8 = 1; the wheel stops at 40, inside
    // segment 1's range of 23 to 67.
    RewardIndex = SegmentFor(angle);
    m_Spinning = true;
    engine::Ref<HappyWheel> self(this);
    if (wheel) {
        GetWorld()
            .Tweens()
            .LocalRotate(*wheel, {0.0f, 0.0f, static_cast<float>(angle)}, Durration, engine::RotateMode::AddLocal)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([self] {
                if (HappyWheel* live = self.Get()) live->ShowReward();
            });
    } else {
        ShowReward();
    }
    StorageManager* storage = StorageManager::Instance();
    // The spin is paid for as the turn starts, not when the prize is claimed, so leaving halfway
    // does not give it back.
    storage->SetTimeLastSpin(RewardTimer::NowText());
    storage->SetHappyWheelSpins(storage->HappyWheelSpins() - 1);
}

void HappyWheel::ShowReward() {
    m_Spinning = false;
    if (engine::SceneObject* panel = RewardPanel.Get()) {
        panel->SetActive(true);
        panel->SetLocalScale(engine::Vec3::One() * 0.5f);
        GetWorld().Tweens().Scale(*panel, 1.0f, 0.5f).SetEase(engine::Ease::OutQuad);
    }
    if (engine::UiLabel* text = RewardText.Get()) {
        const bool hasPrize = RewardIndex >= 0 && static_cast<std::size_t>(RewardIndex) < MoneyRewards.size();
        text->SetText("$" + (hasPrize ? MoneyRewards[static_cast<std::size_t>(RewardIndex)] : MoneyConverter()).GetString());
    }
}

void HappyWheel::ClaimReward() {
    if (engine::SceneObject* panel = RewardPanel.Get()) panel->SetActive(false);
    if (RewardIndex >= 0 && static_cast<std::size_t>(RewardIndex) < MoneyRewards.size()) {
        const MoneyConverter prize = MoneyRewards[static_cast<std::size_t>(RewardIndex)];
        if (GameManager* game = GameManager::Instance()) game->AddMoney(prize);
        const engine::SceneObject* cursor = Cursor.Get();
        if (UiManager* ui = UiManager::Instance.Get())
            ui->ClaimMoneyAmount(prize, &Object(), cursor ? cursor->Position() : Object().Position());
    }
    // Runs after the payment so the new prizes are priced from the balance as it then stands; it
    // also brings back a button, since SpinNow hid both.
    Initialize();
}
