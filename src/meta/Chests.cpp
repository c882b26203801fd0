/*
 * Runs the chest screen from the chest states kept in StorageManager. While the component is
 * enabled, Initialize runs once a second and turns those states into visible buttons, timers and
 * the video counter. Opening a chest first writes its timestamp and clears its state, then
 * RandomItem draws and stores the reward before the animation starts. Step A moves the box, B
 * shakes it, C opens it and reveals the pop-up, and ResetUI puts the closed pictures back.
 * m_IsDailyChest selects the chest the steps work on, so it has to be set before RandomItem.
 */
#include "meta/Chests.h"

#include "ads/AdsManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/RewardDraw.h"
#include "meta/RewardItem.h"
#include "meta/RewardTimer.h"
#include "ui/UiManager.h"

namespace {

// Falls back to a default-built config when no instance is registered, so callers need no null
// check.
const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (engine::SceneObject* object = i_Object.Get()) object->SetActive(i_Active);
}

// Switches the whole object that carries the component, not just the component.
template <class T>
void SetActive(const engine::Ref<T>& i_Component, bool i_Active) {
    if (T* component = i_Component.Get()) component->Object().SetActive(i_Active);
}

void ShowSprite(const engine::Ref<engine::UiImage>& i_Image, const std::string& i_Sprite) {
    if (engine::UiImage* image = i_Image.Get()) image->SetSprite(i_Sprite);
}

::RewardItem* PopUp() {
    UiManager* ui = UiManager::Instance.Get();
    return ui ? ui->RewardItem.Get() : nullptr;
}

} // namespace

// Registers Initialize under the name that CallRepeating and CancelCall use, so the three strings
// have to match.
void Chests::OnCreate() { RegisterCall("Initialize", [this] { Initialize(); }); }

void Chests::OnEnable() {
    // Called directly so the controls are right at once; the repeating call starts a second later.
    Initialize();
    CallRepeating("Initialize", 1.0f, 1.0f);
    ResetUI();
}

void Chests::OnDisable() { CancelCall("Initialize"); }

void Chests::ResetUI() {
    ShowSprite(AdvChestImage, AdvChestClosedSprite);
    ShowSprite(DailyChestImage, DailyChestClosedSprite);
    SetActive(AdvChest, false);
    SetActive(DailyChest, false);
    SetActive(BackButton, true);
    if (engine::SceneObject* rays = RewardPanelRays.Get()) GetWorld().Tweens().Kill(*rays);
    // Step C leaves the opened box at a tenth of its size; without this the next opening would
    // start that small.
    for (const engine::Ref<engine::UiRect>* chest : {&AdvChest, &DailyChest})
        if (engine::UiRect* rect = chest->Get()) rect->Object().SetLocalScale(engine::Vec3::One());
}

void Chests::Initialize() {
    const StorageManager* storage = StorageManager::Instance();
    const bool daily = storage->AvailableChest() > 0;
    SetActive(DailyChestOpenButton, daily);
    SetActive(DailyChestAvailabeNow, daily);
    SetActive(DailyChestTimer, !daily);

    // State 0 waits for the timer, 1 offers a video and 2 lets the chest be opened. Each of these
    // cases sets all four controls, so nothing lingers from the previous state.
    switch (storage->AvailableAdChest()) {
    case 0:
        SetActive(AdChestWatchTimer, true);
        SetActive(AdChestWatchButton, false);
        SetActive(AdChestOpenButton, false);
        SetActive(AdChestAvailabeNow, false);
        break;
    case 1:
        SetActive(AdChestWatchTimer, false);
        SetActive(AdChestWatchButton, true);
        SetActive(AdChestOpenButton, false);
        SetActive(AdChestAvailabeNow, false);
        break;
    case 2:
        SetActive(AdChestWatchTimer, false);
        SetActive(AdChestWatchButton, false);
        SetActive(AdChestOpenButton, true);
        SetActive(AdChestAvailabeNow, true);
        break;
    default:
        return; // an unknown state leaves the ad chest's controls and the counter as they were
    }
    SetActive(WatchedAdsCounter, true);
    RefreshCounter();
}

void Chests::RefreshCounter() {
    const int watched = StorageManager::Instance()->WatchedAds();
    const int required = Config().GamePlay.RequiredWatchedVids;
    // The fill is a fraction, hence the casts: 1 of 4 videos gives 0.25, where integer division
    // would give 0.
    if (engine::UiImage* bar = WatchedAdsFillBar.Get())
        GetWorld().Tweens().Fill(*bar, static_cast<float>(watched) / static_cast<float>(required), 0.25f);
    if (engine::UiLabel* text = WatchedAdsText.Get()) text->SetText(std::to_string(watched) + "/" + std::to_string(required));
}

void Chests::WatchAd() {
    if (AdsManager* ads = Managers::Instance()->Ads.Get()) {
        // The screen may be gone by the time the video ends, so the callback holds a Ref and
        // stores nothing if it reads empty.
        engine::Ref<Chests> self(this);
        ads->ShowRewardVideo(
            [self](const std::string&) {
                if (!self) return;
                StorageManager* storage = StorageManager::Instance();
                storage->SetWatchedAds(storage->WatchedAds() + 1);
                storage->SetTimeLastAdChest(RewardTimer::NowText());
                // With 3 videos required, the second one stores 0 and sends the player back to the
                // timer, while the third stores 2 and unlocks the chest.
                storage->SetAvailableAdChest(storage->WatchedAds() >= Config().GamePlay.RequiredWatchedVids ? 2 : 0);
            },
            k_PlacementAdChest);
    }
    RefreshCounter();
}

void Chests::OpenAdChest() {
    StorageManager* storage = StorageManager::Instance();
    // Time, state and count are reset together, before the draw, so the next round of videos
    // starts from zero.
    storage->SetTimeLastAdChest(RewardTimer::NowText());
    storage->SetAvailableAdChest(0);
    storage->SetWatchedAds(0);
    m_IsDailyChest = false;
    RandomItem();
    SetActive(BackButton, false);
}

void Chests::OpenDailyChest() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetTimeLastDaiyChest(RewardTimer::NowText());
    storage->SetAvailableChest(0);
    m_IsDailyChest = true;
    RandomItem();
}

void Chests::RandomItem() {
    ItemsAwarded.clear();
    engine::KeyValueStore& store = GetWorld().Store();
    ::RewardItem* popUp = PopUp();
    const std::vector<Gun> guns = RewardDraw::GunCandidates();
    std::vector<Skin> skins;
    // Outfits are looked up only when no gun is left to give: with one gun and five outfits the
    // gun is certain, and money comes only when both lists are empty.
    if (guns.empty()) skins = RewardDraw::OutfitCandidates();
    // Holds every candidate of this draw, not just the one picked.
    ItemsAwarded.assign(guns.begin(), guns.end());
    ItemsAwarded.insert(ItemsAwarded.end(), skins.begin(), skins.end());
    m_IsAlreadyOwned = ItemsAwarded.empty();
    if (!guns.empty()) {
        const Gun& gun = RewardDraw::Pick(guns);
        m_RewardItem = gun;
        // Owned at once, even before the pop-up is claimed.
        store.SetInt(RewardDraw::GunKey(gun.Index), 1);
        if (popUp) popUp->SetItem(gun);
    } else if (!skins.empty()) {
        const Skin& skin = RewardDraw::Pick(skins);
        m_RewardItem = skin;
        store.SetInt(RewardDraw::OutfitKey(skin.Index), 1);
        if (popUp) popUp->SetItem(skin);
    } else {
        m_SalvageReward = RewardDraw::RandomMoney();
        if (popUp) {
            popUp->Object().SetActive(true);
            popUp->SetItemGold(m_SalvageReward);
        }
    }
    BoxAnimationStepA();
}

engine::UiRect* Chests::OpeningChest() const { return (m_IsDailyChest ? DailyChest : AdvChest).Get(); }

engine::UiImage* Chests::OpeningImage() const { return (m_IsDailyChest ? DailyChestImage : AdvChestImage).Get(); }

void Chests::BoxAnimationStepA() {
    engine::UiRect* chest = OpeningChest();
    const engine::UiRect* start = (m_IsDailyChest ? DailyChestStartPos : AdvChestStartPos).Get();
    const engine::UiRect* end = (m_IsDailyChest ? DailyChestEndPos : AdvChestEndPos).Get();
    // Without the box or one of its end points there is nothing to move, so the opening skips
    // travel and shake and goes straight to the reveal.
    if (!chest || !start || !end) {
        BoxAnimationStepC();
        return;
    }
    chest->Object().SetActive(true);
    // The previous opening left the anchors at the end position, so they are put back before the
    // move.
    chest->SetAnchorMin(start->AnchorMin());
    chest->SetAnchorMax(start->AnchorMax());
    engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.AnchorMin(*chest, end->AnchorMin(), BoxScaleDuration).SetEase(engine::Ease::OutQuad);
    engine::Ref<Chests> self(this);
    // Both anchor tweens last equally long, so one completion handler is enough to start step B.
    // With the default durations the opening takes 1 + 3 + 1 seconds.
    tweens.AnchorMax(*chest, end->AnchorMax(), BoxScaleDuration).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (Chests* live = self.Get()) live->BoxAnimationStepB();
    });
}

void Chests::BoxAnimationStepB() {
    engine::UiRect* chest = OpeningChest();
    if (!chest) return;
    engine::Ref<Chests> self(this);
    GetWorld()
        .Tweens()
        .ShakeRotation(chest->Object(), BoxShakeDuration, {0.0f, 0.0f, 45.0f}, 10, 10.0f, true)
        .OnComplete([self] {
            if (Chests* live = self.Get()) live->BoxAnimationStepC();
        });
}

void Chests::BoxAnimationStepC() {
    if (engine::UiImage* image = OpeningImage())
        image->SetSprite(m_IsDailyChest ? DailyChestOpenSprite : AdvChestOpenSprite);
    // RandomItem has already filled the pop-up, so it can be shown as it is.
    if (::RewardItem* popUp = PopUp()) popUp->Object().SetActive(true);
    engine::UiRect* chest = OpeningChest();
    // ResetUI normally waits for the shrink to end; with no box there is no tween to call it.
    if (!chest) {
        ResetUI();
        return;
    }
    engine::Ref<Chests> self(this);
    GetWorld().Tweens().Scale(chest->Object(), 0.1f, BoxScaleDuration).OnComplete([self] {
        if (Chests* live = self.Get()) live->ResetUI();
    });
}
