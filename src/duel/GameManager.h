#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/BetSession.h"
#include "game/Country.h"
#include "game/GameEvent.h"
#include "game/GameManagerBase.h"
#include "game/LevelEvent.h"
#include "game/MoneyConverter.h"

class PlayerController;
class CylenderRotator2D;
class RewardVideoEvents;
class CameraBehaviour;
class Weapon;
class Outfit;

// The duel game's match flow over the game-state hub: builds the arena for the chosen mode,
// keeps the duelists of the current round, starts rounds, decides after every volley between a
// draw, a win and a loss, moves money for bets and rewards and grants the rewarded-video offers.
class GameManager : public ZorvikSDKSlim::GameManagerV1::GameManagerBase {
public:
    using LevelEvent = ZorvikSDKSlim::GameManagerV1::LevelEvent;
    using GameEvent = ZorvikSDKSlim::GameManagerV1::GameEvent;

    // Placements of the rewarded offers, as the ads service receives them.
    static constexpr const char* k_PlacementRevive = "Revive";
    static constexpr const char* k_PlacementExtraCash = "ExtraCash";
    static constexpr const char* k_PlacementTryOnce = "TryOnce";
    static constexpr const char* k_PlacementExtraBullet = "ExtraBulle";
    static constexpr const char* k_PlacementShield = "Shield";
    static constexpr const char* k_PlacementClaimX3 = "ClaimX3";
    static constexpr const char* k_PlacementNone = "None";

    engine::Ref<engine::SceneObject> CurrentLevel;
    int CurrentLevelIndex = 0;
    bool IsGameOver = false;
    bool IsGameStarted = false;
    bool IsGameWon = false;
    int Round = 0;
    static constexpr int k_DefaultEnemySelection = 3;
    int SetNumberOfPlayers = k_DefaultEnemySelection;
    int NumberOfPlayers = 2;
    // Element 0 is the human; each duelist writes itself at its sibling index.
    std::vector<engine::Ref<PlayerController>> PlayerList;
    bool PlayerLoadedGun = false; // not read
    bool PlayerShot = false;
    bool IsPlayerDead = false; // not read
    bool IsDuelStarted = false;
    bool IsGunLoaded = false;
    bool IsRoundEnded = false; // not read
    engine::Ref<CylenderRotator2D> Barell;
    bool IsDouble = false;
    engine::Ref<CameraBehaviour> MainCamera;
    engine::Ref<Weapon> PlayerWeapon;
    engine::Ref<Outfit> PlayerOutfit;
    int TryOnceIndex = 0;
    bool IsWeapon = false;
    bool TempItemGun = false;
    bool TempItemOutfit = false;
    MoneyConverter PlayerMoney;
    MoneyConverter RewardAmount;
    // The bet of the current bet duel and what it pays; the screens set the bet, the match
    // flow decides the win.
    BetSession Bet;
    static inline LevelEvent OnRoundStarted;
    static inline GameEvent OnMoneyChanged;
    bool IsModeSelected = false; // not read
    bool IsPVP = false;
    bool IsPlayerShielded = false;
    int Match = 0;
    std::string SelectedCountryName;
    int SelectedCountryIndex = 0;
    StripeFlag SelectedCountrySprite;

    // The arena templates, set by the content; GameConfig's Levels names them in arena order
    // (0 the start scene, then the 2-, 3- and 4-duelist arenas).
    std::vector<engine::Template> LevelTemplates;

    // Set-up and flow.
    void StartSceen();
    void PlayerVsPlayer();
    void Tournament();
    void ChangeEnemyCount();
    void LevelLoaded() override;
    void LevelStarted() override;
    void LevelCompleted() override;
    void LevelFailedNoContinue() override;
    virtual void RoundStarted();
    bool CheckIfAllPlayerShot() const;
    int GetNumberOfSurvivors() const;
    void CheckIfGameEnded();
    // What a finished volley means for the game: the human dead loses it; nobody dead, or two or
    // more alive, is a draw; the human alone alive wins it.
    enum class RoundResult { Lost, Draw, Won };
    static RoundResult RoundOutcome(bool i_HumanDead, int i_Survivors, int i_NumberOfPlayers) {
        if (i_HumanDead) return RoundResult::Lost;
        if (i_Survivors == i_NumberOfPlayers || i_Survivors >= 2) return RoundResult::Draw;
        return RoundResult::Won;
    }
    void ResetForNextRound();
    void Draw();
    void DrawUI();
    void DrawSurvivorsUI();
    void LevelWonUI();
    void DisplayLevelFailedUI();

    // Money.
    void AddMoney(MoneyConverter i_Amount);
    void SubstractMoney(MoneyConverter i_Amount);

    // Rewarded offers: each asks the ads service for a video; the reward runs only on success,
    // only while the offer it was asked for is open, and at most once. A video whose offer ends
    // (declined, timed out, its game over) before it is displayed is withdrawn.
    void OnClickedRevive();
    void OnClickedYesExtraCashRewardVideo();
    void OnClickedYesTryOnce();
    void OnClickedYesExtraBullet();
    void OnClickedYesShield();
    void OnClickedClaimX3();
    void RevivePlayer();
    void AddRewardedAmount();
    void SetTryOnceOutfit();
    void LoadExtraBullet();
    void SetShield();
    void WinAmountX3();

    void DisableTemporaryOutfit();

    // The once-per-second chest and wheel timer, called by name.
    void ChestAndSpinTimer();

protected:
    void OnAwakeEvent() override;
    void OnFrame() override;

private:
    // A rewarded offer the player took, as the game stood when the video was asked for.
    struct RewardOffer {
        std::string Placement;
        void (GameManager::*Reward)() = nullptr;
        uint64_t Game = 0; // m_GameSerial
        int Round = 0;
        int Continues = 0;
        std::shared_ptr<RewardVideoEvents> Request; // null when the ads service dropped it
    };
    void OfferRewardVideo(const char* i_Placement, void (GameManager::*i_Reward)());
    bool IsOfferOpen(const RewardOffer& i_Offer) const;
    void GrantOffer(const std::shared_ptr<RewardOffer>& i_Offer);
    // Forgets the offers that have ended and withdraws their videos.
    void CloseEndedOffers();

    void DestroyCurrentLevel();
    // Builds the arena named by GameConfig's Levels[i_Index] from LevelTemplates.
    void InstantiateLevel(int i_Index);
    void ResetBarell();
    void ClearDuelFlags();

    // Offers whose video may still come, and a count that moves on whenever a game ends or its
    // arena is replaced, so an offer knows its game is over.
    std::vector<std::shared_ptr<RewardOffer>> m_Offers;
    uint64_t m_GameSerial = 0;
    bool m_DrawCalled = false;
    [[maybe_unused]] bool m_IsHWAnimated = false;
    [[maybe_unused]] bool m_IsChestAnimated = false;
};
