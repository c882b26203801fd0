/*
 * Switches the game's screens, writes their labels and turns button presses into calls on the game
 * flow. A screen method usually hides all listed screens, shows its own and fills the labels from
 * GameManager, StorageManager and the configuration. Bet steps, the delayed claim and the reward
 * close run by names registered in OnCreate, so they can be repeated, delayed and cancelled. The
 * countdown and the money count-ups are routines that a game or level reset stops. The balance
 * label shows the money less the current bet, so the bet has to be set before the labels are
 * written.
 */
#include "ui/UiManager.h"

#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "duel/Drone.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLayout.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/MoneyFx.h"
#include "meta/MoneyStack.h"
#include "ui/WorldMap.h"

namespace {

// The tuning asset, or its construction defaults when no asset could be loaded.
const GameConfig& Config() {
    // The defaults are built on the first call that needs them and last until the program ends, so
    // the returned reference stays valid.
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

// The stored name of a player who has not chosen one.
constexpr const char* k_DefaultPlayerName = "Player";

std::string MoneyText(const MoneyConverter& i_Amount) { return "$" + i_Amount.GetString(); }

// The limit itself is excluded: with a maximum of 1, a continue is offered at a count of 0 and no
// longer at 1.
bool CanContinue(const GameManager& i_Game) { return i_Game.CurrContinueAmount < i_Game.MaxContinueAmount(); }

void ShowInterstitialWhenAggressive() {
    if (!Config().Ads.IsAdsAggressive) return;
    if (AdsManager* ads = Managers::Instance()->Ads.Get()) ads->ShowInterstitial({}, GameManager::k_PlacementNone);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UiManager::OnCreate() {
    // A duplicate destroys its own object and returns before it registers a call or replaces
    // Instance. OnEnable and OnStart repeat the identity test, so a duplicate connects no signal
    // and shows no screen.
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Instance = this;
    // Operations reached by name: the repeated bet steps, the delayed claim and the end of the
    // reward count-ups.
    RegisterCall("MoneyPlus", [this] { MoneyPlus(); });
    RegisterCall("MoneyMinus", [this] { MoneyMinus(); });
    RegisterCall("MoneyBetDouble", [this] { MoneyBetDouble(); });
    RegisterCall("MoneyBetSplit", [this] { MoneyBetSplit(); });
    RegisterCall("PvpLevelCompletedClaim", [this] { PvpLevelCompletedClaim(); });
    RegisterCall("HideRewardVideoCanvas", [this] { HideRewardVideoCanvas(); });
    // The trophy button shows the stored counters from the first start screen on; the map recounts
    // them only when it opens, so they are counted here once, before anything shows them.
    if (engine::SceneObject* levelSelect = TournamentLevelSelectCanvas.Get())
        if (const WorldMap* map = levelSelect->GetComponent<WorldMap>()) map->CountCountries();
}

void UiManager::OnEnable() {
    if (Instance.Get() != this) return;
    // Each connection made here has its Disconnect in OnDisable; a signal added to one needs its
    // counterpart in the other. Both resets lead to the same clean-up.
    m_RoundStarted = GameManager::OnRoundStarted.Connect(this, &UiManager::LevelStartedUi);
    m_GameReset = GameManager::OnGameReset.Connect(this, &UiManager::AbandonRunningFlows);
    m_LevelReset = GameManager::OnLevelReset.Connect(this, &UiManager::AbandonRunningFlows);
}

void UiManager::OnDisable() {
    m_RoundStarted.Disconnect();
    m_GameReset.Disconnect();
    m_LevelReset.Disconnect();
}

void UiManager::AbandonRunningFlows() {
    // Count-ups and the countdown would go on writing the balance and the prompts over the start
    // screen the reset leads to, and a delayed claim or pop-up close would act on a game that ended.
    StopAllRoutines();
    // An id of 0 means that no routine is running. Left as they were, the ids would make the next
    // claim or countdown try to stop a routine that has already ended.
    ClaimMoneyRoutine = 0;
    m_CountdownRoutine = 0;
    // StopAllRoutines does not cover calls scheduled by name, so these two are cancelled
    // separately. The repeated bet steps are cancelled in DisableAllCanvases.
    for (const char* pending : {"PvpLevelCompletedClaim", "HideRewardVideoCanvas"}) CancelCall(pending);
}

void UiManager::OnStart() {
    if (Instance.Get() != this) return;
    // The match flow's start hook has already shown the start screen; the name screen replaces it.
    if (StorageManager::Instance()->PlayerName() == k_DefaultPlayerName && Config().HUD.ShowNameText)
        DisplayNameSelectCanvas();
}

// ---------------------------------------------------------------------------------------------
// Hiding all screens

void UiManager::DisableAllCanvases() {
    ClearMoneyBills();
    // A step control hidden while held never sees its release; its repeats end with its screen.
    for (const char* step : {"MoneyPlus", "MoneyMinus", "MoneyBetDouble", "MoneyBetSplit"}) CancelCall(step);
    // A new full screen has to be added to this list, or it stays visible under the next one.
    // PowerUpsCanvas is not in it: the two start-screen methods hide it themselves, and
    // ShowPowerUps switches it during a duel. The list holds addresses, so no reference is copied.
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
    // Three countries won out of twelve read "3/12".
    SetText(TournamentProgressButtonText,
            std::to_string(storage->TournamentProgress()) + "/" + std::to_string(storage->TournamentLevelsCount()));
}

void UiManager::StartScreenUI() {
    DisableAllCanvases();
    // A claim count-up still running would go on writing the balance over this screen. One that
    // runs to its end calls this method too, so its id also returns to 0 here.
    if (ClaimMoneyRoutine != 0) {
        StopRoutine(ClaimMoneyRoutine);
        ClaimMoneyRoutine = 0;
    }
    GameManager* game = GameManager::Instance();
    // A balance of $10 or less is topped up by $100 each time the start screen opens.
    const MoneyConverter ten(0, 0, 0, 0, 0, 0, 0, 10);
    // Compare holds when its first amount is at least the second: a balance of $10 passes and
    // becomes $110, while $11 stays as it is. The top-up comes before UpdateMoneyUi so that the
    // label shows it.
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
    // The bet is cleared before the labels are written, because the balance label subtracts it:
    // with $500 and an old bet of $50 it would read $450.
    game->Bet.SetBet(MoneyConverter());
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
    // The field starts from the current name, so reopening the screen shows what is stored; the
    // default name means none was chosen yet, and the field starts empty on its placeholder.
    if (engine::UiTextInput* field = NameInputField.Get()) {
        const std::string name = StorageManager::Instance()->PlayerName();
        field->SetText(name == k_DefaultPlayerName ? "" : name);
    }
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
    // The minimum bet has to be in place before UpdateMoneyUi, which derives the balance, bet and
    // win labels from it.
    game->Bet.SetBet(Config().GamePlay.MinimumBetAmount);
    SetActive(ShopButtonCanvas, true);
    UpdateMoneyUi();
    SetActive(TapToStartCanvas, true);
    SetText(RoundText, "");
    // The player is included in SetNumberOfPlayers, so a table of four shows 3 enemies.
    SetText(NumberOfEnemiesText, std::to_string(game->SetNumberOfPlayers - 1));
}

void UiManager::LevelStartedUi() {
    DisableAllCanvases();
    const bool isPvp = GameManager::Instance()->IsPVP;
    SetActive(InGameCanvas, true);
    // The tournament bar and the win amount exclude each other: the bar belongs to tournament
    // rounds, the amount to player-versus-player duels, which are played for a bet.
    if (!isPvp) SetActive(TournamentTopUICanvas, true);
    SetActive(InGameWinAmount, isPvp);
    // Both flags are cleared so that a press made on the previous screen does not carry over into
    // the round.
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
    // The progress counts countries won, so a country won before does not count again; the match
    // flow stores the country's win key only after this screen is shown.
    const std::string& country = GameManager::Instance()->SelectedCountryName;
    // A stored 1 under the country's name marks it as won, and a missing key reads as 0. Showing
    // this screen twice before the key is stored would count the country twice, so it must be
    // shown once per win. The saturating add stops at the largest integer instead of overflowing.
    if (GetWorld().Store().GetInt(country, 0) != 1) storage->SetTournamentProgress(engine::SaturatingAdd(storage->TournamentProgress(), 1));
    SetActive(TournamentTopUICanvas, true);
    SetActive(TournamentWinCanvas, true);
}

void UiManager::TournamentFailedUI() {
    // The revive button is not in the hide list, so the state set here survives the call below;
    // LevelLostUi sets its own button after hiding, with the same effect.
    SetActive(TournamentReviveButton, CanContinue(*GameManager::Instance()));
    DisableAllCanvases();
    SetActive(TournamentHeaderCanvas, true);
    SetActive(TournamentTopUICanvas, true);
    SetActive(TournamentFailedCanvas, true);
}

void UiManager::LevelWonUi() {
    DisableAllCanvases();
    // The duel prompts switch this object on and DisableAllCanvases does not touch it, so each
    // duel result screen hides it itself.
    SetActive(Barell, false);
    SetText(WinAmountText, MoneyText(GameManager::Instance()->Bet.WinAmount()));
    SetActive(GameWonCanvas, true);
    // Opens the offer that PvpLevelCompletedClaim or Double closes again. The buttons have to be
    // switched back on, because the previous win ended with them disabled.
    m_IsWinOnOffer = true;
    m_IsWinTripled = false;
    SetWinButtonsActive(true);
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
        // The bet is set before the pile and the labels are updated, since both take their amount
        // from it.
        game->Bet.SetBet(minimum);
        if (::MoneyStack* stack = MoneyStack.Get()) stack->AddMoney(game->Bet.BetAmount());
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
// The methods in this group switch a single overlay and leave the screen beneath as it is. A
// change of screen closes the try-out, bullet and shield overlays through DisableAllCanvases; the
// revive prompt is not in that list and is closed by HideReviveYesOrNo.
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

void UiManager::ShowDuelPrompt(const engine::Ref<engine::SceneObject>& i_Prompt) {
    // The prompts are told apart by the address of the reference, not by the object it points to.
    // The argument therefore has to be one of these four members itself; a copy of one would match
    // none of them and hide all four.
    for (const engine::Ref<engine::SceneObject>* prompt : {&TapToLoad, &SwipeToRoll, &TapToShoot, &GetReady})
        SetActive(*prompt, prompt == &i_Prompt);
    SetActive(Barell, true);
}

void UiManager::ShowPowerUps(bool i_Shown) {
    SetActive(PowerUpsCanvas, i_Shown);
    // Hiding switches the canvas alone and leaves the buttons as they are, since they are set
    // again on the next showing. The shield is offered only while the player has none, whereas the
    // bullet button comes back each time, even after HideExtraBulletButton switched it off.
    if (!i_Shown) return;
    SetActive(ShieldButton, !GameManager::Instance()->IsPlayerShielded);
    SetActive(ExtraBulletButton, true);
}

void UiManager::TapToLoadUI() {
    ShowDuelPrompt(TapToLoad);
    ShowPowerUps(true);
}

void UiManager::SwipeToRollUI() {
    ShowDuelPrompt(SwipeToRoll);
    ShowPowerUps(true);
}

void UiManager::GetReadyUI() {
    ShowDuelPrompt(GetReady);
    ShowPowerUps(false);
}

// Unlike the other three prompts, this one leaves the power-ups as they were.
void UiManager::TapToShootUI() { ShowDuelPrompt(TapToShoot); }

void UiManager::HideTapToShoot() { SetActive(TapToShoot, false); }

// ---------------------------------------------------------------------------------------------
// Countdown

void UiManager::StartCountdown() {
    // With the countdown switched off in the configuration, the duel opens at once, with the same
    // two steps that end CountdownRoutine.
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
    // The previous countdown ended with the label at 0.8 for "GO!", so the scale is set back
    // before "3" appears.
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
    // From "3" to this point take 3 x 1 + 0.25 + 0.5 = 3.75 seconds. Only now is the duel marked
    // as started, together with the prompt to shoot; a countdown stopped earlier leaves the flag
    // untouched.
    TapToShootUI();
    GameManager::Instance()->IsDuelStarted = true;
    SetActive(DuelTimer, false);
}

// ---------------------------------------------------------------------------------------------
// Flow handlers

void UiManager::SelectedTournamentMode() { TournamentLevelSelectUI(); }

void UiManager::SelectedPVPMode() {
    // The mode is set up before the bet screen opens, because building the arena registers the
    // money pile that the bet screen then fills.
    GameManager::Instance()->PlayerVsPlayer();
    BetAmountSelectUi();
}

void UiManager::StartGame() {
    // The game flow goes first, so the screen reads the round and the mode as the started level
    // leaves them.
    GameManager::Instance()->LevelStarted();
    LevelStartedUi();
}

void UiManager::NextRound() { StartGame(); }

void UiManager::TournamentNextMatch() {
    GameManager* game = GameManager::Instance();
    // Match is raised before Tournament is called, so the next match is set up under its new
    // number. It counts from 0: the third match has the value 2.
    game->Match += 1;
    game->Tournament();
}

void UiManager::TournamentComplete() {
    // The level is completed while the bet is still set, since StartScreenBackUI clears it.
    GameManager::Instance()->LevelCompleted();
    StartScreenBackUI();
}

void UiManager::TournamentFailedRestart() {
    GameManager* game = GameManager::Instance();
    game->GameOver(true);
    game->StartSceen();
    // The map opens last, so it replaces whatever screen the two calls above have put up.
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
    // The count runs from 2 to 4 and wraps round: one more than 4 gives 5, which becomes 2. As the
    // player is included, that means one to three enemies.
    if (game->SetNumberOfPlayers > 4) game->SetNumberOfPlayers = 2;
    game->ChangeEnemyCount();
}

void UiManager::EnemyMinus() {
    GameManager* game = GameManager::Instance();
    game->SetNumberOfPlayers -= 1;
    // Wraps the other way: one less than 2 gives 1, a table without an enemy, which becomes 4.
    if (game->SetNumberOfPlayers <= 1) game->SetNumberOfPlayers = 4;
    game->ChangeEnemyCount();
}

// The two close handlers only decide about an ad; with the aggressive setting off or no ads
// manager they do nothing, and neither switches a screen.
void UiManager::CloseHappyWheelScreen() { ShowInterstitialWhenAggressive(); }

void UiManager::CloseChestsScreen() { ShowInterstitialWhenAggressive(); }

void UiManager::SetName() {
    engine::UiTextInput* field = NameInputField.Get();
    if (!field) return;
    // A name that shows nothing (empty, blanks, or only zero-width and direction marks) would leave
    // the name plate empty, so it is refused like the empty text.
    if (!engine::UiTextInput::ShowsNothing(field->Text())) {
        StorageManager::Instance()->SetPlayerName(field->Text());
        SetActive(NameSelectCanvas, false);
        StartScreenUI();
        return;
    }
    GetWorld().Tweens().ShakePosition(field->Object(), 0.5f, engine::Vec3{4.0f, 4.0f, 4.0f}, 20, 90.0f, true);
    // The stored name and the open screen stay as they are after a refusal. TextFieldFeedback
    // answers the field's Refused signal by showing its hint until the text changes.
    field->Refuse();
}

void UiManager::NextCountry() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetPlayerCountry(engine::SaturatingAdd(storage->PlayerCountry(), 1));
    // The raised index is stored first and corrected afterwards: with five countries, 4 becomes 5
    // and then 0. With an empty list the index is 0, which RefreshSelectedCountry ignores.
    if (storage->PlayerCountry() >= static_cast<int32_t>(Config().Player.Countries.size())) storage->SetPlayerCountry(0);
    RefreshSelectedCountry();
}

void UiManager::PreviousCountry() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetPlayerCountry(engine::SaturatingAdd(storage->PlayerCountry(), -1));
    // Stepping back from the first of five countries gives -1, which becomes 4. An empty list
    // leaves -1, and RefreshSelectedCountry ignores that as well.
    if (storage->PlayerCountry() < 0)
        storage->SetPlayerCountry(static_cast<int32_t>(Config().Player.Countries.size()) - 1);
    RefreshSelectedCountry();
}

void UiManager::SetPointerDown(bool i_Input, engine::Vec2 i_ScreenPosition) {
    // Presses before the game has started are dropped. Afterwards the two flags are kept as
    // opposites, and the time and place of the press are stored with them.
    if (!GameManager::Instance()->IsGameStarted) return;
    PointerDown = i_Input;
    PointerDownTime = static_cast<float>(GetWorld().Time().GameTime());
    PointerUp = !i_Input;
    InitialTapPosition = engine::Vec3{i_ScreenPosition.x, i_ScreenPosition.y, 0.0f};
}

void UiManager::SetPointerUp(bool i_Input) {
    // The counterpart of SetPointerDown under the same condition. It flips the flags but keeps the
    // stored time and position, so they still describe the press after the release.
    if (!GameManager::Instance()->IsGameStarted) return;
    PointerUp = i_Input;
    PointerDown = !i_Input;
}

// ---------------------------------------------------------------------------------------------
// Captions

std::string UiManager::IntToString(int i_RoundInt) {
    // Rounds one to five are spelled out; from there on the caption uses digits, so 6 gives "6".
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
    // The draw panel names the round that follows: a draw in round 2 reads "ROUND THREE", while
    // the other captions show the current round.
    SetText(RoundTextDrawPanel, "ROUND " + IntToString(game->Round + 1));
    SetText(RoundTextTournamentTop, "- ROUND " + std::to_string(game->Round));
    // Match counts from 0, hence the added 1: the first match reads "MATCH ONE :".
    SetText(RoundWinMatchText, "MATCH " + IntToString(game->Match + 1) + " :");
    // These captions cover matches 0 to 2; with another number the label keeps its last text.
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
    const GameManager* game = GameManager::Instance();
    const BetSession& bet = game->Bet;
    // A stake stays in the player's money until the duel is decided, so it is subtracted for
    // display only: $500 with a bet of $50 shows $450.
    SetText(OwnedMoney, MoneyText(MoneyConverter::Substarction(game->PlayerMoney, bet.BetAmount())));
    SetText(BetAmount, MoneyText(bet.BetAmount()));
    // The prize depends on the number of players as well as on the bet, so these labels go stale
    // when either changes until this method runs again.
    const std::string winText = MoneyText(bet.AmountToWin(game->SetNumberOfPlayers));
    SetText(BetAmountInGame, winText);
    SetText(BetAmountBetCanvas, winText);
}

// ---------------------------------------------------------------------------------------------
// Bet steps

void UiManager::CountTap(bool i_Accepted) {
    // The count multiplies the plain bet steps, so holding a button makes them grow: with an
    // AddAmount of $10, a count of 3 gives $30 and the next step $40. A refused step lowers the
    // count again, so the following try is smaller and may still fit. Once the count has reached
    // 1, refusals cannot take it lower.
    if (i_Accepted) ++m_TapLength;
    else if (m_TapLength >= 2) --m_TapLength;
}

void UiManager::RaiseBet(const MoneyConverter& i_Step) {
    GameManager* game = GameManager::Instance();
    // The bet itself decides whether the step fits the balance. The pile grows only on an accepted
    // step, so it keeps pace with the bet, while the labels are rewritten either way.
    const bool accepted = game->Bet.RaiseBet(i_Step, game->PlayerMoney);
    if (accepted) {
        if (::MoneyStack* stack = MoneyStack.Get()) stack->AddMoney(i_Step);
    }
    CountTap(accepted);
    UpdateMoneyUi();
}

void UiManager::LowerBet(const MoneyConverter& i_Step) {
    // The configured minimum is passed as the floor for the lowered bet. RemoveMoney takes no
    // amount, unlike AddMoney on the way up, so the pile is not told the size of the step.
    const bool accepted = GameManager::Instance()->Bet.LowerBet(i_Step, Config().GamePlay.MinimumBetAmount);
    if (accepted) {
        if (::MoneyStack* stack = MoneyStack.Get()) stack->RemoveMoney();
    }
    CountTap(accepted);
    UpdateMoneyUi();
}

void UiManager::MoneyPlus() { RaiseBet(MoneyConverter::Multiply(Config().GamePlay.AddAmount, m_TapLength)); }

// Despite the name, the step is a tenth of the balance: $2000 gives $200 on each repeat, since
// betting leaves the balance unchanged. The tap count plays no part in its size.
void UiManager::MoneyBetDouble() { RaiseBet(MoneyConverter::GetPurcentage(GameManager::Instance()->PlayerMoney, 0.1f)); }

void UiManager::MoneyMinus() { LowerBet(MoneyConverter::Multiply(Config().GamePlay.AddAmount, m_TapLength)); }

// The step is a tenth of the current bet, so it shrinks as the bet falls: $1000 loses $100, and
// the remaining $900 then loses $90.
void UiManager::MoneyBetSplit() { LowerBet(MoneyConverter::GetPurcentage(GameManager::Instance()->Bet.BetAmount(), 0.1f)); }

void UiManager::MoneyAllIn() {
    GameManager* game = GameManager::Instance();
    // The whole balance becomes the bet, which leaves zero in the balance label. The pile is given
    // the full bet here rather than a single step.
    game->Bet.SetBet(game->PlayerMoney);
    if (::MoneyStack* stack = MoneyStack.Get()) stack->DoubleBet(game->Bet.BetAmount());
    UpdateMoneyUi();
}

// ---------------------------------------------------------------------------------------------
// Hold-to-repeat

void UiManager::StartRepeatedStep(const char* i_Name) {
    // The count is reset before the first run, because the step reads it. That run comes at once
    // and the repeats follow every 0.2 seconds, so a button held for one second makes about six
    // steps. The name must be one registered in OnCreate.
    m_TapLength = 0;
    RunCall(i_Name);
    CallRepeating(i_Name, 0.2f, 0.2f);
}

void UiManager::MoneyPlusTrigger(bool i_IsDown) {
    // A press starts the step and a release cancels it by the same name, so the two have to match.
    // The four triggers share one tap count, and a press on any of them starts it afresh.
    if (i_IsDown) StartRepeatedStep("MoneyPlus");
    else CancelCall("MoneyPlus");
}

void UiManager::MoneyFastPlusTrigger(bool i_IsDown) {
    if (i_IsDown) StartRepeatedStep("MoneyBetDouble");
    else CancelCall("MoneyBetDouble");
}

void UiManager::MoneyMinusTrigger(bool i_IsDown) {
    if (i_IsDown) StartRepeatedStep("MoneyMinus");
    else CancelCall("MoneyMinus");
}

void UiManager::MoneyFastMinusTrigger(bool i_IsDown) {
    if (i_IsDown) StartRepeatedStep("MoneyBetSplit");
    else CancelCall("MoneyBetSplit");
}

// ---------------------------------------------------------------------------------------------
// Claim

void UiManager::SetWinButtonsActive(bool i_Active) {
    for (const engine::Ref<engine::SceneObject>* button : {&ClaimButton, &TripleButton, &DoubleButton})
        SetActive(*button, i_Active);
}

void UiManager::ShrinkWinButtons() {
    engine::TweenManager& tweens = GetWorld().Tweens();
    if (engine::SceneObject* claim = ClaimButton.Get()) tweens.Scale(*claim, 0.0f, 0.5f);
    if (engine::SceneObject* triple = TripleButton.Get()) tweens.Scale(*triple, 0.0f, 0.5f);
    if (engine::SceneObject* twice = DoubleButton.Get()) {
        engine::Ref<UiManager> self(this);
        // The three buttons shrink over the same half second, so the end of one stands for all.
        // The callback hangs on the double button, which therefore has to be set for the reset to
        // run.
        tweens.Scale(*twice, 0.0f, 0.5f).OnComplete([self] {
            if (UiManager* ui = self.Get()) ui->ResetButtonScaleAndDisable();
        });
    }
}

void UiManager::ResetButtonScaleAndDisable() {
    for (const engine::Ref<engine::SceneObject>* button : {&ClaimButton, &TripleButton, &DoubleButton}) {
        if (engine::SceneObject* object = button->Get()) {
            // The scale goes back to one as the button is switched off, because the next win only
            // switches the buttons on and would otherwise show them at size zero.
            object->SetLocalScale(engine::Vec3::One());
            object->SetActive(false);
        }
    }
}

void UiManager::PvpLevelCompletedClaim() {
    // The win is claimed once: a second tap while the button shrinks, a triple confirmed after
    // the claim or a claim after a double would complete the level again (a doubled win streak
    // and level).
    if (!m_IsWinOnOffer) return;
    // Cleared before anything else happens, so a further call returns at the test above. Besides a
    // direct call, TripleEarningConfirm reaches this method by name after a delay.
    m_IsWinOnOffer = false;
    ClaimMoney();
    GameManager::Instance()->LevelCompleted();
}

void UiManager::ClaimMoney() {
    ShrinkWinButtons();
    // An earlier count-up is stopped first, so two of them never write the same labels in turn.
    if (ClaimMoneyRoutine != 0) {
        StopRoutine(ClaimMoneyRoutine);
        ClaimMoneyRoutine = 0;
    }
    ClaimMoneyRoutine = StartRoutine(IEClaimMoney());
}

engine::Routine UiManager::IEClaimMoney() {
    GameManager* game = GameManager::Instance();
    const MoneyConverter won = game->Bet.WinAmount();
    // The balance already holds the win, so the count starts below it: with $600 and a win of $100
    // it runs from $500 to $600.
    const MoneyConverter base = MoneyConverter::Substarction(game->PlayerMoney, won);
    // Single precision on purpose: the tenth sum is 1.0000001, so the loop runs exactly ten times.
    float progress = 0.0f;
    // The notes fly from a little above the win label.
    if (MoneyFx* fx = MoneyFx::Instance.Get(); fx && WinAmountText) {
        const engine::Vec3 label = WinAmountText->Object().Position();
        fx->DoPlayMoneyFx({label.x, label.y + 0.1f * engine::UiLayout::k_ReferenceSize.y, label.z});
    }
    while (progress < 1.0f) {
        progress += 0.1f;
        // The win label falls by what the balance label gains. In the third pass of a $100 win
        // over a base of $500, the part is $30, the win shows $70 and the balance $530. Ten passes
        // of 0.25 seconds take 2.5 seconds.
        const MoneyConverter part = MoneyConverter::GetPurcentage(won, progress);
        SetText(WinAmountText, MoneyText(MoneyConverter::Substarction(won, part)));
        SetText(OwnedMoney, MoneyText(MoneyConverter::Addition(part, base)));
        co_await engine::WaitSeconds{0.25f};
    }
    // The last texts do not come from the shares, so a rounding difference in the tenth pass
    // cannot remain on the screen.
    SetText(WinAmountText, "$0");
    UpdateMoneyUi();
    co_await engine::WaitSeconds{1.0f};
    // The start screen follows one second after the count, about 3.5 seconds after the claim. The
    // game is looked up again here instead of reusing the pointer taken before the waits.
    GameManager::Instance()->StartSceen();
    StartScreenUI();
}

void UiManager::TripleEarning() {
    if (!CanTripleWin()) return;
    // Passes the request on and changes nothing here; the flag, the label and the buttons change
    // in TripleEarningConfirm.
    GameManager::Instance()->OnClickedClaimX3();
}

void UiManager::TripleEarningConfirm() {
    m_IsWinTripled = true;
    // The amount is read from the bet again, so the win has to be tripled there before this method
    // is called for the label to show it.
    SetText(WinAmountText, MoneyText(GameManager::Instance()->Bet.WinAmount()));
    // The buttons go at once, so none can be tapped during the half second before the claim. The
    // claim is scheduled by name, which lets AbandonRunningFlows cancel it if a reset comes first.
    SetWinButtonsActive(false);
    CallLater("PvpLevelCompletedClaim", 0.5f);
}

void UiManager::Double() {
    // Shares its flag with the claim, so a win is either claimed or staked again, and only once.
    if (!m_IsWinOnOffer) return;
    m_IsWinOnOffer = false;
    ShrinkWinButtons();
    GameManager* game = GameManager::Instance();
    game->IsDouble = true;
    // The replay stakes exactly the win just made, which stays in the balance until the replay
    // is decided, as any stake does: a won replay pays the stake times the players (more than
    // claiming), a lost one takes the stake when the loss is accepted, which leaves the balance at
    // its value before the first duel less the first bet, never below zero.
    // The balance already holds the win, so the stake fits; should it ever not, it is held to
    // the balance like any bet. The replay's win is decided when the replay is won.
    game->Bet.StakeWin(game->PlayerMoney);
    UpdateMoneyUi();
    // The arena is built after the stake is set and before the pile is used, because the pile
    // reached below belongs to the new table.
    game->PlayerVsPlayer();
    // The new table's pile registered itself as its arena was built; it shows the stake.
    if (::MoneyStack* stack = MoneyStack.Get()) stack->DoubleBet(game->Bet.BetAmount());
    // The round starts directly, without the bet screen, as the stake is already fixed.
    StartGame();
}

// ---------------------------------------------------------------------------------------------
// Reward count-up

void UiManager::ClaimMoneyAmount(MoneyConverter i_Amount, engine::SceneObject* i_Parent, engine::Vec3 i_StartPos,
                                 std::string OnComplete, float Delay) {
    // The routine's id is not kept, so this count-up is ended early by StopAllRoutines rather than
    // by a later claim.
    StartRoutine(IEClaimMoneyAmount(i_Amount, i_Parent, i_StartPos, std::move(OnComplete), Delay));
}

// The amount, position and name are taken by value: a coroutine keeps its own copies across its
// waits, while a reference could outlive the caller's object.
engine::Routine UiManager::IEClaimMoneyAmount(MoneyConverter i_Amount, engine::SceneObject*, engine::Vec3 i_StartPos,
                                              std::string OnComplete, float Delay) {
    // The reward must already be in the balance when this runs. With $700 that include a reward of
    // $200, the count starts at $500 and shows $600 after the fifth pass.
    const MoneyConverter base = MoneyConverter::Substarction(GameManager::Instance()->PlayerMoney, i_Amount);
    // Single precision on purpose, as in the claim count-up: ten passes.
    float progress = 0.0f;
    if (MoneyFx* fx = MoneyFx::Instance.Get()) fx->DoPlayMoneyFx(i_StartPos);
    while (progress < 1.0f) {
        progress += 0.1f;
        SetText(OwnedMoney, MoneyText(MoneyConverter::Addition(MoneyConverter::GetPurcentage(i_Amount, progress), base)));
        co_await engine::WaitSeconds{0.25f};
    }
    UpdateMoneyUi();
    // An empty name means that nothing follows. Any other has to be registered in OnCreate, and it
    // runs after Delay seconds counted from the end of the count-up.
    if (!OnComplete.empty()) CallLater(OnComplete, Delay);
}

// ---------------------------------------------------------------------------------------------
// Extra-cash offer

namespace {

// Gives null for an unset reference as well as for an object without children, so callers test a
// single result.
engine::SceneObject* FirstChild(const engine::Ref<engine::SceneObject>& i_Object) {
    engine::SceneObject* object = i_Object.Get();
    return object && object->ChildCount() > 0 ? &object->Child(0) : nullptr;
}

} // namespace

void UiManager::RewardVideoPopUp() {
    DisableAllCanvases();
    if (engine::SceneObject* panel = FirstChild(RewardVideoCanvas)) panel->SetLocalScale(engine::Vec3::One());
    const GamePlayVariablesEditor& play = Config().GamePlay;
    // The configured limits are whole percentages, turned into fractions here: 20 and 50 give a
    // share between 0.2 and 0.5, so a balance of $1000 leads to an offer between $200 and $500.
    const float share = engine::Random::Range(static_cast<float>(play.MinRVMoneyPurcentage) / 100.0f,
                                              static_cast<float>(play.MaxRVMoneyPurcentage) / 100.0f);
    GameManager* game = GameManager::Instance();
    // The drawn amount is stored in the game before it is shown, and HideRewardVideoACanvas counts
    // up that same value, so the offer and the count-up agree.
    game->RewardAmount = MoneyConverter::GetPurcentage(game->PlayerMoney, share);
    SetText(RewardAmount, MoneyText(game->RewardAmount));
    SetActive(RewardVideoCanvas, true);
    SetActive(RewardVideoNoThanksButton, true);
    SetActive(RewardVideoYesButton, true);
}

void UiManager::RewardVideoYes() { GameManager::Instance()->OnClickedYesExtraCashRewardVideo(); }

void UiManager::HideRewardVideoACanvas() {
    // Only the two buttons go at this point. The canvas stays up during the 2.5 seconds of the
    // count-up and closes one second later through the call named below.
    SetActive(RewardVideoNoThanksButton, false);
    SetActive(RewardVideoYesButton, false);
    engine::SceneObject* panel = FirstChild(RewardVideoCanvas);
    // Without a panel the notes start from the origin.
    const engine::Vec3 start = panel ? panel->Position() : engine::Vec3::Zero();
    StartRoutine(IEClaimMoneyAmount(GameManager::Instance()->RewardAmount, panel, start, "HideRewardVideoCanvas", 1.0f));
}

void UiManager::HideRewardVideoCanvas() {
    SetActive(RewardVideoCanvas, false);
    StartScreenUI();
}

// ---------------------------------------------------------------------------------------------
// Duel offers

void UiManager::RevivePlayer() {
    GameManager::Instance()->OnClickedRevive();
    // The revive prompt is not among the screens DisableAllCanvases hides, so it has to be closed
    // here.
    HideReviveYesOrNo();
}

void UiManager::TryOnceYes() {
    GameManager::Instance()->OnClickedYesTryOnce();
    HideTryCanvas();
}

void UiManager::GetExtraBullet() {
    SetActive(ExtraBulettYesNoCanvas, false);
    GameManager::Instance()->OnClickedYesExtraBullet();
}

void UiManager::GetShield() {
    GameManager::Instance()->OnClickedYesShield();
    SetActive(ShieldYesNoCanvas, false);
}

void UiManager::HideExtraBulletButton() {
    engine::SceneObject* button = ExtraBulletButton.Get();
    if (!button) return;
    // The rest position is stored before the slide, so that disableExtraBulletButton can restore
    // it. A second call during the slide would store a place halfway, so one slide has to end
    // before the next begins.
    m_BulletButtonInitialPos = button->Position();
    // The button leaves past the right edge by the margin and keeps its height and depth; the
    // shield button leaves to the left.
    const engine::Vec3 target{k_ScreenWidth + k_SlideAwayMargin, m_BulletButtonInitialPos.y, m_BulletButtonInitialPos.z};
    engine::Ref<UiManager> self(this);
    GetWorld().Tweens().Move(*button, target, 1.0f).OnComplete([self] {
        if (UiManager* ui = self.Get()) ui->disableExtraBulletButton();
    });
}

void UiManager::disableExtraBulletButton() {
    engine::SceneObject* button = ExtraBulletButton.Get();
    if (!button) return;
    // Put back while being switched off, so the next ShowPowerUps finds the button in its usual
    // place and not beyond the edge.
    button->SetPosition(m_BulletButtonInitialPos);
    button->SetActive(false);
}

void UiManager::HideShieldButton() {
    engine::SceneObject* button = ShieldButton.Get();
    if (!button) return;
    m_ShieldButtonInitialPos = button->Position();
    // A negative x lies beyond the left edge, so the margin alone is enough and the screen width
    // is not needed.
    const engine::Vec3 target{-k_SlideAwayMargin, m_ShieldButtonInitialPos.y, m_ShieldButtonInitialPos.z};
    engine::Ref<UiManager> self(this);
    GetWorld().Tweens().Move(*button, target, 1.0f).OnComplete([self] {
        if (UiManager* ui = self.Get()) ui->disableShieldButton();
    });
}

void UiManager::disableShieldButton() {
    if (engine::SceneObject* button = ShieldButton.Get()) {
        button->SetPosition(m_ShieldButtonInitialPos);
        button->SetActive(false);
    }
    // The first entry of the list is taken as the player who bought the shield. The drone appears
    // only now, one second after HideShieldButton, when the button has left the screen.
    const std::vector<engine::Ref<PlayerController>>& players = GameManager::Instance()->PlayerList;
    if (players.empty()) return;
    if (const PlayerController* player = players[0].Get()) {
        if (::Drone* drone = player->Drone.Get()) drone->Object().SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Spent money

void UiManager::SubstractMoney(MoneyConverter i_Amount) {
    // Only labels change here: the amount has to be taken from the balance beforehand, as
    // UpdateMoneyUi shows whatever the game holds.
    SetText(MoneyReductionTween, "- $" + i_Amount.GetString());
    // The text is set before the object is switched on, since enabling is what plays TextTween's
    // pop-out on an object that carries it. The pop-out switches its object off at the end, so the
    // next payment enables it anew.
    if (engine::UiLabel* label = MoneyReductionTween.Get()) label->Object().SetActive(true);
    UpdateMoneyUi();
}
