#include "ui/UiManager.h"

#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/World.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"

namespace {

// The tuning asset, or its construction defaults when no asset could be loaded.
const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

// Screen references come from the scene; one left unset is skipped rather than crashing.
void SetActive(const engine::Ref<engine::SceneObject>& i_Object, bool i_Active) {
    if (engine::SceneObject* object = i_Object.Get()) object->SetActive(i_Active);
}

void SetText(const engine::Ref<engine::UiLabel>& i_Label, std::string i_Text) {
    if (engine::UiLabel* label = i_Label.Get()) label->SetText(std::move(i_Text));
}

std::string MoneyText(const MoneyConverter& i_Amount) { return "$" + i_Amount.GetString(); }

bool CanContinue(const GameManager& i_Game) { return i_Game.CurrContinueAmount < i_Game.MaxContinueAmount(); }

void ShowInterstitialWhenAggressive() {
    if (!Config().Ads.IsAdsAggressive) return;
    if (AdsManager* ads = Managers::Instance()->Ads.Get()) ads->ShowInterstitial({}, GameManager::k_PlacementNone);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UiManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
}

void UiManager::OnEnable() {
    if (Instance.Get() != this) return;
    GameManager::OnRoundStarted.Subscribe(this, &UiManager::LevelStartedUi);
}

void UiManager::OnDisable() { GameManager::OnRoundStarted.Unsubscribe(this, &UiManager::LevelStartedUi); }

void UiManager::OnStart() {
    if (Instance.Get() != this) return;
    // The match flow's start hook has already shown the start screen; the name screen replaces it.
    if (StorageManager::Instance()->PlayerName() == "Player" && Config().HUD.ShowNameText) DisplayNameSelectCanvas();
}

// ---------------------------------------------------------------------------------------------
// Hiding all screens

void UiManager::DisableAllCanvases() {
    ClearMoneyBills();
    for (const engine::Ref<engine::SceneObject>* canvas :
         {&HappyWheelCanvas, &StartScreenCanvas, &TournamentLevelSelectCanvas, &GameWonCanvas, &GameLostCanvas,
          &GameDrawCanvas, &GameDrawSurvivorsCanvas, &BetCanvas, &InGameCanvas, &TapToStartCanvas, &ShopCanvas,
          &TryItOnceCanvas, &ShopButtonCanvas, &RewardVideoCanvas, &NameSelectCanvas, &TournamentMatchWinCanvas,
          &TournamentWinCanvas, &TournamentRoundCanvas, &TournamentFailedCanvas, &TournamentTopUICanvas,
          &SpinAndTrophyButtonCanvas, &ChestsCanvas, &ExtraBulettYesNoCanvas, &ShieldYesNoCanvas,
          &TournamentHeaderCanvas, &TournamentRewardChestCanvas}) {
        SetActive(*canvas, false);
    }
}

void UiManager::ClearMoneyBills() {
    engine::UiLabel* label = WinAmountText.Get();
    if (!label) return;
    engine::SceneObject& holder = label->Object();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) GetWorld().Destroy(holder.Child(i));
}

// ---------------------------------------------------------------------------------------------
// Screens

void UiManager::WriteProgressText() {
    const StorageManager* storage = StorageManager::Instance();
    SetText(TournamentProgressButtonText,
            std::to_string(storage->TournamentProgress()) + "/" + std::to_string(storage->TournamentLevelsCount()));
}

void UiManager::StartScreenUI() {
    DisableAllCanvases();
    if (ClaimMoneyRoutine != 0) {
        StopRoutine(ClaimMoneyRoutine);
        ClaimMoneyRoutine = 0;
    }
    GameManager* game = GameManager::Instance();
    // A balance of $10 or less is topped up by $100 each time the start screen opens.
    const MoneyConverter ten(0, 0, 0, 0, 0, 0, 0, 10);
    if (MoneyConverter::Compare(ten, game->PlayerMoney)) game->AddMoney(MoneyConverter(0, 0, 0, 0, 0, 0, 0, 100));
    SetActive(PowerUpsCanvas, false);
    WriteProgressText();
    SetActive(SpinAndTrophyButtonCanvas, true);
    SetActive(StartScreenCanvas, true);
    SetActive(ShopButtonCanvas, true);
    UpdateMoneyUi();
}

void UiManager::StartScreenBackUI() {
    DisableAllCanvases();
    SetActive(PowerUpsCanvas, false);
    GameManager* game = GameManager::Instance();
    game->StartSceen();
    game->BetAmount = MoneyConverter();
    WriteProgressText();
    SetActive(SpinAndTrophyButtonCanvas, true);
    SetActive(StartScreenCanvas, true);
    SetActive(ShopButtonCanvas, true);
    UpdateMoneyUi();
}

void UiManager::RefreshSelectedCountry() {
    const std::vector<Country>& countries = Config().Player.Countries;
    const int32_t index = StorageManager::Instance()->PlayerCountry();
    // A stored index beyond a shortened list leaves the label and the flag as they were.
    if (index < 0 || static_cast<std::size_t>(index) >= countries.size()) return;
    const Country& country = countries[static_cast<std::size_t>(index)];
    SetText(PlayerCountryNameSelectText, country.Name);
    if (UiFlagImage* flag = PlayerCountryFlagSelect.Get()) flag->SetFlag(country.Flag);
}

void UiManager::DisplayNameSelectCanvas() {
    DisableAllCanvases();
    SetActive(NameSelectCanvas, true);
    RefreshSelectedCountry();
}

void UiManager::TournamentLevelSelectUI() {
    DisableAllCanvases();
    SetActive(TournamentLevelSelectCanvas, true);
    PointerDown = false;
    PointerUp = false;
}

void UiManager::LevelLoadedUi() {
    DisableAllCanvases();
    GameManager* game = GameManager::Instance();
    game->BetAmount = Config().GamePlay.MinimumBetAmount;
    SetActive(ShopButtonCanvas, true);
    UpdateMoneyUi();
    SetActive(TapToStartCanvas, true);
    SetText(RoundText, "");
    SetText(NumberOfEnemiesText, std::to_string(game->SetNumberOfPlayers - 1));
}

void UiManager::LevelStartedUi() {
    DisableAllCanvases();
    const bool isPvp = GameManager::Instance()->IsPVP;
    SetActive(InGameCanvas, true);
    if (!isPvp) SetActive(TournamentTopUICanvas, true);
    SetActive(InGameWinAmount, isPvp);
    PointerDown = false;
    PointerUp = false;
    UpdateRoundText();
}

void UiManager::TournamentRoundWinUi() {
    DisableAllCanvases();
    UpdateRoundText();
    SetActive(TournamentHeaderCanvas, true);
    SetActive(TournamentTopUICanvas, true);
    SetActive(TournamentRoundCanvas, true);
}

void UiManager::TournamentMatchWinUI() {
    DisableAllCanvases();
    SetActive(TournamentTopUICanvas, true);
    SetActive(TournamentHeaderCanvas, true);
    SetActive(TournamentMatchWinCanvas, true);
}

void UiManager::TournamentWinUI() {
    DisableAllCanvases();
    SetActive(TournamentHeaderCanvas, true);
    StorageManager* storage = StorageManager::Instance();
    storage->SetTournamentProgress(storage->TournamentProgress() + 1);
    SetActive(TournamentTopUICanvas, true);
    SetActive(TournamentWinCanvas, true);
}

void UiManager::TournamentFailedUI() {
    SetActive(TournamentReviveButton, CanContinue(*GameManager::Instance()));
    DisableAllCanvases();
    SetActive(TournamentHeaderCanvas, true);
    SetActive(TournamentTopUICanvas, true);
    SetActive(TournamentFailedCanvas, true);
}

void UiManager::LevelWonUi() {
    DisableAllCanvases();
    SetActive(Barell, false);
    SetText(WinAmountText, MoneyText(GameManager::Instance()->WinAmount));
    SetActive(GameWonCanvas, true);
    SetActive(ClaimButton, true);
    SetActive(DoubleButton, true);
}

void UiManager::LevelLostUi() {
    DisableAllCanvases();
    SetActive(PVPReviveButton, CanContinue(*GameManager::Instance()));
    SetActive(Barell, false);
    SetActive(GameLostCanvas, true);
}

void UiManager::LevelDrawUi() {
    DisableAllCanvases();
    SetActive(Barell, false);
    SetActive(GameDrawCanvas, true);
}

void UiManager::LevelDrawSurvivorsUi() {
    DisableAllCanvases();
    SetText(NumberOfSurviorsText, "x" + std::to_string(GameManager::Instance()->GetNumberOfSurvivors()));
    SetActive(Barell, false);
    SetActive(GameDrawSurvivorsCanvas, true);
}

void UiManager::BetAmountSelectUi() {
    DisableAllCanvases();
    GameManager* game = GameManager::Instance();
    const MoneyConverter& minimum = Config().GamePlay.MinimumBetAmount;
    // A balance below the minimum opens the screen without setting a bet.
    if (MoneyConverter::Compare(game->PlayerMoney, minimum)) {
        game->BetAmount = minimum;
        UpdateMoneyUi();
    }
    SetActive(BetCanvas, true);
    SetActive(SpinAndTrophyButtonCanvas, false);
}

void UiManager::HappyWheelUI() {
    DisableAllCanvases();
    SetActive(HappyWheelCanvas, true);
}

void UiManager::OpenChestsUI() {
    DisableAllCanvases();
    SetActive(ChestsCanvas, true);
}

void UiManager::OpenTournamentRewardPanel() {
    DisableAllCanvases();
    SetActive(TournamentHeaderCanvas, true);
    SetActive(TournamentRewardChestCanvas, true);
}

// ---------------------------------------------------------------------------------------------
// Overlays

void UiManager::OpenShop() { SetActive(ShopCanvas, true); }
void UiManager::ShowTryCanvas() { SetActive(TryItOnceCanvas, true); }
void UiManager::HideTryCanvas() { SetActive(TryItOnceCanvas, false); }
void UiManager::BulletYesNo() { SetActive(ExtraBulettYesNoCanvas, true); }
void UiManager::BulletYesNoHide() { SetActive(ExtraBulettYesNoCanvas, false); }
void UiManager::ShieldYesNo() { SetActive(ShieldYesNoCanvas, true); }
void UiManager::ShieldYesNoHide() { SetActive(ShieldYesNoCanvas, false); }
void UiManager::ShowReviveYesOrNo() { SetActive(ReviveRewardVideoCanvas, true); }
void UiManager::HideReviveYesOrNo() { SetActive(ReviveRewardVideoCanvas, false); }

// ---------------------------------------------------------------------------------------------
// Duel prompts

void UiManager::TapToLoadUI() {
    SetActive(TapToLoad, true);
    SetActive(SwipeToRoll, false);
    SetActive(TapToShoot, false);
    SetActive(GetReady, false);
    SetActive(Barell, true);
    SetActive(PowerUpsCanvas, true);
    SetActive(ShieldButton, !GameManager::Instance()->IsPlayerShielded);
    SetActive(ExtraBulletButton, true);
}

void UiManager::SwipeToRollUI() {
    SetActive(TapToLoad, false);
    SetActive(SwipeToRoll, true);
    SetActive(TapToShoot, false);
    SetActive(GetReady, false);
    SetActive(Barell, true);
    SetActive(PowerUpsCanvas, true);
    SetActive(ShieldButton, !GameManager::Instance()->IsPlayerShielded);
    SetActive(ExtraBulletButton, true);
}

void UiManager::GetReadyUI() {
    SetActive(TapToLoad, false);
    SetActive(SwipeToRoll, false);
    SetActive(TapToShoot, false);
    SetActive(GetReady, true);
    SetActive(Barell, true);
    SetActive(PowerUpsCanvas, false);
}

void UiManager::TapToShootUI() {
    SetActive(TapToLoad, false);
    SetActive(SwipeToRoll, false);
    SetActive(TapToShoot, true);
    SetActive(GetReady, false);
    SetActive(Barell, true);
}

void UiManager::HideTapToShoot() { SetActive(TapToShoot, false); }

// ---------------------------------------------------------------------------------------------
// Countdown

void UiManager::StartCountdown() {
    if (!Config().GamePlay.ShowCountDownTimer) {
        TapToShootUI();
        GameManager::Instance()->IsDuelStarted = true;
        return;
    }
    // A new countdown stops the previous one, so two never run together.
    if (m_CountdownRoutine != 0) StopRoutine(m_CountdownRoutine);
    SetActive(DuelTimer, false);
    m_CountdownRoutine = StartRoutine(CountdownRoutine());
}

void UiManager::initCounter() {
    SetActive(CountDownHolder, true);
    if (engine::UiLabel* text = CountdownText.Get()) text->Object().SetLocalScale(engine::Vec3::One());
    // Each duelist raises its gun at the head after half a second.
    for (const engine::Ref<PlayerController>& player : GameManager::Instance()->PlayerList) {
        if (PlayerController* duelist = player.Get()) duelist->InvokeAimHead(0.5f);
    }
}

engine::Routine UiManager::CountdownRoutine() {
    initCounter();
    SetText(CountdownText, "3");
    co_await engine::WaitSeconds{1.0f};
    SetText(CountdownText, "2");
    co_await engine::WaitSeconds{1.0f};
    SetText(CountdownText, "1");
    co_await engine::WaitSeconds{1.0f};
    if (engine::UiLabel* text = CountdownText.Get()) text->Object().SetLocalScale(engine::Vec3{0.8f, 0.8f, 0.8f});
    SetText(CountdownText, "GO!");
    co_await engine::WaitSeconds{0.25f};
    SetActive(CountDownHolder, false);
    co_await engine::WaitSeconds{0.5f};
    TapToShootUI();
    GameManager::Instance()->IsDuelStarted = true;
    SetActive(DuelTimer, false);
}

// ---------------------------------------------------------------------------------------------
// Flow handlers

void UiManager::SelectedTournamentMode() { TournamentLevelSelectUI(); }

void UiManager::SelectedPVPMode() {
    GameManager::Instance()->PlayerVsPlayer();
    BetAmountSelectUi();
}

void UiManager::StartGame() {
    GameManager::Instance()->LevelStarted();
    LevelStartedUi();
}

void UiManager::NextRound() { StartGame(); }

void UiManager::TournamentNextMatch() {
    GameManager* game = GameManager::Instance();
    game->Match += 1;
    game->Tournament();
}

void UiManager::TournamentComplete() {
    GameManager::Instance()->LevelCompleted();
    StartScreenBackUI();
}

void UiManager::TournamentFailedRestart() {
    GameManager* game = GameManager::Instance();
    game->GameOver(true);
    game->StartSceen();
    if (UiManager* ui = Instance.Get()) ui->TournamentLevelSelectUI();
}

void UiManager::TapToLoadNextLevel() {
    GameManager* game = GameManager::Instance();
    game->LevelCompleted();
    game->ResetLevel();
}

void UiManager::TapToRestartLevel() {
    GameManager* game = GameManager::Instance();
    game->GameOver(true);
    game->ResetLevel();
}

void UiManager::EnemyPlus() {
    GameManager* game = GameManager::Instance();
    game->SetNumberOfPlayers += 1;
    if (game->SetNumberOfPlayers > 4) game->SetNumberOfPlayers = 2;
    game->ChangeEnemyCount();
}

void UiManager::EnemyMinus() {
    GameManager* game = GameManager::Instance();
    game->SetNumberOfPlayers -= 1;
    if (game->SetNumberOfPlayers <= 1) game->SetNumberOfPlayers = 4;
    game->ChangeEnemyCount();
}

void UiManager::CloseHappyWheelScreen() { ShowInterstitialWhenAggressive(); }

void UiManager::CloseChestsScreen() { ShowInterstitialWhenAggressive(); }

void UiManager::SetName() {
    engine::UiTextInput* field = NameInputField.Get();
    if (!field) return;
    // Only the exact empty text is refused; a name of blanks is accepted.
    if (field->Text() != "") {
        StorageManager::Instance()->SetPlayerName(field->Text());
        SetActive(NameSelectCanvas, false);
        StartScreenUI();
        return;
    }
    GetWorld().Tweens().ShakePosition(field->Object(), 0.5f, engine::Vec3{4.0f, 4.0f, 4.0f}, 20, 90.0f, true);
}

void UiManager::NextCountry() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetPlayerCountry(storage->PlayerCountry() + 1);
    if (storage->PlayerCountry() >= static_cast<int32_t>(Config().Player.Countries.size())) storage->SetPlayerCountry(0);
    RefreshSelectedCountry();
}

void UiManager::PreviousCountry() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetPlayerCountry(storage->PlayerCountry() - 1);
    if (storage->PlayerCountry() < 0)
        storage->SetPlayerCountry(static_cast<int32_t>(Config().Player.Countries.size()) - 1);
    RefreshSelectedCountry();
}

void UiManager::SetPointerDown(bool i_Input, engine::Vec2 i_ScreenPosition) {
    if (!GameManager::Instance()->IsGameStarted) return;
    PointerDown = i_Input;
    PointerDownTime = static_cast<float>(GetWorld().Time().GameTime());
    PointerUp = !i_Input;
    InitialTapPosition = engine::Vec3{i_ScreenPosition.x, i_ScreenPosition.y, 0.0f};
}

void UiManager::SetPointerUp(bool i_Input) {
    if (!GameManager::Instance()->IsGameStarted) return;
    PointerUp = i_Input;
    PointerDown = !i_Input;
}

// ---------------------------------------------------------------------------------------------
// Captions

std::string UiManager::IntToString(int i_RoundInt) {
    switch (i_RoundInt) {
    case 1: return "ONE";
    case 2: return "TWO";
    case 3: return "THREE";
    case 4: return "FOUR";
    case 5: return "FIVE";
    default: return std::to_string(i_RoundInt);
    }
}

void UiManager::UpdateRoundText() {
    const GameManager* game = GameManager::Instance();
    SetText(RoundTextTournament, "ROUND " + IntToString(game->Round));
    SetText(RoundText, "ROUND " + IntToString(game->Round));
    SetText(RoundTextDrawPanel, "ROUND " + IntToString(game->Round + 1));
    SetText(RoundTextTournamentTop, "- ROUND " + std::to_string(game->Round));
    SetText(RoundWinMatchText, "MATCH " + IntToString(game->Match + 1) + " :");
    switch (game->Match) {
    case 0: SetText(MatchTextTournamentTop, "Match I"); break;
    case 1: SetText(MatchTextTournamentTop, "Match II"); break;
    case 2: SetText(MatchTextTournamentTop, "Final MAtch"); break;
    default: break;
    }
}

void UiManager::UpdateCountryName() {
    const std::string& name = GameManager::Instance()->SelectedCountryName;
    SetText(CountryNameTextRoundWin, name);
    SetText(CountryNameTopUI, name);
}

// ---------------------------------------------------------------------------------------------
// Money labels

void UiManager::UpdateMoneyUi() {
    GameManager* game = GameManager::Instance();
    game->WinAmount = MoneyConverter::Multiply(game->BetAmount, game->SetNumberOfPlayers);
    SetText(OwnedMoney, MoneyText(MoneyConverter::Substarction(game->PlayerMoney, game->BetAmount)));
    SetText(BetAmount, MoneyText(game->BetAmount));
    const std::string winText = MoneyText(game->WinAmount);
    SetText(BetAmountInGame, winText);
    SetText(BetAmountBetCanvas, winText);
}
