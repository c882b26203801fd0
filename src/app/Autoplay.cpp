/*
 * Plays whole games by reading which canvases are active and tapping their controls through the
 * finger. Each Update starts the finger's frame, reports changes to the transcript, then lets Act
 * answer the most pressing thing: an advert, the rate-us popup, steps already queued, the duel,
 * the bet screen, then the remaining screens. Answers that span several frames are queued as
 * steps, and Act picks nothing new from a screen while steps are left. EndGame is the one place
 * that counts a game, and that count is what makes Update return false.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <ostream>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/MediationAdapter.h"
#include "sdk/ads/AdNetwork.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTextInput.h"
#include "frame/StorageManager.h"
#include "services/RateUsPopUp.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"
#include "ui/WorldMap.h"

namespace {

bool Shown(const engine::Ref<engine::SceneObject>& i_Root) {
    const engine::SceneObject* root = i_Root.Get();
    return root && root->ActiveInHierarchy();
}

} // namespace

Autoplay::Autoplay(engine::World& i_World, Mode i_Mode, int i_Games, std::ostream& o_Transcript)
    : m_World(i_World), m_Mode(i_Mode), m_Games(i_Games), m_Out(o_Transcript), m_Transcript(o_Transcript),
      m_Finger(i_World, o_Transcript),
      m_Meta(i_World, m_Finger, o_Transcript, [this] { WaitForAdvert(); },
             [this] { EndGame("tournament won, reward chests opened"); }) {
    WatchAdverts();
    // Headless, an address the game opens is a line of the transcript.
    engine::UrlOpener::SetHeadlessListener([this](const std::string& i_Address) { m_Out << "open url " << i_Address << '\n'; });
}

// The listener and the advert handlers capture this object, and the advert events are global, so
// both must be detached before it goes; a later event would otherwise call into a destroyed
// player.
Autoplay::~Autoplay() {
    engine::UrlOpener::SetHeadlessListener({});
    for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
}

void Autoplay::WatchAdverts() {
    // Whether an advert is up, as the ads manager reports it to all listeners; the transcript
    // writes the outcomes.
    auto& rewarded = AdsManager::RewardVideoEventsGlobal;
    const auto a = rewarded.OpenEvent.Subscribe([this](const std::string&) { m_AdvertOpen = true; });
    const auto b = rewarded.CloseEvent.Subscribe([this](const std::string&, bool) {
        m_AdvertOpen = false;
        m_AdvertWaitUntil = -1;
    });
    const auto c = rewarded.FailEvent.Subscribe([this](const std::string&, const IAdNetworkError&) {
        m_AdvertOpen = false;
        m_AdvertWaitUntil = -1;
    });
    m_Unsubscribe.push_back([a, b, c] {
        auto& rv = AdsManager::RewardVideoEventsGlobal;
        rv.OpenEvent.Unsubscribe(a);
        rv.CloseEvent.Unsubscribe(b);
        rv.FailEvent.Unsubscribe(c);
    });
}

// The deadline is in game time: a call at 10.0 waits until 13.0. Negative means no wait is
// running.
void Autoplay::WaitForAdvert() { m_AdvertWaitUntil = m_World.Time().GameTime() + 3.0; }

// Checks the advert itself first, then the open flag, then the timed wait. A missing manager, a
// different adapter or no network counts as no advert showing, but the flag and the wait still
// apply.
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
            if (m_Finger.Tap(ui ? AutoplayFinger::Find(ui->Object(), "AdvertCloseButton") : nullptr)) m_AdvertClosing = false;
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

// NextFrame has to come first, because the finger judges stillness by comparing a control's place
// with the frame before. With zero or fewer games asked for, nothing is reported or tapped.
bool Autoplay::Update() {
    if (m_GamesPlayed >= m_Games) return false;
    m_Finger.NextFrame();
    ReportScreens();
    m_Transcript.ReportBalance();
    m_Transcript.ReportBet();
    Act();
    if (m_GamesPlayed < m_Games) return true;
    // The last game's tap settles its money at once (a lost stake is taken as the loss is
    // accepted): the transcript ends with the balance left.
    m_Transcript.ReportBalance();
    return false;
}

void Autoplay::ReportScreens() {
    // A person takes in a new screen, while its entry motion plays, before tapping on it.
    if (m_Transcript.ReportScreens()) m_Finger.HoldOff(k_ReadingSeconds);
}

// Makes one choice per due call. m_BetActions goes from -1 (not begun) to a draw of 1 to 4 and
// down to 0, which starts the duel: a draw of 2 gives two actions on the bet controls, and the
// third due call taps the start button.
void Autoplay::SetBet() {
    UiManager* ui = UiManager::Instance.Get();
    const double now = m_World.Time().GameTime();
    if (m_HoldingBetControl) {
        if (now < m_BetReleaseAt) return;
        m_Finger.Lift();
        m_HoldingBetControl = false;
        m_Finger.Pause(0.3f, 0.6f);
        return;
    }
    if (!m_Finger.Due()) return;
    if (m_BetActions < 0) m_BetActions = engine::Random::RangeInclusive(1, 4);
    if (m_BetActions == 0) {
        m_BetActions = -1;
        m_Transcript.ForgetBet();
        m_Finger.ThenTap(ui->BetCanvas, "StartDuelButton");
        return;
    }
    --m_BetActions;
    // Taps and holds on the step controls, now and then a percentage step or everything in.
    const float pick = engine::Random::Value();
    // The bands favour raising: 35% plus, 15% fast plus, 15% minus and 5% fast minus as timed
    // holds, then 12%, 12% and 6% for the quick taps below. A pick of 0.6 holds the minus control.
    const char* hold = nullptr;
    if (pick < 0.35f) hold = "MoneyPlusButton";
    else if (pick < 0.5f) hold = "MoneyFastPlusButton";
    else if (pick < 0.65f) hold = "MoneyMinusButton";
    else if (pick < 0.7f) hold = "MoneyFastMinusButton";
    if (hold) {
        // A short tap steps once; a longer hold repeats the step.
        const float length = Chance(0.5f) ? 0.05f : engine::Random::Range(0.5f, 1.2f);
        // The release time is set when the press lands, not when the hold is chosen, so a wait for
        // the control does not shorten the hold. Returning false tries the press again on a later
        // frame.
        m_Finger.Then([this, ui, hold, length] {
            if (!m_Finger.PressDown(AutoplayFinger::Control(ui->BetCanvas, hold))) return false;
            m_HoldingBetControl = true;
            m_BetReleaseAt = m_World.Time().GameTime() + length;
            return true;
        });
        return;
    }
    // A quick tap on a percentage step steps it once.
    if (pick < 0.82f) m_Finger.ThenTap(ui->BetCanvas, "MoneyFastPlusButton");
    else if (pick < 0.94f) m_Finger.ThenTap(ui->BetCanvas, "MoneyFastMinusButton");
    else m_Finger.ThenTap(ui->BetCanvas, "AllInButton");
}

// One draw splits the ways out: below 0.25 doubles, from there to 0.4 asks for the triple, and the
// remaining 60% claim. A pick of 0.3 asks for the triple.
void Autoplay::LeaveWonBetDuel() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    const float pick = engine::Random::Value();
    if (pick < 0.25f) {
        // The replay stakes what the double makes of the bet (the win just made): the line says
        // so once the tap has set it.
        m_Finger.ThenTap(ui->GameWonCanvas, "DoubleButton", [this, game] {
            m_Out << "double or nothing with $" << game->Bet.BetAmount().GetString() << '\n';
        });
        return;
    }
    if (pick < 0.4f) {
        m_Out << "triple claim offered on $" << game->Bet.WinAmount().GetString() << '\n';
        m_Finger.ThenTap(ui->GameWonCanvas, "TripleButton", [this] {
            m_TriplePending = true;
            WaitForAdvert();
        });
        return;
    }
    // A triple asked for earlier may have brought no video. Claiming ends the game itself, and a
    // flag left set would have the start screen count it a second time.
    m_TriplePending = false;
    m_Out << "claim $" << game->Bet.WinAmount().GetString() << '\n';
    m_Finger.ThenTap(ui->GameWonCanvas, "ClaimButton", [this] { EndGame("bet duel won"); });
}

bool Autoplay::AnswerRateUs() {
    RateUsPopUp* popup = m_RateUsPopUp.Get();
    if (!popup || popup->Object().IsDestroying() || !popup->Object().ActiveInHierarchy()) {
        popup = m_World.FindComponent<RateUsPopUp>();
        m_RateUsPopUp.Reset(popup);
    }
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
        m_Finger.Pause(0.8f, 1.6f);
    }
    if (m_RateUsTaps.empty() || !m_Finger.Due()) return true;
    engine::SceneObject* control = AutoplayFinger::Find(*popup->CanvasRoot.Get(), m_RateUsTaps.front());
    if (!m_Finger.Tap(control)) return true;
    // Copied, because pop_front destroys the string that the lines below still compare.
    const std::string name = m_RateUsTaps.front();
    m_RateUsTaps.pop_front();
    if (name == "Star5") m_Out << "rate-us five stars\n";
    else m_Out << "rate-us answer " << (name == "RateUsLaterButton" ? "later" : name == "RateUsNoButton" ? "no" : "yes") << '\n';
    m_Finger.Pause(0.4f, 0.9f);
    return true;
}

bool Autoplay::Chance(float i_Probability) const { return engine::Random::Value() < i_Probability; }

// Alternates by games finished, not begun: in All mode the first, third and fifth games are
// tournaments. A return to the start screen without a finished game gives the same plan again.
Autoplay::Plan Autoplay::NextPlan() const {
    switch (m_Mode) {
    case Mode::Tournament: return Plan::Tournament;
    case Mode::Bet: return Plan::Bet;
    case Mode::All: return m_GamesPlayed % 2 == 0 ? Plan::Tournament : Plan::Bet;
    }
    return Plan::Tournament;
}

// The count goes up before it is printed, so the first game is number 1, matching the lines that
// announce a game with m_GamesPlayed + 1.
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
            // A country is won when the store holds 1 under its entry's name; a missing key reads
            // as 0 and counts as still to win.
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
    // With no continent active the open index is -1, which differs from any wanted one, so the
    // overview takes this path too. Only the opening tap is queued; once it is done Act comes back
    // here, finds the continent open and picks the country.
    if (openContinent != wantedContinent) {
        // The continent's card on the overview, scrolled into sight when it lies off the screen.
        const engine::Ref<engine::SceneObject>& view = map->MapScrollView;
        const std::string card = "Continent" + std::to_string(wantedContinent);
        m_Finger.ThenTap([this, &view, card]() -> engine::SceneObject* {
            engine::SceneObject* found = view ? AutoplayFinger::Find(*view, card) : nullptr;
            return found ? AutoplayFinger::Find(*found, "OpenContinentButton") : nullptr;
        });
        return;
    }
    engine::SceneObject* continent = &continents.Child(static_cast<std::size_t>(wantedContinent));
    engine::SceneObject* entry = &continent->Child(static_cast<std::size_t>(wantedCountry));
    m_Finger.ThenTap([entry] { return entry; });
    m_Finger.Then([this] {
        GameManager* game = GameManager::Instance();
        m_Out << "game " << (m_GamesPlayed + 1) << " tournament in " << game->SelectedCountryName << '\n';
        return true;
    });
    const engine::Ref<engine::SceneObject>& start = map->TapToStartButton;
    m_Finger.ThenTap([&start] { return start.Get(); });
}

// The human is taken to be the first entry of the player list. A hold spans many frames: one call
// presses and draws the length, later calls wait, and the first one at or past m_ReleaseAt lifts
// the finger.
void Autoplay::PlayDuelTurn() {
    GameManager* game = GameManager::Instance();
    UiManager* ui = UiManager::Instance.Get();
    if (!game || !ui || game->PlayerList.empty()) return;
    const PlayerController* human = game->PlayerList[0].Get();
    if (!human || human->IsDead) return;
    const double now = m_World.Time().GameTime();
    if (m_Holding) {
        if (now >= m_ReleaseAt) {
            m_Finger.Lift();
            m_Holding = false;
            m_Finger.Pause(0.2f, 0.5f);
        }
        return;
    }
    if (human->IsHolding() && m_Finger.Due()) {
        // Power-ups are offered while the gun is loaded: take one now and then, through its
        // button and the offer it opens.
        if (!m_OfferedPowerUps) {
            // Set before the draw, so the one in four chance is taken once per stay on the duel
            // screen and not on each frame; Act clears it once that screen is gone.
            m_OfferedPowerUps = true;
            // Only the offers whose buttons are there to see.
            const bool bulletShown = Shown(ui->ExtraBulletButton);
            const bool shieldShown = Shown(ui->ShieldButton);
            if (Shown(ui->PowerUpsCanvas) && (bulletShown || shieldShown) && Chance(0.25f)) {
                const bool either = Chance(0.5f);
                // The coin decides only when both are shown. With just the bullet shown this is
                // true whatever the coin says, with just the shield it is false.
                const bool bullet = bulletShown && (either || !shieldShown);
                m_Out << (bullet ? "offer extra bullet: accepted\n" : "offer shield: accepted\n");
                if (bullet) {
                    m_Finger.ThenTap(ui->PowerUpsCanvas, "ExtraBulletButton");
                    m_Finger.ThenTap(ui->ExtraBulettYesNoCanvas, "ExtraBulletYesButton", [this] { WaitForAdvert(); });
                } else {
                    m_Finger.ThenTap(ui->PowerUpsCanvas, "ShieldButton");
                    m_Finger.ThenTap(ui->ShieldYesNoCanvas, "ShieldYesButton", [this] { WaitForAdvert(); });
                }
                return;
            }
        }
        // The hold goes on the duel's touch area, where nothing else is drawn over it.
        engine::SceneObject* area = AutoplayFinger::Control(ui->InGameCanvas, "DuelTouchArea");
        if (!m_Finger.PressDown(area)) return;
        const float hold = engine::Random::Range(0.3f, 2.5f);
        char line[64];
        std::snprintf(line, sizeof line, "hold %.2f s\n", static_cast<double>(hold));
        m_Out << line;
        m_Holding = true;
        m_ReleaseAt = now + hold;
    }
}

// The order of the checks matters. An advert or the rate-us popup can be up while a screen below
// is still active, so both are answered first, and queued steps finish before a screen is judged
// afresh.
void Autoplay::Act() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    if (!ui || !game) return;
    if (HandleAdvertOnScreen()) return;
    if (AnswerRateUs()) return;
    if (m_Finger.RunSteps()) return;
    if (Shown(ui->InGameCanvas)) {
        PlayDuelTurn();
        return;
    }
    // The duel can leave the screen while the finger is down; lifting it here keeps the pointer
    // from staying pressed into the next screen.
    if (m_Holding) m_Finger.Lift();
    m_Holding = false;
    m_OfferedPowerUps = false;
    if (Shown(ui->BetCanvas)) {
        SetBet();
        return;
    }
    if (!m_Finger.Due()) return;
    // Also delays the taps queued below, since RunSteps waits for Due as well: a screen is
    // answered 0.4 to 1 second after it is chosen here.
    m_Finger.Pause(0.4f, 1.0f);
    if (m_MetaVisits && m_Meta.Act() == AutoplayMeta::Result::Acted) return;

    if (Shown(ui->NameSelectCanvas)) {
        // Typed on the keyboard, then the controls.
        if (engine::UiTextInput* field = ui->NameInputField.Get()) field->SetText("Scripted Sam");
        if (Chance(0.5f)) m_Finger.ThenTap(ui->NameSelectCanvas, "NextCountryButton");
        m_Finger.ThenTap(ui->NameSelectCanvas, "ConfirmNameButton");
        return;
    }
    if (Shown(ui->StartScreenCanvas)) {
        // The start screen coming back is taken as the sign that the triple went through, so the
        // game is counted without a tap.
        if (m_TriplePending) {
            m_TriplePending = false;
            EndGame("bet duel won, claimed three times over");
            return;
        }
        m_Current = NextPlan();
        m_Meta.GameStarted();
        if (m_Current == Plan::Tournament) {
            m_Finger.ThenTap(ui->StartScreenCanvas, "TournamentButton");
        } else {
            m_Out << "game " << (m_GamesPlayed + 1) << " bet duel\n";
            m_Finger.ThenTap(ui->StartScreenCanvas, "BetDuelButton");
        }
        return;
    }
    if (Shown(ui->TournamentLevelSelectCanvas)) {
        if (m_Current == Plan::Tournament) PickCountry();
        else m_Finger.ThenTap(ui->TournamentLevelSelectCanvas, "MapBackButton");
        return;
    }
    if (Shown(ui->TapToStartCanvas)) {
        m_Finger.ThenTap(ui->TapToStartCanvas, "TapToStartButton");
        return;
    }
    if (Shown(ui->GameDrawCanvas)) {
        m_Finger.ThenTap(ui->GameDrawCanvas, "DrawNextRoundButton");
        return;
    }
    if (Shown(ui->GameDrawSurvivorsCanvas)) {
        m_Finger.ThenTap(ui->GameDrawSurvivorsCanvas, "SurvivorsNextRoundButton");
        return;
    }
    if (Shown(ui->TournamentRoundCanvas)) {
        m_Finger.ThenTap(ui->TournamentRoundCanvas, "RoundNextButton");
        return;
    }
    if (Shown(ui->TournamentMatchWinCanvas)) {
        m_Finger.ThenTap(ui->TournamentMatchWinCanvas, "NextMatchButton");
        return;
    }
    if (Shown(ui->TournamentWinCanvas)) {
        // Counted only when the tap lands; if the finger gives up, the callback does not run and
        // this screen is tried again.
        m_Finger.ThenTap(ui->TournamentWinCanvas, "TournamentContinueButton", [this] { EndGame("tournament won"); });
        return;
    }
    const bool tournamentLost = Shown(ui->TournamentFailedCanvas);
    if (tournamentLost || Shown(ui->GameLostCanvas)) {
        // An offer left open (its video not come) is declined before anything else.
        if (Shown(ui->ReviveRewardVideoCanvas)) {
            m_Finger.ThenTap(ui->ReviveRewardVideoCanvas, "ReviveNoButton");
            return;
        }
        const auto& lost = tournamentLost ? ui->TournamentFailedCanvas : ui->GameLostCanvas;
        const auto& revive = tournamentLost ? ui->TournamentReviveButton : ui->PVPReviveButton;
        // Drawn again each time the lost screen is judged, so after a revive whose video did not
        // come the player may ask once more or give up.
        if (Shown(revive) && Chance(0.5f)) {
            m_Out << "offer revive: accepted\n";
            // The name revive is bound to a member of the UiManager, so capturing it by reference
            // outlasts this call.
            m_Finger.ThenTap([&revive] { return revive.Get(); });
            m_Finger.ThenTap(ui->ReviveRewardVideoCanvas, "ReviveYesButton", [this] { WaitForAdvert(); });
            return;
        }
        m_Out << "offer revive: declined\n";
        m_Finger.ThenTap(lost, tournamentLost ? "TournamentGiveUpButton" : "PvpGiveUpButton",
                [this, tournamentLost] { EndGame(tournamentLost ? "tournament lost" : "bet duel lost"); });
        return;
    }
    // After a claim the win screen stays up for its count-up; the player waits for it.
    if (Shown(ui->GameWonCanvas) && Shown(ui->ClaimButton) && m_Current == Plan::Bet) {
        LeaveWonBetDuel();
        return;
    }
}
