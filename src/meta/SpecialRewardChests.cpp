/*
 * Runs a screen of two reward chests: the first one opened is free, the other needs a rewarded
 * video, and each opens once until the component is enabled again. Opening sets the chest flags,
 * RandomItem draws and displays the reward, and steps A to D follow through tween callbacks: move,
 * shake, open, reveal the claim button. ClaimReward shrinks the panel and returns to ResetUI,
 * which sets the buttons from the opened flags. A gun is granted at the draw, money at the claim.
 * m_IsCosmeticChest tells the later steps which chest is under way.
 */
#include "meta/SpecialRewardChests.h"

#include <tuple>

#include "ads/AdsManager.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/RewardDraw.h"
#include "ui/UiManager.h"

namespace {

// Without a config instance a default-constructed one is used, so colours and sprites can be read
// without a null test.
const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (engine::SceneObject* object = i_Object.Get()) object->SetActive(i_Active);
}

template <class T>
void SetActive(const engine::Ref<T>& i_Component, bool i_Active) {
    if (T* component = i_Component.Get()) component->Object().SetActive(i_Active);
}

void Write(const engine::Ref<engine::UiLabel>& i_Label, std::string i_Text) {
    if (engine::UiLabel* label = i_Label.Get()) label->SetText(std::move(i_Text));
}

engine::Color RaretyColor(Rarety i_Rarety) {
    const HUDVariablesEditor& hud = Config().HUD;
    switch (i_Rarety) {
    case Rarety::Epic: return hud.EpicColor;
    case Rarety::Legendary: return hud.LegendaryColor;
    // Rare leaves the switch and shares the fallback below, so a value outside the enum gets the
    // rare colour too.
    case Rarety::Rare: break;
    }
    return hud.RareColor;
}

const char* RaretyCaption(Rarety i_Rarety) {
    switch (i_Rarety) {
    case Rarety::Epic: return "EPIC";
    case Rarety::Legendary: return "LEGENDARY";
    case Rarety::Rare: break;
    }
    return "RARE";
}

} // namespace

void SpecialRewardChests::OnEnable() {
    // Both flags are cleared before ResetUI, which picks the button texts and the back button from
    // them; in the other order the last visit's state would show.
    m_IsCosmeticChestOpened = false;
    m_IsGoldChestOpened = false;
    if (engine::UiImage* background = BackgroundImage.Get()) GetWorld().Tweens().Fade(*background, 0.1f, 1.0f);
    ResetUI();
}

void SpecialRewardChests::ResetUI() {
    SetActive(RewardItemPanel, false);
    SetActive(ClaimButton, false);
    // Pointers to the members are bundled so that one body resets both chests. The scale has to
    // return to one because step C shrinks the opened chest to 0.1.
    for (const auto& [chest, image, closed] :
         {std::tuple{&CosmeticChest, &CosmeticChestImage, &CosmeticChestClosedSprite},
          std::tuple{&GoldChest, &GoldChestImage, &GoldChestClosedSprite}}) {
        if (engine::UiRect* rect = chest->Get()) {
            rect->Object().SetLocalScale(engine::Vec3::One());
            rect->Object().SetActive(false);
        }
        if (engine::UiImage* picture = image->Get()) picture->SetSprite(*closed);
    }
    const bool cosmetic = m_IsCosmeticChestOpened;
    const bool gold = m_IsGoldChestOpened;
    SetActive(OpenCosmeticChestButton, !cosmetic);
    SetActive(OpenGoldChestButton, !gold);
    // Neither opened: both read OPEN. One opened: the other asks for an ad. Both opened: no text
    // is written, since both buttons were just hidden.
    if (!cosmetic && !gold) {
        Write(OpenCosmeticChestButtonText, "OPEN");
        Write(OpenGoldChestButtonText, "OPEN");
    } else if (cosmetic && !gold) {
        Write(OpenGoldChestButtonText, "Watch AD");
    } else if (!cosmetic && gold) {
        Write(OpenCosmeticChestButtonText, "Watch AD");
    }
    // The way back is offered only after at least one chest has been opened.
    SetActive(BackButton, cosmetic || gold);
}

void SpecialRewardChests::ButtonOpenGoldChest() {
    if (m_IsGoldChestOpened) return;
    // Whichever chest is opened first is free; this one needs the video only when the cosmetic
    // chest went before it.
    if (!m_IsCosmeticChestOpened) {
        openGoldChest();
        return;
    }
    AdsManager* ads = Managers::Instance()->Ads.Get();
    if (!ads) return;
    // The video can end after this component is gone, so the callback holds a Ref and resolves it
    // then instead of capturing this.
    engine::Ref<SpecialRewardChests> self(this);
    ads->ShowRewardVideo(
        [self](const std::string&) {
            // The flag is tested again because the chest may have been opened between the request
            // and the callback; a second callback then draws nothing.
            if (SpecialRewardChests* live = self.Get(); live && !live->m_IsGoldChestOpened) live->openGoldChest();
        },
        k_PlacementTournament);
}

void SpecialRewardChests::ButtonOpenCosmeticChest() {
    if (m_IsCosmeticChestOpened) return;
    if (!m_IsGoldChestOpened) {
        openCosmeticChest();
        return;
    }
    AdsManager* ads = Managers::Instance()->Ads.Get();
    // Without an ads manager the second chest stays closed and the screen is left as it is.
    if (!ads) return;
    engine::Ref<SpecialRewardChests> self(this);
    ads->ShowRewardVideo(
        [self](const std::string&) {
            if (SpecialRewardChests* live = self.Get(); live && !live->m_IsCosmeticChestOpened)
                live->openCosmeticChest();
        },
        k_PlacementTournament);
}

void SpecialRewardChests::openGoldChest() {
    // Set before the draw and the animation, so a repeated press or a late video callback finds
    // the chest already taken.
    m_IsGoldChestOpened = true;
    m_IsCosmeticChest = false;
    // Both buttons stay hidden while the reward is shown; ResetUI brings back the one whose chest
    // is still closed.
    SetActive(OpenCosmeticChestButton, false);
    SetActive(OpenGoldChestButton, false);
    Write(OpenCosmeticChestButtonText, "Watch AD");
    RandomItem();
}

void SpecialRewardChests::openCosmeticChest() {
    m_IsCosmeticChestOpened = true;
    m_IsCosmeticChest = true;
    SetActive(OpenCosmeticChestButton, false);
    SetActive(OpenGoldChestButton, false);
    Write(OpenGoldChestButtonText, "Watch AD");
    RandomItem();
}

void SpecialRewardChests::Colour(engine::Color i_Color) {
    if (engine::UiImage* badge = RaretyImageBg.Get()) badge->SetColor(i_Color);
    if (engine::UiImage* claim = ClaimButton.Get()) claim->SetColor(i_Color);
    if (engine::UiLabel* text = RaretyText.Get()) text->SetColor(i_Color);
}

void SpecialRewardChests::RandomItem() {
    std::vector<Gun> candidates;
    // The gold chest leaves the list empty and so falls into the money branch below, as does the
    // cosmetic chest once no special gun is left to win.
    if (m_IsCosmeticChest) candidates = RewardDraw::SpecialGunCandidates();
    // Holds the candidates of this draw, not just the gun drawn, and ends up empty when money is
    // given.
    ItemsAwarded.assign(candidates.begin(), candidates.end());
    if (!candidates.empty()) {
        const Gun& gun = RewardDraw::Pick(candidates);
        // Copied, because gun refers into the local list and is gone when this method returns.
        m_RewardItem = gun;
        m_IsGold = false;
        // Owned and selected at once; the player's model follows on its next refresh.
        GetWorld().Store().SetInt(RewardDraw::GunKey(gun.Index), 1);
        StorageManager::Instance()->SetSelectedGun(gun.Index);
        Colour(RaretyColor(gun.Rarety));
        Write(RaretyText, RaretyCaption(gun.Rarety));
        Write(ItemNameText, gun.Name);
        if (engine::UiImage* image = RewardImage.Get()) image->SetSprite(gun.Image);
    } else {
        // The amount is only remembered and shown here; ClaimReward pays it out.
        m_SalvageReward = RewardDraw::RandomMoney();
        m_IsGold = true;
        Colour(Config().HUD.LegendaryColor);
        Write(RaretyText, "GOLD");
        Write(ItemNameText, m_SalvageReward.GetString());
        if (engine::UiImage* image = RewardImage.Get()) image->SetSprite(Config().HUD.GoldBarSprite);
    }
    BoxAnimationStepA();
}

void SpecialRewardChests::BoxAnimationStepA() {
    engine::UiRect* chest = OpeningChest();
    const engine::UiRect* start = (m_IsCosmeticChest ? CosmeticChestStartPos : GoldChestStartPos).Get();
    const engine::UiRect* end = (m_IsCosmeticChest ? CosmeticChestEndPos : GoldChestEndPos).Get();
    // With a rect missing, the move and the shake are skipped and the reveal runs directly, so the
    // claim button can still be reached.
    if (!chest || !start || !end) {
        BoxAnimationStepC();
        return;
    }
    chest->Object().SetActive(true);
    // The chest is put on the start anchors first, as the tweens below move it from where it
    // stands to the end anchors.
    chest->SetAnchorMin(start->AnchorMin());
    chest->SetAnchorMax(start->AnchorMax());
    engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.AnchorMin(*chest, end->AnchorMin(), BoxScaleDuration).SetEase(engine::Ease::OutQuad);
    engine::Ref<SpecialRewardChests> self(this);
    // Both anchor tweens take the same time, and only this one carries the callback, so step B is
    // entered once.
    tweens.AnchorMax(*chest, end->AnchorMax(), BoxScaleDuration).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (SpecialRewardChests* live = self.Get()) live->BoxAnimationStepB();
    });
}

void SpecialRewardChests::BoxAnimationStepB() {
    engine::UiRect* chest = OpeningChest();
    if (!chest) return;
    engine::Ref<SpecialRewardChests> self(this);
    GetWorld()
        .Tweens()
        .ShakeRotation(chest->Object(), BoxShakeDuration, {0.0f, 0.0f, 45.0f}, 10, 10.0f, true)
        .OnComplete([self] {
            if (SpecialRewardChests* live = self.Get()) live->BoxAnimationStepC();
        });
}

void SpecialRewardChests::BoxAnimationStepC() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (engine::UiImage* image = (m_IsCosmeticChest ? CosmeticChestImage : GoldChestImage).Get())
        image->SetSprite(m_IsCosmeticChest ? CosmeticChestOpenSprite : GoldChestOpenSprite);
    if (engine::UiRect* chest = OpeningChest()) tweens.Scale(chest->Object(), 0.1f, BoxScaleDuration);
    // The name waits at half size while the panel grows from a fifth; step D then brings the name
    // to full size.
    if (engine::UiLabel* name = ItemNameText.Get()) name->Object().SetLocalScale(engine::Vec3::One() * 0.5f);
    engine::UiRect* panel = RewardItemPanel.Get();
    if (!panel) {
        BoxAnimationStepD();
        return;
    }
    panel->Object().SetActive(true);
    panel->Object().SetLocalScale(engine::Vec3::One() * 0.2f);
    engine::Ref<SpecialRewardChests> self(this);
    tweens.Scale(panel->Object(), 1.0f, BoxScaleDuration).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (SpecialRewardChests* live = self.Get()) live->BoxAnimationStepD();
    });
}

void SpecialRewardChests::BoxAnimationStepD() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (engine::UiLabel* name = ItemNameText.Get())
        tweens.Scale(name->Object(), 1.0f, BoxScaleDuration).SetEase(engine::Ease::OutQuad);
    // Each loop adds another full turn in 6 seconds. The linear ease keeps the speed even, so no
    // pause shows where one turn meets the next.
    if (engine::SceneObject* rays = RewardPanelRays.Get())
        tweens.LocalRotate(*rays, {0.0f, 0.0f, 360.0f}, 6.0f, engine::RotateMode::AddLocal)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopKind::Incremental);
    // Shown last, so the reward cannot be claimed by this button before the reveal is through.
    SetActive(ClaimButton, true);
}

void SpecialRewardChests::ClaimReward() {
    engine::Ref<SpecialRewardChests> self(this);
    // The screen is reset only when the half-second shrink has ended, while the money below is
    // paid at once and does not wait for it.
    if (engine::UiRect* panel = RewardItemPanel.Get()) {
        GetWorld().Tweens().Scale(panel->Object(), 0.0f, 0.5f).SetEase(engine::Ease::OutQuad).OnComplete([self] {
            if (SpecialRewardChests* live = self.Get()) live->ResetUI();
        });
    } else {
        ResetUI();
    }
    // A gun needs nothing here, since RandomItem has already stored it as owned and selected.
    if (m_IsGold) {
        if (GameManager* game = GameManager::Instance()) game->AddMoney(m_SalvageReward);
        const engine::UiImage* claim = ClaimButton.Get();
        if (UiManager* ui = UiManager::Instance.Get())
            ui->ClaimMoneyAmount(m_SalvageReward, nullptr, claim ? claim->Object().Position() : Object().Position());
        m_IsGold = false; // claimed once
    }
    SetActive(ClaimButton, false);
}

// The game manager's calls come first, so the level selection opens on the state they leave
// behind.
void SpecialRewardChests::TournamentLevelComplete() {
    if (GameManager* game = GameManager::Instance()) {
        game->LevelCompleted();
        game->StartSceen();
    }
    if (UiManager* ui = UiManager::Instance.Get()) ui->TournamentLevelSelectUI();
}
