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
#include "engine/core/SceneObject.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/UiTouchArea.h"
#include "frame/StorageManager.h"
#include "services/RateUsPopUp.h"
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

engine::SceneObject* FindNamed(engine::SceneObject& i_Root, std::string_view i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

// How far a drawn centre or scale may stray between two frames and still count as standing still.
constexpr float k_StillPixels = 0.5f;
constexpr float k_StillScale = 0.01f;

} // namespace

Autoplay::Autoplay(engine::World& i_World, Mode i_Mode, int i_Games, std::ostream& o_Transcript)
    : m_Pointer(i_World, m_Layout), m_World(i_World), m_Mode(i_Mode), m_Games(i_Games), m_Out(o_Transcript),
      m_Meta(i_World, o_Transcript) {
    m_JournalToken = DuelJournal::OnEntry.Subscribe([this](std::string_view i_Line) { m_Out << i_Line << '\n'; });
    WatchAdverts();
    // Headless, an address the game opens is a line of the transcript.
    engine::UrlOpener::SetHeadlessListener([this](const std::string& i_Address) { m_Out << "open url " << i_Address << '\n'; });
}

Autoplay::~Autoplay() {
    DuelJournal::OnEntry.Unsubscribe(m_JournalToken);
    engine::UrlOpener::SetHeadlessListener({});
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

// ---------------------------------------------------------------------------------------------
// The finger

std::optional<engine::Vec2> Autoplay::TapPoint(const engine::SceneObject* i_Control) {
    if (!i_Control || !i_Control->ActiveInHierarchy()) return std::nullopt;
    const engine::UiTouchArea* area = i_Control->GetComponent<engine::UiTouchArea>();
    if (!area) return std::nullopt;
    const auto [box, turn] = m_Layout.Placed(*i_Control);
    const engine::Vec2 centre = turn.Apply({box.X + 0.5f * box.Width, box.Y + 0.5f * box.Height});
    Look& look = m_Looks[i_Control];
    const bool still = look.Frame == m_Frame - 1 && std::abs(look.Centre.x - centre.x) <= k_StillPixels &&
                       std::abs(look.Centre.y - centre.y) <= k_StillPixels &&
                       std::abs(look.Scale - turn.Scale) <= k_StillScale;
    look = {centre, turn.Scale, m_Frame};
    // Still popping in or sliding: a person waits for it to settle.
    if (!still || std::abs(turn.Scale - 1.0f) > k_StillScale) return std::nullopt;
    const bool onScreen = centre.x >= 0.0f && centre.y >= 0.0f && centre.x < float(m_Layout.ScreenWidth()) &&
                          centre.y < float(m_Layout.ScreenHeight());
    // Covered, faded or off the screen: nothing to tap there.
    if (!onScreen || m_Layout.HitTest(m_World, centre) != area) return std::nullopt;
    return centre;
}

bool Autoplay::Tap(const engine::SceneObject* i_Control) {
    const std::optional<engine::Vec2> at = TapPoint(i_Control);
    if (!at) return false;
    m_Pointer.Down(*at);
    m_Pointer.Up(*at);
    return true;
}

bool Autoplay::PressDown(const engine::SceneObject* i_Control) {
    const std::optional<engine::Vec2> at = TapPoint(i_Control);
    if (!at || !m_Pointer.Down(*at)) return false;
    m_HeldAt = *at;
    return true;
}

void Autoplay::Lift() { m_Pointer.Up(m_HeldAt); }

bool Autoplay::ScrollTowards(const engine::SceneObject& i_Control) {
    engine::UiScrollView* view = i_Control.Parent() ? i_Control.Parent()->GetComponentInParent<engine::UiScrollView>() : nullptr;
    if (!view || !view->CanInteract()) return false;
    const auto [box, turn] = m_Layout.Placed(i_Control);
    const auto [viewBox, viewTurn] = m_Layout.Placed(view->Object());
    const float x = box.X + 0.5f * box.Width;
    const float left = viewBox.X + 0.5f * box.Width;
    const float right = viewBox.Right() - 0.5f * box.Width;
    if (x >= left && x <= right) return false;
    // A press on the view where nothing of its own takes it, then a drag that brings the control in.
    std::optional<engine::Vec2> grip;
    for (float fy = 0.1f; fy < 1.0f && !grip; fy += 0.1f)
        for (float fx = 0.1f; fx < 1.0f && !grip; fx += 0.1f) {
            const engine::Vec2 p{viewBox.X + fx * viewBox.Width, viewBox.Y + fy * viewBox.Height};
            if (m_Layout.HitTest(m_World, p) == view) grip = p;
        }
    if (!grip) return false;
    const float by = std::clamp((x < left ? left : right) - x, -0.8f * viewBox.Width, 0.8f * viewBox.Width);
    if (!m_Pointer.Down(*grip)) return false;
    for (int k = 1; k <= 4; ++k) m_Pointer.Move({grip->x + by * static_cast<float>(k) / 4.0f, grip->y});
    m_Pointer.Up({grip->x + by, grip->y});
    return true;
}

engine::SceneObject* Autoplay::Control(const engine::Ref<engine::SceneObject>& i_Root, const char* i_Name) const {
    engine::SceneObject* root = i_Root.Get();
    return root ? FindNamed(*root, i_Name) : nullptr;
}

void Autoplay::ThenTap(std::function<engine::SceneObject*()> i_Control, std::function<void()> i_After) {
    Then([this, control = std::move(i_Control), after = std::move(i_After), since = -1.0]() mutable {
        const double now = m_World.Time().GameTime();
        if (since < 0) since = now;
        engine::SceneObject* target = control();
        const bool tapped = !(target && ScrollTowards(*target)) && Tap(target);
        if (!tapped) {
            if (now - since < k_GiveUpSeconds) return false;
            // A person looks for another way once a control never comes; the steps after it
            // belonged to it.
            m_Out << "no " << (target ? target->Name() : std::string("control")) << " to tap\n";
            m_Steps.erase(m_Steps.begin() + 1, m_Steps.end());
            return true;
        }
        if (after) after();
        Pause(0.3f, 0.6f);
        return true;
    });
}

void Autoplay::ThenTap(const engine::Ref<engine::SceneObject>& i_Root, const char* i_Name, std::function<void()> i_After) {
    const engine::Ref<engine::SceneObject>* root = &i_Root;
    ThenTap([this, root, i_Name] { return Control(*root, i_Name); }, std::move(i_After));
}

void Autoplay::ThenSay(std::string i_Line) {
    Then([this, line = std::move(i_Line)] {
        m_Out << line << '\n';
        return true;
    });
}

bool Autoplay::RunSteps() {
    if (m_Steps.empty()) return false;
    // Steps that only write follow at once; a tap leaves a moment before the next one.
    while (!m_Steps.empty() && m_World.Time().GameTime() >= m_NextActionAt) {
        if (!m_Steps.front()()) break;
        m_Steps.pop_front();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

bool Autoplay::HandleAdvertOnScreen() {
    AdsManager* ads = AdsManager::Instance();
    auto* adapter = ads ? dynamic_cast<MediationAdapter*>(ads->Adapter()) : nullptr;
    sdk::ads::AdNetwork* network = adapter ? adapter->Network() : nullptr;
    const auto advert = network ? network->CurrentAdvert() : std::nullopt;
    if (advert) {
        // Now and then the player loses patience and closes a rewarded video early, with the
        // advert's close control once it may be closed.
        if (!m_AdvertDecided && advert->Kind == sdk::ads::eAdKind::RewardedVideo && advert->Closable) {
            m_AdvertDecided = true;
            m_AdvertClosing = Chance(0.2f);
            if (m_AdvertClosing) m_Out << "player closes the advert early\n";
        }
        if (m_AdvertClosing) {
            UiManager* ui = UiManager::Instance.Get();
            if (Tap(ui ? FindNamed(ui->Object(), "AdvertCloseButton") : nullptr)) m_AdvertClosing = false;
        }
        return true;
    }
    m_AdvertDecided = false;
    m_AdvertClosing = false;
    if (m_AdvertOpen) return true;
    if (m_AdvertWaitUntil >= 0) {
        if (m_World.Time().GameTime() < m_AdvertWaitUntil) return true;
        m_AdvertWaitUntil = -1;
        m_Out << "no advert came\n";
    }
    return false;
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
    ++m_Frame;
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
    if (m_HoldingBetControl) {
        if (now < m_BetReleaseAt) return;
        Lift();
        m_HoldingBetControl = false;
        Pause(0.3f, 0.6f);
        return;
    }
    if (now < m_NextActionAt) return;
    if (m_BetActions < 0) m_BetActions = engine::Random::RangeInclusive(1, 4);
    if (m_BetActions == 0) {
        m_BetActions = -1;
        m_LastBet.clear();
        ThenTap(ui->BetCanvas, "StartDuelButton");
        return;
    }
    --m_BetActions;
    // Taps and holds on the step controls, now and then a percentage step or everything in.
    const float pick = engine::Random::Value();
    const char* hold = nullptr;
    if (pick < 0.35f) hold = "MoneyPlusButton";
    else if (pick < 0.5f) hold = "MoneyFastPlusButton";
    else if (pick < 0.65f) hold = "MoneyMinusButton";
    else if (pick < 0.7f) hold = "MoneyFastMinusButton";
    if (hold) {
        // A short tap steps once; a longer hold repeats the step.
        const float length = Chance(0.5f) ? 0.05f : engine::Random::Range(0.5f, 1.2f);
        Then([this, ui, hold, length] {
            if (!PressDown(Control(ui->BetCanvas, hold))) return false;
            m_HoldingBetControl = true;
            m_BetReleaseAt = m_World.Time().GameTime() + length;
            return true;
        });
        return;
    }
    // A quick tap on a percentage step steps it once.
    if (pick < 0.82f) ThenTap(ui->BetCanvas, "MoneyFastPlusButton");
    else if (pick < 0.94f) ThenTap(ui->BetCanvas, "MoneyFastMinusButton");
    else ThenTap(ui->BetCanvas, "AllInButton");
}

void Autoplay::LeaveWonBetDuel() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    const float pick = engine::Random::Value();
    if (pick < 0.25f) {
        m_Out << "double or nothing with $" << game->BetAmount.GetString() << '\n';
        ThenTap(ui->GameWonCanvas, "DoubleButton");
        return;
    }
    if (pick < 0.4f) {
        m_Out << "triple claim offered on $" << game->WinAmount.GetString() << '\n';
        ThenTap(ui->GameWonCanvas, "TripleButton", [this] {
            m_TriplePending = true;
            WaitForAdvert();
        });
        return;
    }
    m_TriplePending = false;
    m_Out << "claim $" << game->WinAmount.GetString() << '\n';
    ThenTap(ui->GameWonCanvas, "ClaimButton", [this] { EndGame("bet duel won"); });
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

bool Autoplay::AnswerRateUs() {
    RateUsPopUp* popup = m_World.FindComponent<RateUsPopUp>();
    if (!popup || !popup->IsShown()) {
        m_RateUsUp = false;
        return false;
    }
    if (!m_RateUsUp) {
        m_RateUsUp = true;
        ++m_RateUsShowings;
        m_Out << "rate-us shown\n";
        m_RateUsTaps.clear();
        if (m_RateUsShowings == 1) m_RateUsTaps = {"RateUsLaterButton"};
        else if (Chance(0.5f)) m_RateUsTaps = {"Star5", "RateUsYesButton"};
        else m_RateUsTaps = {"RateUsNoButton"};
        Pause(0.8f, 1.6f);
    }
    if (m_RateUsTaps.empty() || m_World.Time().GameTime() < m_NextActionAt) return true;
    engine::SceneObject* control = FindNamed(*popup->CanvasRoot.Get(), m_RateUsTaps.front());
    if (!Tap(control)) return true;
    const std::string name = m_RateUsTaps.front();
    m_RateUsTaps.pop_front();
    if (name == "Star5") m_Out << "rate-us five stars\n";
    else m_Out << "rate-us answer " << (name == "RateUsLaterButton" ? "later" : name == "RateUsNoButton" ? "no" : "yes") << '\n';
    Pause(0.4f, 0.9f);
    return true;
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
    if (!map || !map->ContinentMaps || !map->MapScrollView) return;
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
        // The continent's card on the overview, scrolled into sight when it lies off the screen.
        const engine::Ref<engine::SceneObject>& view = map->MapScrollView;
        const std::string card = "Continent" + std::to_string(wantedContinent);
        ThenTap([this, &view, card]() -> engine::SceneObject* {
            engine::SceneObject* found = view ? FindNamed(*view, card) : nullptr;
            return found ? FindNamed(*found, "OpenContinentButton") : nullptr;
        });
        return;
    }
    engine::SceneObject* continent = &continents.Child(static_cast<std::size_t>(wantedContinent));
    engine::SceneObject* entry = &continent->Child(static_cast<std::size_t>(wantedCountry));
    ThenTap([entry] { return entry; });
    Then([this] {
        GameManager* game = GameManager::Instance();
        m_Out << "game " << (m_GamesPlayed + 1) << " tournament in " << game->SelectedCountryName << '\n';
        return true;
    });
    const engine::Ref<engine::SceneObject>& start = map->TapToStartButton;
    ThenTap([&start] { return start.Get(); });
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
            Lift();
            m_Holding = false;
            Pause(0.2f, 0.5f);
        }
        return;
    }
    if (human->IsHolding() && now >= m_NextActionAt) {
        // Power-ups are offered while the gun is loaded: take one now and then, through its
        // button and the offer it opens.
        if (!m_OfferedPowerUps) {
            m_OfferedPowerUps = true;
            // Only the offers whose buttons are there to see.
            const bool bulletShown = Shown(ui->ExtraBulletButton);
            const bool shieldShown = Shown(ui->ShieldButton);
            if (Shown(ui->PowerUpsCanvas) && (bulletShown || shieldShown) && Chance(0.25f)) {
                const bool either = Chance(0.5f);
                const bool bullet = bulletShown && (either || !shieldShown);
                m_Out << (bullet ? "offer extra bullet: accepted\n" : "offer shield: accepted\n");
                if (bullet) {
                    ThenTap(ui->PowerUpsCanvas, "ExtraBulletButton");
                    ThenTap(ui->ExtraBulettYesNoCanvas, "ExtraBulletYesButton", [this] { WaitForAdvert(); });
                } else {
                    ThenTap(ui->PowerUpsCanvas, "ShieldButton");
                    ThenTap(ui->ShieldYesNoCanvas, "ShieldYesButton", [this] { WaitForAdvert(); });
                }
                return;
            }
        }
        // The hold goes on the duel's touch area, where nothing else is drawn over it.
        engine::SceneObject* area = Control(ui->InGameCanvas, "DuelTouchArea");
        if (!PressDown(area)) return;
        const float hold = engine::Random::Range(0.3f, 2.5f);
        char line[64];
        std::snprintf(line, sizeof line, "hold %.2f s\n", static_cast<double>(hold));
        m_Out << line;
        m_Holding = true;
        m_ReleaseAt = now + hold;
    }
}

void Autoplay::Act() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    if (!ui || !game) return;
    if (HandleAdvertOnScreen()) return;
    if (AnswerRateUs()) return;
    if (RunSteps()) return;
    if (Shown(ui->InGameCanvas)) {
        PlayDuelTurn();
        return;
    }
    if (m_Holding) Lift();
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
        // Typed on the keyboard, then the controls.
        if (engine::UiTextInput* field = ui->NameInputField.Get()) field->SetText("Scripted Sam");
        if (Chance(0.5f)) ThenTap(ui->NameSelectCanvas, "NextCountryButton");
        ThenTap(ui->NameSelectCanvas, "ConfirmNameButton");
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
            ThenTap(ui->StartScreenCanvas, "TournamentButton");
        } else {
            m_Out << "game " << (m_GamesPlayed + 1) << " bet duel\n";
            ThenTap(ui->StartScreenCanvas, "BetDuelButton");
        }
        return;
    }
    if (Shown(ui->TournamentLevelSelectCanvas)) {
        if (m_Current == Plan::Tournament) PickCountry();
        else ThenTap(ui->TournamentLevelSelectCanvas, "MapBackButton");
        return;
    }
    if (Shown(ui->TapToStartCanvas)) {
        ThenTap(ui->TapToStartCanvas, "TapToStartButton");
        return;
    }
    if (Shown(ui->GameDrawCanvas)) {
        ThenTap(ui->GameDrawCanvas, "DrawNextRoundButton");
        return;
    }
    if (Shown(ui->GameDrawSurvivorsCanvas)) {
        ThenTap(ui->GameDrawSurvivorsCanvas, "SurvivorsNextRoundButton");
        return;
    }
    if (Shown(ui->TournamentRoundCanvas)) {
        ThenTap(ui->TournamentRoundCanvas, "RoundNextButton");
        return;
    }
    if (Shown(ui->TournamentMatchWinCanvas)) {
        ThenTap(ui->TournamentMatchWinCanvas, "NextMatchButton");
        return;
    }
    if (Shown(ui->TournamentWinCanvas)) {
        ThenTap(ui->TournamentWinCanvas, "TournamentContinueButton", [this] { EndGame("tournament won"); });
        return;
    }
    const bool tournamentLost = Shown(ui->TournamentFailedCanvas);
    if (tournamentLost || Shown(ui->GameLostCanvas)) {
        // An offer left open (its video not come) is declined before anything else.
        if (Shown(ui->ReviveRewardVideoCanvas)) {
            ThenTap(ui->ReviveRewardVideoCanvas, "ReviveNoButton");
            return;
        }
        const auto& lost = tournamentLost ? ui->TournamentFailedCanvas : ui->GameLostCanvas;
        const auto& revive = tournamentLost ? ui->TournamentReviveButton : ui->PVPReviveButton;
        if (Shown(revive) && Chance(0.5f)) {
            m_Out << "offer revive: accepted\n";
            ThenTap([&revive] { return revive.Get(); });
            ThenTap(ui->ReviveRewardVideoCanvas, "ReviveYesButton", [this] { WaitForAdvert(); });
            return;
        }
        m_Out << "offer revive: declined\n";
        ThenTap(lost, tournamentLost ? "TournamentGiveUpButton" : "PvpGiveUpButton",
                [this, tournamentLost] { EndGame(tournamentLost ? "tournament lost" : "bet duel lost"); });
        return;
    }
    // After a claim the win screen stays up for its count-up; the player waits for it.
    if (Shown(ui->GameWonCanvas) && Shown(ui->ClaimButton) && m_Current == Plan::Bet) {
        LeaveWonBetDuel();
        return;
    }
}
