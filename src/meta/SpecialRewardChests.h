/*
 * Declares the component behind a two-chest reward screen: scene references to fill in, public
 * handlers, and the flags and reward values they share. OpeningChest picks one chest's rectangle
 * from m_IsCosmeticChest, so code that works on its result need not know which chest it handles.
 * The opened flags are held separately from that choice, one for each chest. Other code reads the
 * outcome through the const accessors and cannot change it there.
 */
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

// The reward chests offered after a won tournament, with their own reward panel: a cosmetic
// chest (a special gun, or money once every special gun is won) and a gold chest (money). The
// first chest is free, the second costs a rewarded video.
class SpecialRewardChests : public engine::Component {
public:
    static constexpr const char* k_PlacementTournament = "ADChestTournament";

    engine::Ref<engine::SceneObject> OpenCosmeticChestButton;
    engine::Ref<engine::SceneObject> OpenGoldChestButton;
    engine::Ref<engine::UiLabel> OpenCosmeticChestButtonText;
    engine::Ref<engine::UiLabel> OpenGoldChestButtonText;
    engine::Ref<engine::UiRect> RewardItemPanel;
    engine::Ref<engine::UiImage> RaretyImageBg;
    engine::Ref<engine::UiImage> RewardImage;
    engine::Ref<engine::UiLabel> RaretyText;
    engine::Ref<engine::UiLabel> ItemNameText;
    engine::Ref<engine::UiImage> ClaimButton;
    engine::Ref<engine::UiImage> GoldChestImage;
    std::string GoldChestOpenSprite;
    std::string GoldChestClosedSprite;
    engine::Ref<engine::UiRect> GoldChest;
    engine::Ref<engine::UiRect> GoldChestStartPos;
    engine::Ref<engine::UiRect> GoldChestEndPos;
    engine::Ref<engine::UiImage> CosmeticChestImage;
    std::string CosmeticChestOpenSprite;
    std::string CosmeticChestClosedSprite;
    engine::Ref<engine::UiRect> CosmeticChest;
    engine::Ref<engine::UiRect> CosmeticChestStartPos;
    engine::Ref<engine::UiRect> CosmeticChestEndPos;
    engine::Ref<engine::SceneObject> BackButton;
    engine::Ref<engine::SceneObject> RewardPanelRays;
    engine::Ref<engine::UiImage> BackgroundImage;
    // Holds Item by value, so a gun put in here keeps only its Item part; anything Gun adds is cut
    // off.
    std::vector<Item> ItemsAwarded;
    float BoxScaleDuration = 1.0f;
    float BoxShakeDuration = 1.0f;

    void ButtonOpenGoldChest();
    void ButtonOpenCosmeticChest();
    void ClaimReward();
    void TournamentLevelComplete();
    void ResetUI();
    void openGoldChest();
    void openCosmeticChest();
    void RandomItem();
    void BoxAnimationStepA();
    void BoxAnimationStepB();
    void BoxAnimationStepC();
    void BoxAnimationStepD();

    bool IsCosmeticChestOpened() const { return m_IsCosmeticChestOpened; }
    bool IsGoldChestOpened() const { return m_IsGoldChestOpened; }
    bool IsGold() const { return m_IsGold; }
    // Returns a reference to the member, not a snapshot: a caller that keeps it sees the next
    // reward once m_RewardItem is assigned again. Copy it to keep the value.
    const Item& RewardedItem() const { return m_RewardItem; }
    const MoneyConverter& SalvageReward() const { return m_SalvageReward; }

protected:
    void OnEnable() override;

private:
    // Follows m_IsCosmeticChest, so that flag has to be set before this is called; with its
    // initial false the result is GoldChest. The pointer comes straight from Get() and is null
    // when the chosen reference is empty, so check it before use.
    engine::UiRect* OpeningChest() const { return (m_IsCosmeticChest ? CosmeticChest : GoldChest).Get(); }
    // Colours the panel's badge, claim control and rarity text alike.
    void Colour(engine::Color i_Color);

    // Selects the chest being handled and says nothing about whether it was opened; the two flags
    // below hold that.
    bool m_IsCosmeticChest = false;
    bool m_IsCosmeticChestOpened = false;
    bool m_IsGoldChestOpened = false;
    bool m_IsGold = false;
    Item m_RewardItem;
    MoneyConverter m_SalvageReward;
};
