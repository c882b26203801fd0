/*
 * Simulates an advert service on a timeline driven by the caller. Calls from outside the worker
 * first wait for any hand-over in flight, then change state under m_Mutex and put their timed
 * outcome into m_Queue. Pump() and Deliver() pass a point in time to the worker thread, whose loop
 * in Run() takes the due events in order. An event is handled in two halves: a Fire updates the
 * state with the lock held, and the Delivery it returns logs and raises notifications with the
 * lock released. Until a hand-over happens, nothing queued takes effect, however much time has
 * passed.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/log/Log.h"

namespace sdk::ads {

namespace {

// Say and Warn write to the log at once on the calling thread. Deliveries use Tell instead, which
// keeps their lines back until WriteTold.
void Say(const std::string& i_Line) { engine::Log::Info("ad network: " + i_Line); }
void Warn(const std::string& i_Line) { engine::Log::Warning("ad network: " + i_Line); }

std::string KindName(eAdKind i_Kind) { return i_Kind == eAdKind::Interstitial ? "interstitial" : "rewarded video"; }

std::string Quoted(const std::string& i_Text) { return "\"" + i_Text + "\""; }

// The ASCII ranges are compared directly, so the answer does not depend on the locale. A byte of
// 128 or more fails them all.
bool IsKeyCharacter(unsigned char i_C) {
    return (i_C >= 'A' && i_C <= 'Z') || (i_C >= 'a' && i_C <= 'z') || (i_C >= '0' && i_C <= '9') || i_C == '-' ||
           i_C == '_';
}

// Why a key is refused, or empty when it is acceptable. It speaks of the key's length and
// character class only, never of its content.
std::string KeyProblem(std::string_view i_Key) {
    std::string problem;
    if (i_Key.size() != AdNetwork::k_SdkKeyLength)
        problem = "it is " + std::to_string(i_Key.size()) + " characters long, not " +
                  std::to_string(AdNetwork::k_SdkKeyLength);
    // Both faults can be reported together, which is why the wording depends on the first. A key
    // "ab c" gives "it is 4 characters long, not 86, and it holds characters other than ...".
    if (!std::all_of(i_Key.begin(), i_Key.end(), [](char c) { return IsKeyCharacter(static_cast<unsigned char>(c)); }))
        problem += std::string(problem.empty() ? "it" : ", and it") +
                   " holds characters other than letters, digits, \"-\" and \"_\"";
    return problem;
}

// Load, CreateBanner and Show share these. The message is also what a failed unit or banner keeps
// as LastFailure for the debugger screen.
const AdError k_NotInitialized{eAdErrorCode::NotInitialized, "the network is not initialised"};
const AdError k_NetworkError{eAdErrorCode::NetworkError, "network error"};
const AdError k_NoFill{eAdErrorCode::NoFill, "no fill"};

} // namespace

AdNetwork::AdNetwork(AdNetworkSettings i_Settings, uint64_t i_Seed, TimeSource i_Now)
    : m_Settings(i_Settings), m_Now(std::move(i_Now)), m_Random(i_Seed) {
    // Checked before the thread exists: throwing while m_Worker was joinable would end the
    // program, because destroying a joinable std::thread calls std::terminate.
    if (!m_Now) throw std::invalid_argument("ad network: a time source is required");
    m_Worker = std::thread([this] { Run(); });
}

// Events still queued are dropped without being raised, but a delivery already running is
// finished, since join() waits for it. It must not run inside a notification handler, where the
// worker would have to join itself.
AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_WakeWorker.notify_all();
    // Threads blocked in AwaitHandOver or Pump test m_Stopping too, so they need their own
    // wake-up.
    m_PumpServed.notify_all();
    m_Worker.join();
    // After the join no delivery can add lines, so this writes the last of them.
    WriteTold();
}

// --- SDK ---

void AdNetwork::SetSdkKey(std::string i_Key) {
    // This has to come before the lock here and in the other methods: AwaitHandOver locks m_Mutex
    // itself, and the mutex is not recursive.
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    // A refused key also leaves NotStarted, so a refusal is final and a corrected key is ignored.
    if (m_InitState != eInitState::NotStarted) {
        Warn("the SDK key was set after Initialize(); ignored");
        return;
    }
    m_SdkKey = std::move(i_Key);
}

void AdNetwork::Initialize() {
    AwaitHandOver();
    // The time source is outside code, so it is read before m_Mutex is taken and does not run
    // under the lock.
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    if (m_InitState != eInitState::NotStarted) {
        Warn("Initialize() was called again; ignored");
        return;
    }
    m_RefusalReason = KeyProblem(m_SdkKey);
    if (!m_RefusalReason.empty()) {
        m_InitState = eInitState::Refused;
        Warn("refused the SDK key: " + m_RefusalReason + "; the network will not initialise");
        return;
    }
    m_InitState = eInitState::Initializing;
    const double due = now + m_Settings.InitLatencySeconds;
    // The configuration is built with the due time, not the time of the pass that fires it. With a
    // latency of 0.5, a call at 10 reports 10.5 even if the hand-over comes at 10.52. The state
    // changes before the handlers run, so they can load adverts straight away.
    Schedule(due, [this, due]() -> Delivery {
        m_InitState = eInitState::Initialized;
        const SdkConfiguration configuration{due, m_Settings};
        return [this, configuration] {
            Tell("initialised");
            OnInitialized.Raise(configuration);
        };
    });
}

// Stays false after the latency has elapsed until a hand-over has fired the event.
bool AdNetwork::IsInitialized() const {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    return m_InitState == eInitState::Initialized;
}

void AdNetwork::ShowDebugger() {
    AwaitHandOver();
    {
        std::lock_guard lock(m_Mutex);
        m_DebuggerOpen = true;
    }
    Say("debugger opened");
}

void AdNetwork::CloseDebugger() {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    m_DebuggerOpen = false;
}

DebuggerScreen AdNetwork::Debugger() const {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    DebuggerScreen screen;
    screen.IsOpen = m_DebuggerOpen;
    switch (m_InitState) {
    case eInitState::NotStarted: screen.Status = "not initialised"; break;
    case eInitState::Initializing: screen.Status = "initialising"; break;
    case eInitState::Initialized: screen.Status = "initialised"; break;
    case eInitState::Refused: screen.Status = "key refused: " + m_RefusalReason; break;
    }
    screen.Settings = m_Settings;
    // Rows come out as interstitials, rewarded videos, then banners, each group sorted by unit id
    // because the maps are ordered. A unit is listed from its first load call on.
    for (eAdKind kind : {eAdKind::Interstitial, eAdKind::RewardedVideo})
        for (const auto& [id, unit] : Units(kind)) {
            std::string state;
            switch (unit.State) {
            // Idle covers a unit whose advert was taken by a show as well as one whose load
            // failed; LastFailure tells them apart, as a successful load clears it.
            case eUnitState::Idle: state = unit.LastFailure.empty() ? "idle" : "failed: " + unit.LastFailure; break;
            case eUnitState::Loading: state = "loading"; break;
            case eUnitState::Ready: state = "ready"; break;
            }
            screen.Units.push_back({KindName(kind), id, state});
        }
    for (const auto& [id, banner] : m_Banners)
        screen.Units.push_back({"banner", id,
                                banner.State.Loaded              ? "loaded"
                                : banner.LastFailure.empty() ? "loading"
                                                             : "failed: " + banner.LastFailure});
    return screen;
}

// --- full-screen adverts ---

void AdNetwork::LoadInterstitial(const std::string& i_Unit) { Load(eAdKind::Interstitial, i_Unit); }
bool AdNetwork::IsInterstitialReady(const std::string& i_Unit) const { return IsReady(eAdKind::Interstitial, i_Unit); }
void AdNetwork::ShowInterstitial(const std::string& i_Unit, const std::string& i_Placement) {
    Show(eAdKind::Interstitial, i_Unit, i_Placement);
}

void AdNetwork::LoadRewardedVideo(const std::string& i_Unit) { Load(eAdKind::RewardedVideo, i_Unit); }
bool AdNetwork::IsRewardedVideoReady(const std::string& i_Unit) const { return IsReady(eAdKind::RewardedVideo, i_Unit); }
void AdNetwork::ShowRewardedVideo(const std::string& i_Unit, const std::string& i_Placement) {
    Show(eAdKind::RewardedVideo, i_Unit, i_Placement);
}

// The outcome is settled at the time of the request and only announced after the latency. A load
// requested before initialisation therefore fails even if initialisation completes while it is
// pending.
void AdNetwork::Load(eAdKind i_Kind, const std::string& i_Unit) {
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    Unit& unit = Units(i_Kind)[i_Unit];
    // Returning before the draws means a repeated request does not shift the random sequence. It
    // also keeps at most one FinishLoad pending per unit.
    if (unit.State != eUnitState::Idle) return;
    unit.State = eUnitState::Loading;
    std::optional<AdError> failure;
    if (m_InitState != eInitState::Initialized) failure = k_NotInitialized;
    else {
        // Both draws are taken on every load, so each load uses the same share of the sequence.
        const bool networkError = Draw() < m_Settings.NetworkErrorRate;
        // With an error rate of 0.1 and a fill rate of 0.8, draws of 0.35 and 0.9 give no network
        // error but no fill either. When both go wrong, the network error is the one reported.
        const bool fills = Draw() < m_Settings.FillRate;
        if (networkError) failure = k_NetworkError;
        else if (!fills) failure = k_NoFill;
    }
    Schedule(now + m_Settings.LoadLatencySeconds,
             [this, i_Kind, i_Unit, failure] { return FinishLoad(i_Kind, i_Unit, failure); });
}

AdNetwork::Delivery AdNetwork::FinishLoad(eAdKind i_Kind, const std::string& i_Unit,
                                          const std::optional<AdError>& i_Failure) {
    // Load created this entry and units are not erased, so the lookup finds the unit that is
    // loading.
    Unit& unit = Units(i_Kind)[i_Unit];
    // A failed unit returns to Idle before its notification is raised, so an OnLoadFailed handler
    // can call load again at once.
    unit.State = i_Failure ? eUnitState::Idle : eUnitState::Ready;
    unit.LastFailure = i_Failure ? i_Failure->Message : std::string();
    // The reference is to a member of this object, which stays alive while the worker runs because
    // the destructor joins it.
    FullScreenNotifications& notifications = Notifications(i_Kind);
    if (i_Failure)
        return [this, &notifications, i_Kind, i_Unit, error = *i_Failure] {
            Tell(KindName(i_Kind) + " " + Quoted(i_Unit) + " load failed: " + error.Message);
            notifications.OnLoadFailed.Raise(i_Unit, error);
        };
    return [this, &notifications, i_Kind, i_Unit] {
        Tell(KindName(i_Kind) + " " + Quoted(i_Unit) + " loaded");
        notifications.OnLoaded.Raise(i_Unit);
    };
}

bool AdNetwork::IsReady(eAdKind i_Kind, const std::string& i_Unit) const {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    // Uses find rather than operator[], so asking about an unknown unit does not add it to the
    // debugger's list.
    const auto& units = Units(i_Kind);
    const auto found = units.find(i_Unit);
    return found != units.end() && found->second.State == eUnitState::Ready;
}

void AdNetwork::Show(eAdKind i_Kind, const std::string& i_Unit, const std::string& i_Placement) {
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    const double due = now + m_Settings.ShowLatencySeconds;
    const uint64_t id = ++m_NextAdvertId;
    // Refusals are announced after the show latency too, just like successes, and leave the unit's
    // state alone. The number in m_Refusals is what lets WithdrawRewardedVideo cancel one: the
    // queued event stays but finds its number gone.
    const auto refuse = [&](eAdErrorCode i_Code, std::string i_Message) {
        m_Refusals.emplace(id, std::make_pair(i_Kind, i_Unit));
        Schedule(due, [this, id, i_Kind, i_Unit, error = AdError{i_Code, std::move(i_Message)}]() -> Delivery {
            if (m_Refusals.erase(id) == 0) return {}; // withdrawn
            return DisplayFailure(i_Kind, i_Unit, error);
        });
    };
    if (m_InitState != eInitState::Initialized) return refuse(k_NotInitialized.Code, k_NotInitialized.Message);
    auto& units = Units(i_Kind);
    const auto found = units.find(i_Unit);
    if (found == units.end() || found->second.State != eUnitState::Ready)
        return refuse(eAdErrorCode::NotReady, "no advert is loaded for the unit");
    // m_Advert is occupied from the accepted show call, not from the moment of display. With a
    // latency of 0.5, after a show at 10 a second one at 10.2 is refused, and its failure comes
    // due at 10.7. The second unit keeps its advert.
    if (m_Advert) return refuse(eAdErrorCode::AdvertShowing, "another advert is on screen");

    // The advert is used up here, so the unit can be loaded again while it plays. A display
    // failure does not give it back; only a withdrawal does.
    found->second.State = eUnitState::Idle;
    // A show at 10 with a latency of 0.5 and a length of 30 gives Start 10.5 and End 40.5.
    m_Advert = Advert{id, i_Kind, i_Unit, i_Placement, due, due + m_Settings.AdvertLengthSeconds, false};
    if (Draw() < m_Settings.DisplayFailureRate) {
        Schedule(due, [this, id, i_Kind, i_Unit]() -> Delivery {
            // The number is compared as well, because after a withdrawal a newer show may already
            // hold m_Advert.
            if (!m_Advert || m_Advert->Id != id) return {}; // withdrawn
            // Cleared before the failure is raised, so a handler can show another advert without
            // being refused for this one.
            m_Advert.reset();
            return DisplayFailure(i_Kind, i_Unit, {eAdErrorCode::DisplayFailed, "the advert could not be displayed"});
        });
        return;
    }
    Schedule(due, [this, id] { return BeginAdvert(id); });
}

AdNetwork::Delivery AdNetwork::DisplayFailure(eAdKind i_Kind, const std::string& i_Unit, const AdError& i_Error) {
    FullScreenNotifications& notifications = Notifications(i_Kind);
    return [this, &notifications, i_Kind, i_Unit, i_Error] {
        Tell(KindName(i_Kind) + " " + Quoted(i_Unit) + " failed to display: " + i_Error.Message);
        notifications.OnDisplayFailed.Raise(i_Unit, i_Error);
    };
}

AdNetwork::Delivery AdNetwork::BeginAdvert(uint64_t i_Id) {
    if (!m_Advert || m_Advert->Id != i_Id) return {}; // withdrawn before it was displayed
    m_Advert->OnScreen = true;
    // The end is counted from the due start, so a late pass does not lengthen the advert. If the
    // pass time is already beyond End, the same pass raises both displayed and hidden.
    Schedule(m_Advert->End, [this, i_Id] { return EndAdvert(i_Id); });
    FullScreenNotifications& notifications = Notifications(m_Advert->Kind);
    // The delivery works on a copy because a handler may call Close(), which empties m_Advert
    // while the unit name is still in use.
    return [this, &notifications, advert = *m_Advert] {
        Tell(KindName(advert.Kind) + " " + Quoted(advert.Unit) + " displayed for placement " + Quoted(advert.Placement));
        notifications.OnDisplayed.Raise(advert.Unit);
    };
}

AdNetwork::Delivery AdNetwork::EndAdvert(uint64_t i_Id) {
    if (!m_Advert || m_Advert->Id != i_Id) return {}; // closed early: it is gone already
    // Moved out and cleared under the lock, so reward and hidden handlers already find the screen
    // free for the next show.
    const Advert advert = std::move(*m_Advert);
    m_Advert.reset();
    FullScreenNotifications& notifications = Notifications(advert.Kind);
    return [this, &notifications, advert] {
        if (advert.Kind == eAdKind::RewardedVideo) {
            Tell("rewarded video " + Quoted(advert.Unit) + " watched to the end: reward");
            // The reward carries the placement given to the show call, while the event's first
            // argument names the unit.
            OnRewardReceived.Raise(advert.Unit, AdReward{advert.Placement, 1});
        }
        Tell(KindName(advert.Kind) + " " + Quoted(advert.Unit) + " hidden");
        notifications.OnHidden.Raise(advert.Unit);
    };
}

bool AdNetwork::WithdrawRewardedVideo(const std::string& i_Unit) {
    AwaitHandOver();
    std::unique_lock lock(m_Mutex);
    // One unit can have several refused shows waiting, and all of them go. Interstitial refusals
    // under the same id are kept.
    const std::size_t refused = std::erase_if(m_Refusals, [&](const auto& i_Refusal) {
        return i_Refusal.second == std::make_pair(eAdKind::RewardedVideo, i_Unit);
    });
    bool withdrawn = refused > 0;
    if (m_Advert && !m_Advert->OnScreen && m_Advert->Kind == eAdKind::RewardedVideo && m_Advert->Unit == i_Unit) {
        Unit& unit = m_RewardedVideos[i_Unit];
        // Only an idle unit takes the advert back. If a new load was started since the show, its
        // Loading or Ready state stands, as a unit holds one advert at most.
        if (unit.State == eUnitState::Idle) unit.State = eUnitState::Ready;
        m_Advert.reset();
        withdrawn = true;
    }
    lock.unlock();
    if (withdrawn) Say("rewarded video " + Quoted(i_Unit) + " withdrawn before it was displayed");
    return withdrawn;
}

bool AdNetwork::IsClosable(const Advert& i_Advert, double i_Now) const {
    if (i_Advert.Kind == eAdKind::RewardedVideo) return true;
    return i_Now - i_Advert.Start >= std::min(k_InterstitialCloseDelaySeconds, i_Advert.End - i_Advert.Start);
}

std::optional<ScreenAdvert> AdNetwork::CurrentAdvert() const {
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    if (!m_Advert || !m_Advert->OnScreen) return std::nullopt;
    // The time can be past End while the end event still waits for a hand-over, so the remaining
    // time is held at 0.
    return ScreenAdvert{m_Advert->Kind, m_Advert->Unit, m_Advert->Placement, std::max(0.0, m_Advert->End - now),
                        IsClosable(*m_Advert, now)};
}

bool AdNetwork::Close() {
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    if (!m_Advert || !m_Advert->OnScreen) return false;
    // Leaves the work to the queued EndAdvert, so a rewarded video closed at its very end still
    // grants its reward and is reported hidden once.
    if (now >= m_Advert->End) return true; // it has run to its end, which is on its way
    if (!IsClosable(*m_Advert, now)) return false;
    const Advert closed = std::move(*m_Advert);
    // EndAdvert is still in the queue; with m_Advert empty or holding another number, it does
    // nothing. The hidden notification is raised by a later hand-over, not by this call.
    m_Advert.reset();
    Schedule(now, [this, closed]() -> Delivery {
        FullScreenNotifications& notifications = Notifications(closed.Kind);
        return [this, &notifications, closed] {
            Tell(KindName(closed.Kind) + " " + Quoted(closed.Unit) + " closed early" +
                (closed.Kind == eAdKind::RewardedVideo ? ", no reward" : "") + "; hidden");
            notifications.OnHidden.Raise(closed.Unit);
        };
    });
    return true;
}

bool AdNetwork::Click() {
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    if (!m_Advert || !m_Advert->OnScreen || now >= m_Advert->End) return false;
    // Kind and unit are copied because the advert may be gone when the click is raised. A click
    // does not change the advert, and each one accepted gives its own notification.
    Schedule(now, [this, kind = m_Advert->Kind, unit = m_Advert->Unit]() -> Delivery {
        FullScreenNotifications& notifications = Notifications(kind);
        return [this, &notifications, kind, unit] {
            Tell(KindName(kind) + " " + Quoted(unit) + " clicked");
            notifications.OnClicked.Raise(unit);
        };
    });
    return true;
}

// --- banners ---

void AdNetwork::CreateBanner(const std::string& i_Unit) {
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    Banner& banner = m_Banners[i_Unit];
    // The whole record is replaced, so visibility, colour and placement go back to their defaults
    // and must be set again. The new number makes the earlier banner's pending load event void.
    banner = Banner{++m_NextBannerId, BannerState{i_Unit}, {}};
    std::optional<AdError> failure;
    // Unlike Load, this takes a single draw, and none before initialisation. Banner fill is a
    // plain switch, not a rate.
    if (m_InitState != eInitState::Initialized) failure = k_NotInitialized;
    else if (Draw() < m_Settings.NetworkErrorRate) failure = k_NetworkError;
    else if (!m_Settings.BannerFills) failure = k_NoFill;
    Schedule(now + m_Settings.LoadLatencySeconds,
             [this, i_Unit, id = banner.Id, failure] { return FinishBannerLoad(i_Unit, id, failure); });
}

AdNetwork::Delivery AdNetwork::FinishBannerLoad(const std::string& i_Unit, uint64_t i_Id,
                                                const std::optional<AdError>& i_Failure) {
    const auto found = m_Banners.find(i_Unit);
    // If banner 1 is replaced by banner 2 during its latency, the event for 1 stops here and only
    // 2 reports a result.
    if (found == m_Banners.end() || found->second.Id != i_Id) return {}; // destroyed or created again
    Banner& banner = found->second;
    if (!i_Failure) {
        banner.State.Loaded = true;
        // Success is only logged; callers see it through Banners(). A failed banner stays in the
        // map, so it can still be shown, hidden and restyled.
        return [this, i_Unit] { Tell("banner " + Quoted(i_Unit) + " loaded"); };
    }
    banner.LastFailure = i_Failure->Message;
    return [this, i_Unit, error = *i_Failure] {
        Tell("banner " + Quoted(i_Unit) + " load failed: " + error.Message);
        OnBannerLoadFailed.Raise(i_Unit, error);
    };
}

// The lock must be held for as long as the returned pointer is used, since DestroyBanner would
// invalidate it.
AdNetwork::Banner* AdNetwork::FindBanner(const std::string& i_Unit) {
    const auto found = m_Banners.find(i_Unit);
    if (found != m_Banners.end()) return &found->second;
    Warn("no banner was created for unit " + Quoted(i_Unit) + "; ignored");
    return nullptr;
}

void AdNetwork::DestroyBanner(const std::string& i_Unit) {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    // An unknown unit is ignored without a warning. A load still pending finds no banner and
    // raises nothing.
    m_Banners.erase(i_Unit);
}

void AdNetwork::ShowBanner(const std::string& i_Unit) {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    if (Banner* banner = FindBanner(i_Unit)) banner->State.Visible = true;
}

void AdNetwork::HideBanner(const std::string& i_Unit) {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    if (Banner* banner = FindBanner(i_Unit)) banner->State.Visible = false;
}

void AdNetwork::SetBannerBackgroundColor(const std::string& i_Unit, engine::Color i_Color) {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    if (Banner* banner = FindBanner(i_Unit)) banner->State.BackgroundColor = i_Color;
}

void AdNetwork::SetBannerPlacement(const std::string& i_Unit, const std::string& i_Placement) {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    if (Banner* banner = FindBanner(i_Unit)) banner->State.Placement = i_Placement;
}

std::vector<BannerState> AdNetwork::Banners() const {
    AwaitHandOver();
    std::lock_guard lock(m_Mutex);
    std::vector<BannerState> banners;
    for (const auto& [unit, banner] : m_Banners) banners.push_back(banner.State);
    return banners;
}

// --- the worker ---

void AdNetwork::Pump() {
    if (OnWorker()) {
        engine::Log::Error("ad network: Pump() from a notification handler would wait for itself; ignored");
        return;
    }
    const double now = m_Now();
    {
        std::unique_lock lock(m_Mutex);
        // The wait and the hand-over share one lock, so no other thread can start a hand-over in
        // between. Pump() hands over even when nothing is due, so each such pass adds to
        // HandOvers().
        m_PumpServed.wait(lock, [&] { return m_PumpsDone == m_PumpsAsked || m_Stopping; });
        HandOver(now);
    }
    AwaitHandOver();
}

void AdNetwork::Deliver() {
    if (OnWorker()) {
        engine::Log::Error("ad network: Deliver() from a notification handler; ignored");
        return;
    }
    // The previous hand-over is finished first, so the worker only ever has one.
    AwaitHandOver();
    const double now = m_Now();
    std::lock_guard lock(m_Mutex);
    // The queue is sorted by due time, so the first entry decides. An event due exactly now is
    // handed over.
    if (m_Queue.empty() || m_Queue.begin()->first.first > now) return;
    HandOver(now);
}

void AdNetwork::Settle() const { AwaitHandOver(); }

// Does not wait first, so a hand-over still in flight is counted.
uint64_t AdNetwork::HandOvers() const {
    std::lock_guard lock(m_Mutex);
    return m_PumpsAsked;
}

void AdNetwork::HandOver(double i_Now) {
    // The worker uses this stored time instead of reading the clock, so what fires does not depend
    // on when the thread gets to run.
    m_PassTime = i_Now;
    ++m_PumpsAsked;
    m_WakeWorker.notify_one();
}

void AdNetwork::AwaitHandOver() const {
    // On the worker the current pass cannot end until the handler returns, so waiting here would
    // never finish.
    if (OnWorker()) return;
    {
        std::unique_lock lock(m_Mutex);
        m_PumpServed.wait(lock, [&] { return m_PumpsDone == m_PumpsAsked || m_Stopping; });
    }
    WriteTold();
}

void AdNetwork::Tell(std::string i_Line) const {
    // Deliveries run without m_Mutex, so the lines have a mutex of their own. The two are not held
    // together.
    std::lock_guard lock(m_ToldMutex);
    m_Told.push_back("ad network: " + std::move(i_Line));
}

void AdNetwork::WriteTold() const {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_ToldMutex);
        if (m_Told.empty()) return;
        // Taking the whole list under the lock lets the logging run outside it, and each line is
        // written by one thread only.
        lines.swap(m_Told);
    }
    for (const std::string& line : lines) engine::Log::Info(line);
}

void AdNetwork::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        // The counters are tested before sleeping, so a hand-over made before the thread got here
        // is not missed.
        m_WakeWorker.wait(lock, [this] { return m_Stopping || m_PumpsDone != m_PumpsAsked; });
        if (m_Stopping) return;
        // Read before the pass. If the count went from 5 to 6 during a delivery, m_PumpsDone would
        // become 5 and the loop would go round again.
        const uint64_t asked = m_PumpsAsked;
        // Events scheduled during this pass for the present moment (a handler's request with no
        // latency) wait for the next pass, so a handler that asks again at once cannot keep the
        // worker here for ever. Events due earlier than now are always raised, in order.
        const uint64_t cutoff = m_NextSeq;
        const double now = m_PassTime;
        while (!m_Stopping && !m_Queue.empty()) {
            const auto [due, seq] = m_Queue.begin()->first;
            // With now at 20 and cutoff at 7, (19.8, 9) and (20, 6) fire, while (20, 7) waits.
            if (due > now || (due == now && seq >= cutoff)) break;
            const Fire fire = std::move(m_Queue.begin()->second);
            // Removed before it is fired, because firing can schedule further events and so change
            // what is first in the queue.
            m_Queue.erase(m_Queue.begin());
            const Delivery delivery = fire();
            // An empty Delivery means the event was withdrawn or overtaken; calling an empty
            // std::function would throw.
            if (!delivery) continue;
            // Handlers call back into public methods that lock m_Mutex, so it must be free here.
            // The loop then looks at the queue afresh, since they may have added to it.
            lock.unlock();
            delivery();
            lock.lock();
        }
        m_PumpsDone = asked;
        m_PumpServed.notify_all();
    }
}

// The sequence number makes each key unique, so no event is lost to another with the same due
// time, and ties fire in scheduling order. The worker is not woken by this.
void AdNetwork::Schedule(double i_Due, Fire i_Fire) { m_Queue.emplace(std::make_pair(i_Due, m_NextSeq++), std::move(i_Fire)); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them into 0 up to but not
// including 1. A rate of 0 thus never hits and a rate of 1 always does. The same seed gives the
// same values with any standard library, which uniform_real_distribution does not promise.
double AdNetwork::Draw() { return static_cast<double>(m_Random() >> 11) * 0x1.0p-53; }

std::map<std::string, AdNetwork::Unit>& AdNetwork::Units(eAdKind i_Kind) {
    return i_Kind == eAdKind::Interstitial ? m_Interstitials : m_RewardedVideos;
}

const std::map<std::string, AdNetwork::Unit>& AdNetwork::Units(eAdKind i_Kind) const {
    return i_Kind == eAdKind::Interstitial ? m_Interstitials : m_RewardedVideos;
}

// As in Units and KindName, whatever is not an interstitial counts as a rewarded video, so a
// further kind would need all of them changed.
FullScreenNotifications& AdNetwork::Notifications(eAdKind i_Kind) {
    return i_Kind == eAdKind::Interstitial ? Interstitials : RewardedVideos;
}

} // namespace sdk::ads
