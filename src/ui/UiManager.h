#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sched/Routine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextInput.h"
#include "game/MoneyConverter.h"
#include "ui/UiFlagImage.h"

class MoneyStack;
class HideShowTween;
class PowerBarPointer;
class RewardItem;

// The screen controller: owns every screen root of the game and switches between them. The
// match flow and the duelists call its screen operations; the controls placed on the screens
// call its handlers, which drive the match flow. It also holds widgets other parts share.
class UiManager : public engine::Component {
public:
    // The live instance, set on creation and never cleared (it reads empty once destroyed).
    static inline engine::Ref<UiManager> Instance;

    // Screen roots.
    engine::Ref<engine::SceneObject> StartScreenCanvas;
    engine::Ref<engine::SceneObject> TournamentLevelSelectCanvas;
    engine::Ref<engine::SceneObject> GameWonCanvas;
    engine::Ref<engine::SceneObject> GameLostCanvas;
    engine::Ref<engine::SceneObject> GameDrawCanvas;
    engine::Ref<engine::SceneObject> GameDrawSurvivorsCanvas;
    engine::Ref<engine::SceneObject> BetCanvas;
    engine::Ref<engine::SceneObject> InGameCanvas;
    engine::Ref<engine::SceneObject> TapToStartCanvas;
    engine::Ref<engine::SceneObject> ShopCanvas;
    engine::Ref<engine::SceneObject> TryItOnceCanvas;
    engine::Ref<engine::SceneObject> ShopButtonCanvas;
    engine::Ref<engine::SceneObject> PowerUpsCanvas;
    engine::Ref<engine::SceneObject> RewardVideoCanvas;
    engine::Ref<engine::SceneObject> NameSelectCanvas;
    engine::Ref<engine::SceneObject> TournamentMatchWinCanvas;
    engine::Ref<engine::SceneObject> TournamentWinCanvas;
    engine::Ref<engine::SceneObject> TournamentRoundCanvas;
    engine::Ref<engine::SceneObject> TournamentFailedCanvas;
    engine::Ref<engine::SceneObject> TournamentTopUICanvas;
    engine::Ref<engine::SceneObject> HappyWheelCanvas;
    engine::Ref<engine::SceneObject> SpinAndTrophyButtonCanvas;
    engine::Ref<engine::SceneObject> ChestsCanvas;
    engine::Ref<engine::SceneObject> ExtraBulettYesNoCanvas;
    engine::Ref<engine::SceneObject> ShieldYesNoCanvas;
    engine::Ref<engine::SceneObject> TournamentHeaderCanvas;
    engine::Ref<engine::SceneObject> TournamentRewardChestCanvas;

    // Labels.
    engine::Ref<engine::UiLabel> RoundText;
    engine::Ref<engine::UiLabel> RoundTextTournament;
    engine::Ref<engine::UiLabel> RoundTextDrawPanel;
    engine::Ref<engine::UiLabel> OwnedMoney;
    engine::Ref<engine::UiLabel> BetAmount;
    engine::Ref<engine::UiLabel> BetAmountInGame;
    engine::Ref<engine::UiLabel> BetAmountBetCanvas;
    engine::Ref<engine::UiLabel> WinAmountText;
    engine::Ref<engine::UiLabel> MoneyReductionTween;
    engine::Ref<engine::UiLabel> NumberOfEnemiesText;
    engine::Ref<engine::UiLabel> NumberOfSurviorsText;
    engine::Ref<engine::UiLabel> CountdownText;
    engine::Ref<engine::UiLabel> RewardAmount;
    engine::Ref<engine::UiLabel> CountryNameTextRoundWin;
    engine::Ref<engine::UiLabel> CountryNameTopUI;
    engine::Ref<engine::UiLabel> HappyWheelButtonTimer;
    engine::Ref<engine::UiLabel> TournamentProgressButtonText;
    engine::Ref<engine::UiLabel> DailyChestTimerText;
    engine::Ref<engine::UiLabel> AdChestTimerText;
    engine::Ref<engine::UiLabel> RoundTextTournamentTop;
    engine::Ref<engine::UiLabel> MatchTextTournamentTop;
    engine::Ref<engine::UiLabel> PlayerCountryNameSelectText;
    engine::Ref<engine::UiLabel> RoundWinMatchText;

    // Controls and prompts.
    engine::Ref<engine::SceneObject> ClaimButton;
    engine::Ref<engine::SceneObject> DoubleButton;
    // The win screen's triple-claim control; it leaves with the claim and double controls.
    engine::Ref<engine::SceneObject> TripleButton;
    engine::Ref<engine::SceneObject> TapToLoad;
    engine::Ref<engine::SceneObject> SwipeToRoll;
    engine::Ref<engine::SceneObject> TapToShoot;
    engine::Ref<engine::SceneObject> TournamentReviveButton;
    engine::Ref<engine::SceneObject> PVPReviveButton;
    engine::Ref<engine::SceneObject> RewardVideoNoThanksButton;
    engine::Ref<engine::SceneObject> RewardVideoYesButton;
    engine::Ref<engine::SceneObject> GetReady;

    // Images; the flags show stripe flags.
    engine::Ref<engine::UiImage> TryItOnceImage;
    engine::Ref<UiFlagImage> LeftFlag;
    engine::Ref<UiFlagImage> RightFlag;
    engine::Ref<UiFlagImage> LeftFlagRoundWin;
    engine::Ref<UiFlagImage> RightFlagRoundWin;
    engine::Ref<UiFlagImage> PlayerCountryFlagSelect;
    engine::Ref<engine::UiImage> HappyWheelButtonImage;
    engine::Ref<engine::UiImage> ChestButtonImage;

    // Each level's money stack writes itself here when it is created.
    engine::Ref<::MoneyStack> MoneyStack;
    engine::Ref<engine::SceneObject> CountDownHolder;
    engine::Ref<engine::SceneObject> DuelTimer;
    engine::Ref<engine::SceneObject> Barell;
    engine::Ref<engine::SceneObject> UpperBarCoinIcon;

    // Press state of the duel touch area, polled by the human duelist.
    bool PointerDown = false;
    bool PointerUp = false;
    float PointerDownTime = 0.0f;

    engine::Ref<HideShowTween> ShopTween;
    engine::Ref<engine::UiTextInput> NameInputField;
    engine::Ref<engine::UiImage> RollPowerBar;
    engine::Ref<engine::SceneObject> ChestExclamationMark;
    engine::Ref<PowerBarPointer> Pointer;
    engine::Ref<::RewardItem> RewardItem;
    engine::Ref<engine::SceneObject> InGameWinAmount;
    // Pointer position at the last press, in screen pixels (z is 0).
    engine::Vec3 InitialTapPosition;

    engine::RoutineId ClaimMoneyRoutine = 0;

    engine::Ref<engine::SceneObject> ReviveRewardVideoCanvas;
    engine::Ref<engine::SceneObject> ExtraBulletButton;
    engine::Ref<engine::SceneObject> ShieldButton;

    // Screen operations: each hides all screens first.
    void StartScreenUI();
    void StartScreenBackUI();
    void DisplayNameSelectCanvas();
    void TournamentLevelSelectUI();
    void LevelLoadedUi();
    void LevelStartedUi();
    void TournamentRoundWinUi();
    void TournamentMatchWinUI();
    void TournamentWinUI();
    void TournamentFailedUI();
    void LevelWonUi();
    void LevelLostUi();
    void LevelDrawUi();
    void LevelDrawSurvivorsUi();
    void BetAmountSelectUi();
    void HappyWheelUI();
    void OpenChestsUI();
    void OpenTournamentRewardPanel();

    // Overlays, switched alone.
    void OpenShop();
    void ShowTryCanvas();
    void HideTryCanvas();
    void BulletYesNo();
    void BulletYesNoHide();
    void ShieldYesNo();
    void ShieldYesNoHide();
    void ShowReviveYesOrNo();
    void HideReviveYesOrNo();

    // Duel prompts, called by the human duelist as its turn advances.
    void TapToLoadUI();
    void SwipeToRollUI();
    void GetReadyUI();
    void TapToShootUI();
    void HideTapToShoot();
    void StartCountdown();
    void initCounter();

    // Flow handlers.
    void SelectedTournamentMode();
    void SelectedPVPMode();
    void StartGame();
    void NextRound();
    void TournamentNextMatch();
    void TournamentComplete();
    void TournamentFailedRestart();
    void TapToLoadNextLevel();
    void TapToRestartLevel();
    void EnemyPlus();
    void EnemyMinus();
    void CloseHappyWheelScreen();
    void CloseChestsScreen();
    void SetName();
    void NextCountry();
    void PreviousCountry();
    // The duel touch area passes where it was pressed, in screen pixels.
    void SetPointerDown(bool i_Input, engine::Vec2 i_ScreenPosition = {});
    void SetPointerUp(bool i_Input);

    // Other operations.
    void DisableAllCanvases();
    void UpdateRoundText();
    static std::string IntToString(int i_RoundInt);
    void UpdateCountryName();
    void ClearMoneyBills();

    // Money labels: the amount to win and the four money texts.
    void UpdateMoneyUi();

    // Bet steps, called by name by the hold-to-repeat triggers.
    void MoneyPlus();
    void MoneyMinus();
    void MoneyBetDouble();
    void MoneyBetSplit();
    void MoneyAllIn();
    // Press (true) starts repeating the step every 0.2 s; release (false) stops it.
    void MoneyPlusTrigger(bool i_IsDown);
    void MoneyFastPlusTrigger(bool i_IsDown);
    void MoneyMinusTrigger(bool i_IsDown);
    void MoneyFastMinusTrigger(bool i_IsDown);

    // The win screen's ways out. A win is taken once: the first of claim and double (or the
    // claim that follows a granted triple) ends the offer, and the others then do nothing.
    void PvpLevelCompletedClaim();
    void ClaimMoney();
    void ResetButtonScaleAndDisable();
    void TripleEarning();
    void TripleEarningConfirm();
    void Double();
    // Whether a granted triple-claim video may still triple the win on offer.
    bool CanTripleWin() const { return m_IsWinOnOffer && !m_IsWinTripled; }

    // Reward count-up of an amount the caller has already added to the balance; OnComplete names
    // an operation of this controller to call Delay seconds after the end (empty: none).
    void ClaimMoneyAmount(MoneyConverter i_Amount, engine::SceneObject* i_Parent, engine::Vec3 i_StartPos,
                          std::string OnComplete = "", float Delay = 0);
    engine::Routine IEClaimMoneyAmount(MoneyConverter i_Amount, engine::SceneObject* i_Parent,
                                       engine::Vec3 i_StartPos, std::string OnComplete = "", float Delay = 0);

    // Rewarded-video offers.
    void RewardVideoPopUp();
    void RewardVideoYes();
    void HideRewardVideoACanvas();
    void HideRewardVideoCanvas();
    void RevivePlayer();
    void TryOnceYes();
    void GetExtraBullet();
    void HideExtraBulletButton();
    void disableExtraBulletButton();
    void GetShield();
    void HideShieldButton();
    void disableShieldButton();

    // Shows the amount a store purchase spent.
    void SubstractMoney(MoneyConverter i_Amount);

    // The screens are laid out on a portrait reference screen of this many pixels, and widget world
    // positions are in those pixels.
    static constexpr float k_ScreenWidth = 1080.0f;
    // Horizontal distance beyond the screen edge that the power-up controls slide to.
    static constexpr float k_SlideAwayMargin = 250.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Connection m_RoundStarted;
    engine::Connection m_GameReset;
    engine::Connection m_LevelReset;
    engine::Routine CountdownRoutine();
    // The claim count-up; its first part runs inside ClaimMoney.
    engine::Routine IEClaimMoney();
    void StartRepeatedStep(const char* i_Name);
    // Shrinks the claim, triple and double controls, then resets and disables them.
    void ShrinkWinButtons();
    void SetWinButtonsActive(bool i_Active);
    // Applies a step that raises or lowers the bet, then refreshes the labels.
    void RaiseBet(const MoneyConverter& i_Step);
    void LowerBet(const MoneyConverter& i_Step);
    void CountTap(bool i_Accepted);
    // Writes the name screen's country label and flag from the stored country.
    void RefreshSelectedCountry();
    // Shows one of the duel's prompts (and the barrel), hiding the others.
    void ShowDuelPrompt(const engine::Ref<engine::SceneObject>& i_Prompt);
    // The power-up controls while the gun is loaded and spun; the shield only when not yet taken.
    void ShowPowerUps(bool i_Shown);
    void WriteProgressText();
    // A game or level reset ends the routines and delayed steps of the game that was going on.
    void AbandonRunningFlows();

    engine::RoutineId m_CountdownRoutine = 0;
    // State of the bet controls and the power-up slide-aways.
    int m_TapLength = 1;
    engine::Vec3 m_BulletButtonInitialPos;
    engine::Vec3 m_ShieldButtonInitialPos;
    // The win screen's offer: open from the win screen until the win is claimed or doubled;
    // tripled once a triple-claim video has been granted.
    bool m_IsWinOnOffer = false;
    bool m_IsWinTripled = false;
};
