/*
 * Takes a duel game from arena set-up through its rounds to the payout. The mode methods tear down
 * the arena, empty the duelist slots and build the next arena; LevelStarted then drops the dead
 * and opens a round, and CheckIfGameEnded turns a finished volley into a loss, draw or win and
 * schedules the matching panel by its registered name. Balance changes go through AddMoney and
 * SubstractMoney, which save and announce them. Rewarded videos are held as offers stamped with
 * m_GameSerial, tested every frame while held and again before the reward runs.
 */
#include "duel/GameManager.h"

#include "duel/DuelJournal.h"

#include <algorithm>
#include <utility>

#include "ads/AdsManager.h"
#include "duel/CylenderRotator2D.h"
#include "duel/PlayerController.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/MoneyStack.h"
#include "meta/Outfit.h"
#include "meta/RewardTimer.h"
#include "meta/Weapon.h"
#include "ui/HideShowTween.h"
#include "ui/UiManager.h"

namespace {

// The tuning asset, or its construction defaults when no asset could be loaded.
const GameConfig& Config() {
    // Asked on each call, so having used the defaults once does not stop a later call from
    // returning the asset.
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

// May be null, so callers test the result before showing a panel.
UiManager* Ui() { return UiManager::Instance.Get(); }

} // namespace

void GameManager::OnAwakeEvent() {
    GameManagerBase::OnAwakeEvent();
    StorageManager* storage = StorageManager::Instance();
    // Replaces the stored current level with the highest one reached each time the manager is
    // created.
    storage->SetCurrentLevel(storage->HighScoreLevel());
    PlayerMoney = storage->LoadMoney();
    // These names are the keys for CallLater, CallRepeating and CancelCall below; a renamed call
    // must change in all of those places.
    RegisterCall("ChestAndSpinTimer", [this] { ChestAndSpinTimer(); });
    RegisterCall("DisplayLevelFailedUI", [this] { DisplayLevelFailedUI(); });
    RegisterCall("LevelWonUI", [this] { LevelWonUI(); });
    RegisterCall("DrawUI", [this] { DrawUI(); });
    RegisterCall("DrawSurvivorsUI", [this] { DrawSurvivorsUI(); });
    CallRepeating("ChestAndSpinTimer", 0.0f, 1.0f);
}

// The chest and wheel timer; the call runs every second from creation.
void GameManager::ChestAndSpinTimer() { RewardTimer::Tick(m_IsHWAnimated, m_IsChestAnimated); }

// ---------------------------------------------------------------------------------------------
// Arena set-up

void GameManager::DestroyCurrentLevel() {
    // IsOfferOpen compares this count first, so moving it on ends each offer made for the arena
    // being removed.
    ++m_GameSerial;
    if (engine::SceneObject* level = CurrentLevel.Get()) GetWorld().Destroy(*level);
    // If the next InstantiateLevel fails, CurrentLevel is then empty instead of still naming the
    // destroyed arena.
    CurrentLevel.Reset();
}

void GameManager::InstantiateLevel(int i_Index) {
    const std::vector<std::string>& names = Config().Levels.Levels;
    // A bad index only logs: nothing is built and CurrentLevel keeps its value, which is empty
    // after DestroyCurrentLevel.
    if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= names.size()) {
        engine::Log::Error("GameManager: no arena at Levels[" + std::to_string(i_Index) + "]");
        return;
    }
    const std::string& name = names[static_cast<std::size_t>(i_Index)];
    for (const engine::Template& level : LevelTemplates) {
        // Matched by name, so the order of LevelTemplates does not matter; the first template with
        // the name is used.
        if (level.Name() == name) {
            CurrentLevel = &GetWorld().Instantiate(level);
            return;
        }
    }
    engine::Log::Error("GameManager: LevelTemplates has no arena template named \"" + name + "\"");
}

void GameManager::ResetBarell() {
    if (CylenderRotator2D* barell = Barell.Get()) barell->ResetBarell();
}

// Leaves IsGameStarted, IsGameWon and m_DrawCalled alone; the mode methods reset the first two
// themselves, and LevelStarted resets the third.
void GameManager::ClearDuelFlags() {
    IsDuelStarted = false;
    IsRoundEnded = false;
    IsGameOver = false;
}

void GameManager::StartSceen() {
    DestroyCurrentLevel();
    CurrentLevelIndex = 0;
    InstantiateLevel(0);
}

void GameManager::PlayerVsPlayer() {
    IsPVP = true;
    DestroyCurrentLevel();
    ResetBarell();
    IsGameStarted = false;
    IsGameWon = false;
    Round = 0;
    Match = 0;
    NumberOfPlayers = 2;
    // Two empty slots, sized before the arena is built so that they exist when the duelists write
    // themselves in by sibling index.
    PlayerList.assign(2, {});
    ClearDuelFlags();
    CurrentLevelIndex = 1;
    InstantiateLevel(1);
}

void GameManager::Tournament() {
    IsPVP = false;
    DestroyCurrentLevel();
    ResetBarell();
    IsGameStarted = false;
    IsGameWon = false;
    Round = 0;
    // Match 0 has 2 duelists in Levels[1], match 1 has 3 in Levels[2] and match 2 has 4 in
    // Levels[3].
    NumberOfPlayers = Match + 2;
    PlayerList.assign(static_cast<std::size_t>(NumberOfPlayers), {});
    ClearDuelFlags();
    CurrentLevelIndex = 1;
    InstantiateLevel(Match + 1);
    if (UiManager* ui = Ui()) ui->StartGame();
    if (Match == 2 && Config().Ads.IsAdsAggressive) {
        if (AdsManager* ads = Managers::Instance()->Ads.Get()) ads->ShowInterstitial({}, k_PlacementNone);
    }
}

void GameManager::ChangeEnemyCount() {
    IsGameStarted = false;
    IsGameWon = false;
    Round = 0;
    NumberOfPlayers = SetNumberOfPlayers;
    // A negative count cast to size_t would ask for an enormous list, so it becomes an empty one.
    PlayerList.assign(static_cast<std::size_t>(NumberOfPlayers < 0 ? 0 : NumberOfPlayers), {});
    ClearDuelFlags();
    DisableTemporaryOutfit();
    ResetBarell();
    DestroyCurrentLevel();
    // The arena of N duelists is Levels[N - 1], as for the tournament's matches.
    if (NumberOfPlayers >= 2 && NumberOfPlayers <= 4) CurrentLevelIndex = NumberOfPlayers - 1;
    // For 4 duelists the index is 3. A count outside 2 to 4 keeps the previous index, so the same
    // arena is built again.
    InstantiateLevel(CurrentLevelIndex);
    UiManager* ui = Ui();
    if (!IsDouble) {
        if (ui) ui->LevelLoadedUi();
    } else {
        // Used up here, so the next change of enemy count goes back to the ordinary LevelLoadedUi
        // path.
        IsDouble = false;
        if (ui) {
            ui->StartGame();
            // The new arena's pile registered itself as the arena was built.
            if (MoneyStack* stack = ui->MoneyStack.Get()) stack->DoubleBet(Bet.BetAmount());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Rounds

void GameManager::LevelLoaded() {
    GameManagerBase::LevelLoaded();
    // After a reset the game in progress is abandoned: its stake was never taken, its pending
    // result screens do not come, and the start screen shows the stored balance.
    for (const char* pending : {"DisplayLevelFailedUI", "LevelWonUI", "DrawUI", "DrawSurvivorsUI"}) CancelCall(pending);
    Bet.Clear();
    IsDouble = false;
    IsGameStarted = false;
    // Also moves m_GameSerial on through DestroyCurrentLevel, which ends the abandoned game's
    // reward offers.
    StartSceen();
    if (UiManager* ui = Ui()) ui->StartScreenUI();
}

// Opens the first round, and also the next one after a revive. Clearing m_DrawCalled lets the
// coming volley report a draw again, and ResetForNextRound must run before RoundStarted so that
// the event goes out with only living duelists listed.
void GameManager::LevelStarted() {
    m_DrawCalled = false;
    IsDuelStarted = false;
    IsGunLoaded = false;
    PlayerShot = false;
    ++Round;
    ResetForNextRound();
    // A tournament is one level from its first round to its end, so continues count once.
    if (Round == 1 && Match == 0) GameManagerBase::LevelStarted();
    RoundStarted();
    IsGameStarted = true;
}

void GameManager::RoundStarted() { OnRoundStarted.Raise(); }

// Keeps the living duelists in their order, so a living human stays at element 0. Empty slots are
// dropped with the dead. NumberOfPlayers becomes the count this round starts with, which draws are
// judged against: if one of 4 dies, the next round starts with 3, and 3 alive after its volley
// means nobody died.
void GameManager::ResetForNextRound() {
    std::vector<engine::Ref<PlayerController>> survivors;
    for (const engine::Ref<PlayerController>& player : PlayerList) {
        if (player && !player->IsDead) survivors.push_back(player);
    }
    PlayerList = std::move(survivors);
    NumberOfPlayers = static_cast<int>(PlayerList.size());
    m_DrawCalled = false;
}

// The dead and empty slots are not waited for, so an empty list also counts as everyone having
// shot.
bool GameManager::CheckIfAllPlayerShot() const {
    for (const engine::Ref<PlayerController>& player : PlayerList) {
        if (player && !player->HasShot && !player->IsDead) return false;
    }
    return true;
}

int GameManager::GetNumberOfSurvivors() const {
    int survivors = 0;
    for (const engine::Ref<PlayerController>& player : PlayerList) {
        if (player && !player->IsDead) ++survivors;
    }
    return survivors;
}

void GameManager::CheckIfGameEnded() {
    // Without duelists there is no human at element 0 to judge.
    if (PlayerList.empty()) return;
    const float delay = Config().HUD.UiDefaultDelay;
    const PlayerController* human = PlayerList[0].Get();
    const int survivors = GetNumberOfSurvivors();
    // An empty human slot counts as a dead human. The human's death is tested first, so a volley
    // that kills everyone is a loss. With 3 duelists and the human alive, 3 or 2 survivors make a
    // draw and 1 makes a win.
    const RoundResult result = RoundOutcome(!human || human->IsDead, survivors, NumberOfPlayers);
    if (result == RoundResult::Lost) {
        // Further calls for the same loss stop here, so the journal line and the panel come once.
        // RevivePlayer clears the flag, so a later loss is reported again.
        if (IsGameOver) return;
        IsGameOver = true;
        IsGameStarted = false;
        DuelJournal::Write("round " + std::to_string(Round) + " lost");
        CallLater("DisplayLevelFailedUI", delay);
        return;
    }
    if (result == RoundResult::Draw) {
        // Stays set until the next round starts, so repeated checks of one volley schedule one
        // draw panel.
        if (!m_DrawCalled) {
            DuelJournal::Write("round " + std::to_string(Round) + " draw, " + std::to_string(survivors) + " alive");
            Draw();
        }
        return;
    }
    if (IsGameWon) return;
    IsGameWon = true;
    DuelJournal::Write("round " + std::to_string(Round) + " won");
    // The payout uses the chosen number of duelists, because NumberOfPlayers shrinks as the dead
    // are dropped between rounds. With a stake of 100 and a win of 300, a balance of 1000 goes to
    // 900 and then to 1200.
    if (IsPVP) {
        // The stake comes back as part of the win, so the net gain is WinAmount - BetAmount.
        const MoneyConverter won = Bet.DecideWin(SetNumberOfPlayers);
        SubstractMoney(Bet.BetAmount());
        AddMoney(won);
    }
    IsGameStarted = false;
    CallLater("LevelWonUI", delay);
}

void GameManager::Draw() {
    m_DrawCalled = true;
    // Every duelist of the round still alive is a plain draw; otherwise the survivors' panel.
    const bool nobodyDied = GetNumberOfSurvivors() == NumberOfPlayers;
    // Relies on NumberOfPlayers still being the count at the start of the round: 3 alive of 3
    // gives DrawUI, 2 alive of 3 gives DrawSurvivorsUI.
    CallLater(nobodyDied ? "DrawUI" : "DrawSurvivorsUI", Config().HUD.UiDefaultDelay);
}

void GameManager::DrawUI() {
    UiManager* ui = Ui();
    if (!ui) return;
    if (IsPVP) ui->LevelDrawUi();
    else ui->TournamentRoundWinUi();
}

void GameManager::DrawSurvivorsUI() {
    UiManager* ui = Ui();
    if (!ui) return;
    // Only a bet duel tells the two kinds of draw apart; a tournament shows the same panel for
    // both.
    if (IsPVP) ui->LevelDrawSurvivorsUi();
    else ui->TournamentRoundWinUi();
}

void GameManager::LevelWonUI() {
    UiManager* ui = Ui();
    if (IsPVP) {
        if (ui) ui->LevelWonUi();
        return;
    }
    // Matches 0 and 1 lead on to another match, and match 2 ends the tournament. The storage
    // writes in these cases happen even when there is no UI to show a panel.
    switch (Match) {
    case 0:
        if (ui) ui->TournamentMatchWinUI();
        break;
    case 1:
        StorageManager::Instance()->SetLostLastMatch(false);
        if (ui) ui->TournamentMatchWinUI();
        break;
    case 2:
        if (ui) ui->TournamentWinUI();
        // The world map reads this key to mark the country as won.
        GetWorld().Store().SetInt(SelectedCountryName, 1);
        break;
    default:
        break;
    }
}

void GameManager::DisplayLevelFailedUI() {
    UiManager* ui = Ui();
    if (!ui) return;
    if (IsPVP) ui->LevelLostUi();
    else ui->TournamentFailedUI();
}

// ---------------------------------------------------------------------------------------------
// Ending a game

void GameManager::LevelCompleted() {
    // Ends the offers still open for this game, such as an unclaimed triple win.
    ++m_GameSerial;
    GameManagerBase::LevelCompleted();
    // The win was already added to the balance in CheckIfGameEnded, so clearing the bet takes no
    // money away.
    Bet.Clear();
    StorageManager* storage = StorageManager::Instance();
    // Saturating, so a counter at its maximum stays there instead of wrapping to a negative
    // number.
    storage->SetWinStreak(engine::SaturatingAdd(storage->WinStreak(), 1));
    storage->SetCurrentLevel(engine::SaturatingAdd(storage->CurrentLevel(), 1));
    storage->SetLostLastMatch(false);
}

void GameManager::LevelFailedNoContinue() {
    ++m_GameSerial;
    GameManagerBase::LevelFailedNoContinue();
    StorageManager* storage = StorageManager::Instance();
    storage->SetLostLastMatch(true);
    storage->SetWinStreak(0);
    // The stake is lost only when the loss is accepted.
    SubstractMoney(Bet.BetAmount());
    // Must follow the subtraction, which still reads the stake from Bet.
    Bet.Clear();
}

// ---------------------------------------------------------------------------------------------
// Money

void GameManager::AddMoney(MoneyConverter i_Amount) {
    // The balance is changed and saved before the event, so listeners that read either one get the
    // new amount. SubstractMoney keeps the same order.
    PlayerMoney = MoneyConverter::Addition(PlayerMoney, i_Amount);
    StorageManager::Instance()->SaveMoney(PlayerMoney);
    OnMoneyChanged.Raise();
}

void GameManager::SubstractMoney(MoneyConverter i_Amount) {
    PlayerMoney = MoneyConverter::Substarction(PlayerMoney, i_Amount);
    StorageManager::Instance()->SaveMoney(PlayerMoney);
    OnMoneyChanged.Raise();
}

// ---------------------------------------------------------------------------------------------
// Rewarded offers: only the success callback is passed, so a failed or closed video grants nothing.

void GameManager::OfferRewardVideo(const char* i_Placement, void (GameManager::*i_Reward)()) {
    AdsManager* ads = Managers::Instance()->Ads.Get();
    if (!ads) return;
    // Records the game, round and continue count of this moment; IsOfferOpen later compares them
    // with the current values to tell whether the offer still applies.
    auto offer = std::make_shared<RewardOffer>();
    offer->Placement = i_Placement;
    offer->Reward = i_Reward;
    offer->Game = m_GameSerial;
    offer->Round = Round;
    offer->Continues = CurrContinueAmount;
    const engine::Ref<GameManager> game(this);
    const std::weak_ptr<RewardOffer> taken = offer;
    // The callback holds the offer weakly: the offer holds the request, which holds the callback.
    offer->Request = ads->ShowRewardVideo(
        [game, taken, placement = std::string(i_Placement)](const std::string&) {
            // The video may end long after the click, so the manager and the offer are both looked
            // up again and either may be gone.
            GameManager* live = game.Get();
            const std::shared_ptr<RewardOffer> granted = taken.lock();
            if (live && granted) live->GrantOffer(granted);
            else DuelJournal::Write("reward " + placement + " dropped: its offer is over");
        },
        i_Placement);
    // Without a request the offer is not stored and is released when this method returns.
    if (offer->Request) m_Offers.push_back(std::move(offer));
}

// An offer lasts as long as the moment it was made for: the lost duel it would revive, the loading
// of the round it would arm, the won bet duel it would triple, the extra-cash pop-up, the game it
// belongs to.
bool GameManager::IsOfferOpen(const RewardOffer& i_Offer) const {
    // Applies to each placement, before the narrower conditions below.
    if (i_Offer.Game != m_GameSerial) return false;
    const PlayerController* human = PlayerList.empty() ? nullptr : PlayerList[0].Get();
    const std::string& placement = i_Offer.Placement;
    // The continue count closes a second offer for the same loss: both were made at count 0, and
    // the first revive raises it to 1.
    if (placement == k_PlacementRevive)
        return IsGameOver && human && human->IsDead && CurrContinueAmount == i_Offer.Continues;
    // Both items belong to the loading phase of one round: an offer made in round 2 is closed once
    // the gun is loaded or round 3 begins.
    if (placement == k_PlacementExtraBullet || placement == k_PlacementShield)
        return !IsGameOver && human && !human->IsDead && Round == i_Offer.Round && !IsGunLoaded;
    if (placement == k_PlacementClaimX3) {
        // The win is on offer until it is claimed, doubled or tripled.
        const UiManager* ui = UiManager::Instance.Get();
        return IsPVP && IsGameWon && ui && ui->CanTripleWin();
    }
    if (placement == k_PlacementExtraCash) {
        const UiManager* ui = UiManager::Instance.Get();
        const auto shown = [](const engine::Ref<engine::SceneObject>& i_Object) {
            return i_Object && i_Object->ActiveInHierarchy();
        };
        return ui && shown(ui->RewardVideoCanvas) && shown(ui->RewardVideoYesButton);
    }
    // Placements without a condition of their own, such as TryOnce, stay open until the game
    // serial moves on.
    return true;
}

void GameManager::GrantOffer(const std::shared_ptr<RewardOffer>& i_Offer) {
    const auto found = std::find(m_Offers.begin(), m_Offers.end(), i_Offer);
    // An offer already granted or closed is no longer in the list, which is what limits it to one
    // reward.
    if (found == m_Offers.end() || !IsOfferOpen(*i_Offer)) {
        DuelJournal::Write("reward " + i_Offer->Placement + " dropped: its offer is over");
        return;
    }
    // Removed before the reward runs, so a repeated success finds nothing to grant. The caller
    // holds its own shared_ptr, so i_Offer remains valid after the erase.
    m_Offers.erase(found);
    DuelJournal::Write("reward " + i_Offer->Placement + " granted");
    (this->*i_Offer->Reward)();
}

void GameManager::CloseEndedOffers() {
    // Keeps the removed offers alive until their requests have been withdrawn; m_Offers may have
    // held the last reference.
    std::vector<std::shared_ptr<RewardOffer>> ended;
    std::erase_if(m_Offers, [&](const std::shared_ptr<RewardOffer>& i_Offer) {
        if (IsOfferOpen(*i_Offer)) return false;
        ended.push_back(i_Offer);
        return true;
    });
    AdsManager* ads = ended.empty() ? nullptr : Managers::Instance()->Ads.Get();
    for (const std::shared_ptr<RewardOffer>& offer : ended)
        if (ads && ads->WithdrawRewardVideo(offer->Request))
            DuelJournal::Write("advert for " + offer->Placement + " withdrawn: its offer is over");
}

void GameManager::OnFrame() {
    GameManagerBase::OnFrame();
    // The flags that end an offer are plain fields that send no notice when they change, so the
    // offers are tested each frame.
    if (!m_Offers.empty()) CloseEndedOffers();
}

void GameManager::OnClickedRevive() { OfferRewardVideo(k_PlacementRevive, &GameManager::RevivePlayer); }

void GameManager::OnClickedYesExtraCashRewardVideo() {
    OfferRewardVideo(k_PlacementExtraCash, &GameManager::AddRewardedAmount);
}

void GameManager::OnClickedYesTryOnce() { OfferRewardVideo(k_PlacementTryOnce, &GameManager::SetTryOnceOutfit); }

void GameManager::OnClickedYesExtraBullet() {
    OfferRewardVideo(k_PlacementExtraBullet, &GameManager::LoadExtraBullet);
}

void GameManager::OnClickedYesShield() { OfferRewardVideo(k_PlacementShield, &GameManager::SetShield); }

void GameManager::OnClickedClaimX3() { OfferRewardVideo(k_PlacementClaimX3, &GameManager::WinAmountX3); }

void GameManager::RevivePlayer() {
    IsGameOver = false;
    // Makes other revive offers from this loss fail the test in IsOfferOpen.
    ++CurrContinueAmount;
    if (!PlayerList.empty()) {
        // Must come before LevelStarted, whose ResetForNextRound would drop a dead human and move
        // an opponent into element 0.
        if (PlayerController* human = PlayerList[0].Get()) human->Revive();
    }
    LevelStarted();
}

void GameManager::AddRewardedAmount() {
    AddMoney(RewardAmount);
    if (UiManager* ui = Ui()) ui->HideRewardVideoACanvas();
}

void GameManager::SetTryOnceOutfit() {
    StorageManager* storage = StorageManager::Instance();
    // The temporary flag set in each branch tells DisableTemporaryOutfit which selection to undo.
    if (IsWeapon) {
        storage->SetSelectedGun(TryOnceIndex);
        if (PlayerWeapon) PlayerWeapon->EnableSelectedGun();
        TempItemGun = true;
    } else {
        storage->SetSelectedOutfit(TryOnceIndex);
        if (PlayerOutfit) PlayerOutfit->EnableSelectedOutfit();
        TempItemOutfit = true;
    }
    if (UiManager* ui = Ui(); ui && ui->ShopTween) ui->ShopTween->HidePanel();
    // The balance is unchanged here; the event lets its listeners run after the new selection has
    // been stored.
    OnMoneyChanged.Raise();
}

void GameManager::LoadExtraBullet() {
    if (CylenderRotator2D* barell = Barell.Get()) barell->PreloadGun();
    if (UiManager* ui = Ui()) ui->HideExtraBulletButton();
}

void GameManager::SetShield() {
    // Set on the manager as well as on the duelist, so the flag holds even when the human's slot
    // is empty.
    IsPlayerShielded = true;
    if (!PlayerList.empty()) {
        if (PlayerController* human = PlayerList[0].Get()) human->SetShielded(true);
    }
    if (UiManager* ui = Ui()) ui->HideShieldButton();
}

void GameManager::WinAmountX3() {
    // Only the win still on offer is tripled: once it has been claimed or doubled (or tripled
    // already) a late video grants nothing.
    if (UiManager* ui = Ui(); ui && !ui->CanTripleWin()) return;
    // The win was paid once when the duel ended, so two more make three: after a win of 300,
    // another 600 is added for 900 in all. The amount is read before TripleWin updates the bet.
    AddMoney(MoneyConverter::Multiply(Bet.WinAmount(), 2));
    Bet.TripleWin();
    if (UiManager* ui = Ui()) ui->TripleEarningConfirm();
}

// Puts a tried item back to index 0, not to the item selected before the trial. Selections without
// a temporary flag are left alone, so calling this twice is harmless.
void GameManager::DisableTemporaryOutfit() {
    StorageManager* storage = StorageManager::Instance();
    if (TempItemOutfit) {
        storage->SetSelectedOutfit(0);
        TempItemOutfit = false;
    }
    if (TempItemGun) {
        storage->SetSelectedGun(0);
        TempItemGun = false;
    }
}
