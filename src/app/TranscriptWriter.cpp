/*
 * Writes what happens in the game as lines of text on a stream. Journal entries and adverts arrive
 * through events that the constructor subscribes to and the destructor releases. Screens, balance
 * and bet are polled instead: each report builds its text, compares it with the last one kept and
 * writes only when they differ. A value that changes and returns between two polls therefore
 * leaves no line. The stream is held by reference and must outlive the writer.
 */
#include "app/TranscriptWriter.h"

#include <ostream>
#include <utility>

#include "ads/AdsManager.h"
#include "duel/DuelJournal.h"
#include "duel/GameManager.h"
#include "engine/core/SceneObject.h"
#include "ui/UiManager.h"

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

// A reference that holds no object counts as not shown, so a root that was never set is simply
// left out.
bool Shown(const engine::Ref<engine::SceneObject>& i_Root) {
    const engine::SceneObject* root = i_Root.Get();
    return root && root->ActiveInHierarchy();
}

} // namespace

TranscriptWriter::TranscriptWriter(std::ostream& o_Out) : m_Out(o_Out) {
    // The handler holds a pointer to this writer, so the token is kept for the destructor to end
    // the subscription.
    m_JournalToken = DuelJournal::OnEntry.Subscribe([this](std::string_view i_Line) { m_Out << i_Line << '\n'; });
    // Every advert's outcome, as the ads manager reports it to all listeners.
    auto line = [this](std::string i_Text) { m_Out << "advert " << i_Text << '\n'; };
    auto& rewarded = AdsManager::RewardVideoEventsGlobal;
    auto& interstitial = AdsManager::InterstitialEventsGlobal;
    // Each handler takes its own copy of line, because the local one is gone when the constructor
    // returns while the events keep firing.
    const auto a = rewarded.OpenEvent.Subscribe([line](const std::string& p) { line("rewarded " + p + " shown"); });
    const auto b = rewarded.CloseEvent.Subscribe([line](const std::string& p, bool i_Rewarded) {
        line("rewarded " + p + (i_Rewarded ? " watched: reward granted" : " closed: no reward"));
    });
    const auto c = rewarded.FailEvent.Subscribe(
        [line](const std::string& p, const IAdNetworkError& e) { line("rewarded " + p + " failed: " + e.description); });
    const auto d = interstitial.ShownEvent.Subscribe([line](const std::string& p) { line("interstitial " + p + " shown"); });
    const auto e = interstitial.CloseEvent.Subscribe([line](const std::string& p) { line("interstitial " + p + " closed"); });
    const auto f = interstitial.ShownFailEvent.Subscribe([line](const std::string& p, const IAdNetworkError& i_Error) {
        line("interstitial " + p + " failed: " + i_Error.description);
    });
    // Tokens are captured by value and each goes back to the event that issued it. A subscription
    // added above needs its matching release here.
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

// The events are static and can outlive this object; a handler left subscribed would write through
// a dangling pointer.
TranscriptWriter::~TranscriptWriter() {
    DuelJournal::OnEntry.Unsubscribe(m_JournalToken);
    for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
}

// The order here is the order of the lines within a frame: screens, then balance, then bet.
void TranscriptWriter::AfterFrame() {
    ReportScreens();
    ReportBalance();
    ReportBet();
}

bool TranscriptWriter::ReportScreens() {
    const UiManager* ui = UiManager::Instance.Get();
    if (!ui) return false;
    // Names are joined in table order, not in the order the screens opened, so the same set of
    // screens gives the same text and no false change.
    std::string shown;
    for (const auto& [name, root] : k_Roots) {
        if (!Shown(ui->*root)) continue;
        if (!shown.empty()) shown += ", ";
        shown += name;
    }
    // The kept text starts empty, so nothing is written before a first screen shows; "(none)"
    // appears only once shown screens have all gone.
    if (shown == m_LastScreens) return false;
    m_LastScreens = shown;
    m_Out << "screens " << (shown.empty() ? "(none)" : shown) << '\n';
    return true;
}

bool TranscriptWriter::ReportBalance() {
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    std::string balance = "$" + game->PlayerMoney.GetString();
    // The minus goes before the dollar sign, turning "$5" into "-$5".
    if (game->PlayerMoney.Sextillion < 0) balance = "-" + balance;
    // The formatted text is compared, not the amount, so a change too small to alter what
    // GetString returns writes no line.
    if (balance == m_LastBalance) return false;
    m_LastBalance = balance;
    m_Out << "balance " << balance << '\n';
    return true;
}

bool TranscriptWriter::ReportBet() {
    const GameManager* game = GameManager::Instance();
    const UiManager* ui = UiManager::Instance.Get();
    if (!game || !ui) return false;
    // Each showing of the bet screen opens with its bet, whatever the last showing ended on.
    if (!Shown(ui->BetCanvas)) {
        // A bet text begins with "$" and never equals the empty string, so clearing this makes the
        // next showing write its bet.
        m_LastBet.clear();
        return false;
    }
    const std::string bet = "$" + game->Bet.BetAmount().GetString();
    if (bet == m_LastBet) return false;
    m_LastBet = bet;
    // The amount to win is worked out only when the bet has changed; a different number of players
    // alone writes no new line.
    m_Out << "bet " << bet << ", to win $" << game->Bet.AmountToWin(game->SetNumberOfPlayers).GetString() << '\n';
    return true;
}
