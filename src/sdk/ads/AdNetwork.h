#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "sdk/ads/AdError.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdReward.h"
#include "sdk/ads/BannerState.h"
#include "sdk/ads/DebuggerScreen.h"
#include "sdk/ads/FullScreenNotifications.h"
#include "sdk/ads/ScreenAdvert.h"
#include "sdk/ads/SdkConfiguration.h"
#include "sdk/ads/eAdKind.h"

namespace sdk::ads {

// A stand-in for a remote ad network: an SDK key and initialisation, interstitial and
// rewarded-video units, a bottom-centre banner per unit and a debugging screen.
//
// It behaves like a remote service. Initialisation, loads and shows complete after the latencies
// of its settings; a load can fail (network error, no fill) and a show can fail to display. Every
// random draw comes from the network's own generator, seeded at construction, and its time comes
// from the time source it is given, so the same seed and the same time steps replay the same
// outcomes at the same times.
//
// Threading. Every operation may be called from any thread, also from inside a notification
// handler. Notifications are raised on the network's own worker thread, never on the caller's, in
// the order they came due; a handler that touches main-thread state must queue its work on a
// main-thread dispatcher. The worker only raises what it is handed over: Deliver() hands it what
// came due by the present time, when anything did, and returns at once; Pump() does the same and
// waits. A hand-over in flight is finished before anything else looks at the network: every
// other operation from outside the worker, and Settle(), first waits for it. So whatever the
// threads' timing, a caller sees the network as whole hand-overs leave it, and a stepped run is
// repeatable. What the worker's deliveries log is written by the thread that waits for them.
class AdNetwork {
public:
    // Seconds; called from any thread, so it must be safe to read concurrently.
    using TimeSource = std::function<double()>;

    static constexpr std::size_t k_SdkKeyLength = 86;
    // An interstitial can be closed once it has run this long (or to its end, if it is shorter).
    static constexpr double k_InterstitialCloseDelaySeconds = 2;

    AdNetwork(AdNetworkSettings i_Settings, uint64_t i_Seed, TimeSource i_Now);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // SDK. The key must be set before Initialize(); it is never logged or shown. A key that is not
    // 86 letters, digits, "-" or "_" is refused: the network then never initialises, and every
    // load fails as not initialised.
    void SetSdkKey(std::string i_Key);
    void Initialize();
    bool IsInitialized() const;
    engine::Event<const SdkConfiguration&> OnInitialized;

    // The debugging screen: opening it is logged; a front-end draws Debugger().
    void ShowDebugger();
    void CloseDebugger();
    DebuggerScreen Debugger() const;

    // Interstitials. A load of a unit that is loading or holds an advert does nothing. A show
    // takes the unit's advert; it fails to display when the unit holds none or another advert
    // is on screen.
    void LoadInterstitial(const std::string& i_Unit);
    bool IsInterstitialReady(const std::string& i_Unit) const;
    void ShowInterstitial(const std::string& i_Unit, const std::string& i_Placement);
    FullScreenNotifications Interstitials;

    // Rewarded videos, as interstitials; one watched to its end grants its reward just before it
    // is hidden, one closed early is hidden without it.
    void LoadRewardedVideo(const std::string& i_Unit);
    bool IsRewardedVideoReady(const std::string& i_Unit) const;
    void ShowRewardedVideo(const std::string& i_Unit, const std::string& i_Placement);
    FullScreenNotifications RewardedVideos;
    engine::Event<const std::string&, const AdReward&> OnRewardReceived;
    // Withdraws the unit's shows that have not been displayed yet: nothing more is raised for
    // them, and an advert a show took goes back to the unit. A video on screen plays on. True when
    // something was withdrawn.
    bool WithdrawRewardedVideo(const std::string& i_Unit);

    // The viewer of the full-screen advert on screen (a person, or a scripted player headless).
    // An advert hides by itself at its end.
    std::optional<ScreenAdvert> CurrentAdvert() const;
    // Closes the advert on screen; false when there is none or it cannot be closed yet.
    bool Close();
    // Clicks the advert on screen; false when there is none.
    bool Click();

    // Banners at the bottom centre of the screen, one per unit. Creating one starts its load and
    // replaces an earlier banner of the unit; the other calls ignore a unit without a banner.
    void CreateBanner(const std::string& i_Unit);
    void DestroyBanner(const std::string& i_Unit);
    void ShowBanner(const std::string& i_Unit);
    void HideBanner(const std::string& i_Unit);
    void SetBannerBackgroundColor(const std::string& i_Unit, engine::Color i_Color);
    void SetBannerPlacement(const std::string& i_Unit, const std::string& i_Placement);
    std::vector<BannerState> Banners() const;
    engine::Event<const std::string&, const AdError&> OnBannerLoadFailed;

    // Lets the worker raise every notification that is due by the time source's present time,
    // and waits until it has. Calling it from a notification handler is refused (it would wait
    // for itself).
    void Pump();
    // The frame loop's hand-over: when something is due by the time source's present time, hands
    // it to the worker and returns without waiting; when nothing is due it does nothing at all.
    // Refused from a notification handler, as Pump() is.
    void Deliver();
    // Waits until the worker has raised everything handed over so far; at once when nothing is in
    // flight, and from a notification handler.
    void Settle() const;
    // How many hand-overs the worker has been given.
    uint64_t HandOvers() const;

private:
    enum class eInitState { NotStarted, Initializing, Initialized, Refused };
    enum class eUnitState { Idle, Loading, Ready };
    struct Unit {
        eUnitState State = eUnitState::Idle;
        std::string LastFailure;
    };
    // A full-screen advert from its show call until it is hidden or fails to display.
    struct Advert {
        uint64_t Id = 0;
        eAdKind Kind = eAdKind::Interstitial;
        std::string Unit;
        std::string Placement;
        double Start = 0;
        double End = 0;
        bool OnScreen = false;
    };
    struct Banner {
        uint64_t Id = 0;
        BannerState State;
        std::string LastFailure;
    };
    // Raises notifications; runs on the worker without the lock.
    using Delivery = std::function<void()>;
    // Updates the state when an event comes due; runs on the worker with the lock held and
    // returns what to raise.
    using Fire = std::function<Delivery()>;

    void Load(eAdKind i_Kind, const std::string& i_Unit);
    bool IsReady(eAdKind i_Kind, const std::string& i_Unit) const;
    void Show(eAdKind i_Kind, const std::string& i_Unit, const std::string& i_Placement);

    // The lock is held for all of these.
    void Schedule(double i_Due, Fire i_Fire);
    double Draw();
    Delivery FinishLoad(eAdKind i_Kind, const std::string& i_Unit, const std::optional<AdError>& i_Failure);
    Delivery DisplayFailure(eAdKind i_Kind, const std::string& i_Unit, const AdError& i_Error);
    Delivery BeginAdvert(uint64_t i_Id);
    Delivery EndAdvert(uint64_t i_Id);
    Delivery FinishBannerLoad(const std::string& i_Unit, uint64_t i_Id, const std::optional<AdError>& i_Failure);
    bool IsClosable(const Advert& i_Advert, double i_Now) const;
    Banner* FindBanner(const std::string& i_Unit);
    std::map<std::string, Unit>& Units(eAdKind i_Kind);
    const std::map<std::string, Unit>& Units(eAdKind i_Kind) const;
    FullScreenNotifications& Notifications(eAdKind i_Kind);

    void Run();
    // Asks the worker for a pass over what is due by i_Now; the lock is held.
    void HandOver(double i_Now);
    // Waits for a hand-over in flight (not on the worker), then writes what its deliveries logged.
    void AwaitHandOver() const;
    bool OnWorker() const { return std::this_thread::get_id() == m_Worker.get_id(); }
    // Deliveries log through these: lines wait until the thread that waited for them writes them.
    void Tell(std::string i_Line) const;
    void WriteTold() const;

    const AdNetworkSettings m_Settings;
    const TimeSource m_Now;
    std::mt19937_64 m_Random;

    mutable std::mutex m_Mutex;
    std::condition_variable m_WakeWorker;
    mutable std::condition_variable m_PumpServed;
    std::string m_SdkKey;
    eInitState m_InitState = eInitState::NotStarted;
    std::string m_RefusalReason;
    std::map<std::string, Unit> m_Interstitials;
    std::map<std::string, Unit> m_RewardedVideos;
    std::optional<Advert> m_Advert;
    uint64_t m_NextAdvertId = 0; // also numbers the shows refused to display
    // Refused shows whose failure to display has not been raised yet, by their number.
    std::map<uint64_t, std::pair<eAdKind, std::string>> m_Refusals;
    std::map<std::string, Banner> m_Banners;
    uint64_t m_NextBannerId = 0;
    bool m_DebuggerOpen = false;
    // Pending events by (due time, order of scheduling).
    std::map<std::pair<double, uint64_t>, Fire> m_Queue;
    uint64_t m_NextSeq = 0;
    uint64_t m_PumpsAsked = 0;
    uint64_t m_PumpsDone = 0;
    double m_PassTime = 0; // the present time of the hand-over asked last
    mutable std::mutex m_ToldMutex;
    mutable std::vector<std::string> m_Told;
    bool m_Stopping = false;
    std::thread m_Worker; // last: it starts once everything above exists
};

} // namespace sdk::ads
