#include "app/Autoplay.h"

#include <cstdio>
#include <ostream>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/MediationAdapter.h"
#include "duel/DuelJournal.h"
#include "sdk/ads/AdNetwork.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTextInput.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"
#include "ui/WorldMap.h"

namespace {

using Root = engine::Ref<engine::SceneObject> UiManager::*;

// Every screen root and overlay, by the name the transcript shows.
const std::pair<const char*, Root> k_Roots[] = {
    {"StartScreenCanvas", &UiManager::StartScreenCanvas},
    {"NameSelectCanvas", &UiManager::NameSelectCanvas},
    {"TournamentLevelSelectCanvas", &UiManager::TournamentLevelSelectCanvas},
    {"BetCanvas", &UiManager::BetCanvas},
    {"TapToStartCanvas", &UiManager::TapToStartCanvas},
    {"InGameCanvas", &UiManager::InGameCanvas},
    {"PowerUpsCanvas", &UiManager::PowerUpsCanvas},
    {"ExtraBulettYesNoCanvas", &UiManager::ExtraBulettYesNoCanvas},
    {"ShieldYesNoCanvas", &UiManager::ShieldYesNoCanvas},
    {"GameWonCanvas", &UiManager::GameWonCanvas},
    {"GameLostCanvas", &UiManager::GameLostCanvas},
    {"GameDrawCanvas", &UiManager::GameDrawCanvas},
    {"GameDrawSurvivorsCanvas", &UiManager::GameDrawSurvivorsCanvas},
    {"ReviveRewardVideoCanvas", &UiManager::ReviveRewardVideoCanvas},
    {"RewardVideoCanvas", &UiManager::RewardVideoCanvas},
    {"TournamentHeaderCanvas", &UiManager::TournamentHeaderCanvas},
    {"TournamentTopUICanvas", &UiManager::TournamentTopUICanvas},
    {"TournamentRoundCanvas", &UiManager::TournamentRoundCanvas},
    {"TournamentMatchWinCanvas", &UiManager::TournamentMatchWinCanvas},
    {"TournamentWinCanvas", &UiManager::TournamentWinCanvas},
    {"TournamentFailedCanvas", &UiManager::TournamentFailedCanvas},
    {"TournamentRewardChestCanvas", &UiManager::TournamentRewardChestCanvas},
    {"ShopButtonCanvas", &UiManager::ShopButtonCanvas},
    {"ShopCanvas", &UiManager::ShopCanvas},
    {"TryItOnceCanvas", &UiManager::TryItOnceCanvas},
    {"SpinAndTrophyButtonCanvas", &UiManager::SpinAndTrophyButtonCanvas},
    {"HappyWheelCanvas", &UiManager::HappyWheelCanvas},
    {"ChestsCanvas", &UiManager::ChestsCanvas},
};

bool Shown(const engine::Ref<engine::SceneObject>& i_Root) {
    const engine::SceneObject* root = i_Root.Get();
    return root && root->ActiveInHierarchy();
}

} // namespace

Autoplay::Autoplay(engine::World& i_World, Mode i_Mode, int i_Games, std::ostream& o_Transcript)
    : m_World(i_World), m_Mode(i_Mode), m_Games(i_Games), m_Out(o_Transcript), m_Meta(i_World, o_Transcript) {
    m_JournalToken = DuelJournal::OnEntry.Subscribe([this](std::string_view i_Line) { m_Out << i_Line << '\n'; });
    WatchAdverts();
}

Autoplay::~Autoplay() {
    DuelJournal::OnEntry.Unsubscribe(m_JournalToken);
    for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
}

void Autoplay::WatchAdverts() {
    // Every advert's outcome, as the ads manager reports it to all listeners.
    auto line = [this](std::string i_Text) { m_Out << "advert " << i_Text << '\n'; };
    auto& rewarded = AdsManager::RewardVideoEventsGlobal;
    auto& interstitial = AdsManager::InterstitialEventsGlobal;
    const auto a = rewarded.OpenEvent.Subscribe([this, line](const std::string& p) {
        m_AdvertOpen = true;
        line("rewarded " + p + " shown");
    });
    const auto b = rewarded.CloseEvent.Subscribe([this, line](const std::string& p, bool i_Rewarded) {
        m_AdvertOpen = false;
        m_AdvertWaitUntil = -1;
        line("rewarded " + p + (i_Rewarded ? " watched: reward granted" : " closed: no reward"));
    });
    const auto c = rewarded.FailEvent.Subscribe([this, line](const std::string& p, const IAdNetworkError& e) {
        m_AdvertOpen = false;
        m_AdvertWaitUntil = -1;
        line("rewarded " + p + " failed: " + e.description);
    });
    const auto d = interstitial.ShownEvent.Subscribe([line](const std::string& p) { line("interstitial " + p + " shown"); });
    const auto e = interstitial.CloseEvent.Subscribe([line](const std::string& p) { line("interstitial " + p + " closed"); });
    const auto f = interstitial.ShownFailEvent.Subscribe([line](const std::string& p, const IAdNetworkError& i_Error) {
        line("interstitial " + p + " failed: " + i_Error.description);
    });
    m_Unsubscribe.push_back([a, b, c, d, e, f] {
        auto& rv = AdsManager::RewardVideoEventsGlobal;
        auto& is = AdsManager::InterstitialEventsGlobal;
        rv.OpenEvent.Unsubscribe(a);
        rv.CloseEvent.Unsubscribe(b);
        rv.FailEvent.Unsubscribe(c);
        is.ShownEvent.Unsubscribe(d);
        is.CloseEvent.Unsubscribe(e);
        is.ShownFailEvent.Unsubscribe(f);
    });
}

void Autoplay::WaitForAdvert() { m_AdvertWaitUntil = m_World.Time().GameTime() + 3.0; }

bool Autoplay::HandleAdvertOnScreen() {
    if (m_AdvertOpen) return true;
    if (m_AdvertWaitUntil >= 0) {
        if (m_World.Time().GameTime() < m_AdvertWaitUntil) return true;
        m_AdvertWaitUntil = -1;
        m_Out << "no advert came\n";
    }
    AdsManager* ads = AdsManager::Instance();
    auto* adapter = ads ? dynamic_cast<MediationAdapter*>(ads->Adapter()) : nullptr;
    sdk::ads::AdNetwork* network = adapter ? adapter->Network() : nullptr;
    const auto advert = network ? network->CurrentAdvert() : std::nullopt;
    if (!advert) {
        m_AdvertDecided = false;
        return false;
    }
    // Now and then the player loses patience and closes a rewarded video early.
    if (!m_AdvertDecided && advert->Kind == sdk::ads::eAdKind::RewardedVideo && advert->Closable) {
        m_AdvertDecided = true;
        if (Chance(0.2f)) {
            m_Out << "player closes the advert early\n";
            network->Close();
        }
    }
    return true;
}

bool Autoplay::ParseMode(const std::string& i_Text, Mode& o_Mode) {
    if (i_Text == "tournament") o_Mode = Mode::Tournament;
    else if (i_Text == "bet") o_Mode = Mode::Bet;
    else if (i_Text == "all") o_Mode = Mode::All;
    else return false;
    return true;
}

bool Autoplay::Update() {
    if (m_GamesPlayed >= m_Games) return false;
    ReportScreens();
    ReportBalance();
    ReportBet();
    Act();
    return m_GamesPlayed < m_Games;
}

void Autoplay::ReportScreens() {
    const UiManager* ui = UiManager::Instance.Get();
    if (!ui) return;
    std::string shown;
    for (const auto& [name, root] : k_Roots) {
        if (!Shown(ui->*root)) continue;
        if (!shown.empty()) shown += ", ";
        shown += name;
    }
    if (shown == m_LastScreens) return;
    m_LastScreens = shown;
    m_Out << "screens " << (shown.empty() ? "(none)" : shown) << '\n';
    // A person takes in a new screen, while its entry motion plays, before tapping on it.
    m_NextActionAt = std::max(m_NextActionAt, m_World.Time().GameTime() + k_ReadingSeconds);
}

void Autoplay::ReportBet() {
    const GameManager* game = GameManager::Instance();
    const UiManager* ui = UiManager::Instance.Get();
    if (!game || !ui || !Shown(ui->BetCanvas)) return;
    const std::string bet = "$" + game->BetAmount.GetString();
    if (bet == m_LastBet) return;
    m_LastBet = bet;
    m_Out << "bet " << bet << ", to win $" << game->WinAmount.GetString() << '\n';
}

void Autoplay::SetBet() {
    UiManager* ui = UiManager::Instance.Get();
    const double now = m_World.Time().GameTime();
    if (m_HeldBetControl) {
        if (now < m_BetReleaseAt) return;
        (ui->*m_HeldBetControl)(false);
        m_HeldBetControl = nullptr;
        Pause(0.3f, 0.6f);
        return;
    }
    if (now < m_NextActionAt) return;
    if (m_BetActions < 0) m_BetActions = engine::Random::RangeInclusive(1, 4);
    if (m_BetActions == 0) {
        m_BetActions = -1;
        m_LastBet.clear();
        ui->StartGame();
        return;
    }
    --m_BetActions;
    // Taps and holds on the step controls, now and then a percentage step or everything in.
    const float pick = engine::Random::Value();
    using Trigger = void (UiManager::*)(bool);
    Trigger hold = nullptr;
    if (pick < 0.35f) hold = &UiManager::MoneyPlusTrigger;
    else if (pick < 0.5f) hold = &UiManager::MoneyFastPlusTrigger;
    else if (pick < 0.65f) hold = &UiManager::MoneyMinusTrigger;
    else if (pick < 0.7f) hold = &UiManager::MoneyFastMinusTrigger;
    if (hold) {
        // A short tap steps once; a longer hold repeats the step.
        const float length = Chance(0.5f) ? 0.05f : engine::Random::Range(0.5f, 1.2f);
        (ui->*hold)(true);
        m_HeldBetControl = hold;
        m_BetReleaseAt = now + length;
        return;
    }
    if (pick < 0.82f) ui->MoneyBetDouble();
    else if (pick < 0.94f) ui->MoneyBetSplit();
    else ui->MoneyAllIn();
    Pause(0.3f, 0.6f);
}

void Autoplay::LeaveWonBetDuel() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    const float pick = engine::Random::Value();
    if (pick < 0.25f) {
        m_Out << "double or nothing with $" << game->BetAmount.GetString() << '\n';
        ui->Double();
        return;
    }
    if (pick < 0.4f) {
        m_Out << "triple claim offered on $" << game->WinAmount.GetString() << '\n';
        ui->TripleEarning();
        m_TriplePending = true;
        WaitForAdvert();
        return;
    }
    m_TriplePending = false;
    m_Out << "claim $" << game->WinAmount.GetString() << '\n';
    ui->PvpLevelCompletedClaim();
    EndGame("bet duel won");
}

void Autoplay::ReportBalance() {
    const GameManager* game = GameManager::Instance();
    if (!game) return;
    std::string balance = "$" + game->PlayerMoney.GetString();
    if (game->PlayerMoney.Sextillion < 0) balance = "-" + balance;
    if (balance == m_LastBalance) return;
    m_LastBalance = balance;
    m_Out << "balance " << balance << '\n';
}

bool Autoplay::Chance(float i_Probability) const { return engine::Random::Value() < i_Probability; }

void Autoplay::Pause(float i_Min, float i_Max) {
    m_NextActionAt = m_World.Time().GameTime() + engine::Random::Range(i_Min, i_Max);
}

Autoplay::Plan Autoplay::NextPlan() const {
    switch (m_Mode) {
    case Mode::Tournament: return Plan::Tournament;
    case Mode::Bet: return Plan::Bet;
    case Mode::All: return m_GamesPlayed % 2 == 0 ? Plan::Tournament : Plan::Bet;
    }
    return Plan::Tournament;
}

void Autoplay::EndGame(const char* i_How) {
    ++m_GamesPlayed;
    m_Out << "game " << m_GamesPlayed << " ends: " << i_How << '\n';
    m_Current = Plan::None;
}

void Autoplay::PickCountry() {
    // As a person does on the world map: open a continent that still has a country to win, then
    // pick the first such country there and tap start (the first country of all once every one
    // is won).
    WorldMap* map = m_World.FindComponent<WorldMap>();
    if (!map || !map->ContinentMaps) return;
    engine::SceneObject& continents = *map->ContinentMaps;
    engine::KeyValueStore& store = m_World.Store();
    int openContinent = -1;
    int wantedContinent = -1;
    int wantedCountry = -1;
    for (std::size_t c = 0; c < continents.ChildCount(); ++c) {
        engine::SceneObject& continent = continents.Child(c);
        if (continent.ActiveSelf()) openContinent = static_cast<int>(c);
        for (std::size_t e = 0; e < continent.ChildCount() && wantedContinent < 0; ++e) {
            if (store.GetInt(continent.Child(e).Name(), 0) != 1) {
                wantedContinent = static_cast<int>(c);
                wantedCountry = static_cast<int>(e);
            }
        }
    }
    if (wantedContinent < 0) {
        wantedContinent = 0;
        wantedCountry = 0;
    }
    if (openContinent != wantedContinent) {
        map->SelectContinent(wantedContinent);
        Pause(1.2f, 1.6f); // the continent's entries appear after its opening motion
        return;
    }
    map->SelectLevel(wantedCountry);
    GameManager* game = GameManager::Instance();
    m_Out << "game " << (m_GamesPlayed + 1) << " tournament in " << game->SelectedCountryName << '\n';
    map->TapToStart();
}

void Autoplay::PlayDuelTurn() {
    GameManager* game = GameManager::Instance();
    UiManager* ui = UiManager::Instance.Get();
    if (!game || !ui || game->PlayerList.empty()) return;
    const PlayerController* human = game->PlayerList[0].Get();
    if (!human || human->IsDead) return;
    const double now = m_World.Time().GameTime();
    if (m_Holding) {
        if (now >= m_ReleaseAt) {
            ui->SetPointerUp(true);
            m_Holding = false;
            Pause(0.2f, 0.5f);
        }
        return;
    }
    if (human->IsHolding() && now >= m_NextActionAt) {
        // Power-ups are offered while the gun is loaded: take one now and then.
        if (!m_OfferedPowerUps) {
            m_OfferedPowerUps = true;
            if (Shown(ui->PowerUpsCanvas) && Chance(0.25f)) {
                if (Chance(0.5f)) {
                    m_Out << "offer extra bullet: accepted\n";
                    game->OnClickedYesExtraBullet();
                    WaitForAdvert();
                } else {
                    m_Out << "offer shield: accepted\n";
                    game->OnClickedYesShield();
                    WaitForAdvert();
                }
                Pause(0.3f, 0.6f);
                return;
            }
        }
        const float hold = engine::Random::Range(0.3f, 2.5f);
        char line[64];
        std::snprintf(line, sizeof line, "hold %.2f s\n", static_cast<double>(hold));
        m_Out << line;
        ui->SetPointerDown(true);
        m_Holding = true;
        m_ReleaseAt = now + hold;
    }
}

void Autoplay::Act() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    if (!ui || !game) return;
    if (HandleAdvertOnScreen()) return;
    if (Shown(ui->InGameCanvas)) {
        PlayDuelTurn();
        return;
    }
    m_Holding = false;
    m_OfferedPowerUps = false;
    if (Shown(ui->BetCanvas)) {
        SetBet();
        return;
    }
    if (m_World.Time().GameTime() < m_NextActionAt) return;
    Pause(0.4f, 1.0f);
    switch (m_Meta.Act()) {
    case AutoplayMeta::Result::None: break;
    case AutoplayMeta::Result::Acted: return;
    case AutoplayMeta::Result::AwaitAdvert: WaitForAdvert(); return;
    case AutoplayMeta::Result::GameEnded: EndGame("tournament won, reward chests opened"); return;
    }

    if (Shown(ui->NameSelectCanvas)) {
        if (engine::UiTextInput* field = ui->NameInputField.Get()) field->SetText("Scripted Sam");
        if (Chance(0.5f)) ui->NextCountry();
        ui->SetName();
        return;
    }
    if (Shown(ui->StartScreenCanvas)) {
        if (m_TriplePending) {
            m_TriplePending = false;
            EndGame("bet duel won, claimed three times over");
            return;
        }
        m_Current = NextPlan();
        m_Meta.GameStarted();
        if (m_Current == Plan::Tournament) {
            ui->SelectedTournamentMode();
        } else {
            m_Out << "game " << (m_GamesPlayed + 1) << " bet duel\n";
            ui->SelectedPVPMode();
        }
        return;
    }
    if (Shown(ui->TournamentLevelSelectCanvas)) {
        if (m_Current == Plan::Tournament) PickCountry();
        else ui->StartScreenBackUI();
        return;
    }
    if (Shown(ui->BetCanvas)) {
        SetBet();
        return;
    }
    if (Shown(ui->TapToStartCanvas)) {
        ui->StartGame();
        return;
    }
    if (Shown(ui->GameDrawCanvas) || Shown(ui->GameDrawSurvivorsCanvas) || Shown(ui->TournamentRoundCanvas)) {
        ui->NextRound();
        return;
    }
    if (Shown(ui->TournamentMatchWinCanvas)) {
        ui->TournamentNextMatch();
        return;
    }
    if (Shown(ui->TournamentWinCanvas)) {
        ui->TournamentComplete();
        EndGame("tournament won");
        return;
    }
    const bool tournamentLost = Shown(ui->TournamentFailedCanvas);
    if (tournamentLost || Shown(ui->GameLostCanvas)) {
        const auto& revive = tournamentLost ? ui->TournamentReviveButton : ui->PVPReviveButton;
        if (Shown(revive) && Chance(0.5f)) {
            m_Out << "offer revive: accepted\n";
            game->OnClickedRevive();
            WaitForAdvert();
            return;
        }
        m_Out << "offer revive: declined\n";
        if (tournamentLost) {
            ui->TournamentFailedRestart();
            EndGame("tournament lost");
        } else {
            ui->TapToRestartLevel();
            EndGame("bet duel lost");
        }
        return;
    }
    // After a claim the win screen stays up for its count-up; the player waits for it.
    if (Shown(ui->GameWonCanvas) && Shown(ui->ClaimButton) && m_Current == Plan::Bet) {
        LeaveWonBetDuel();
        return;
    }
}
