/*
 * Creates and starts the ad network and forwards banner, interstitial and rewarded-video calls to
 * three kind components. OnCreate finds and attaches those components, which then reach the
 * network and its settings through the adapter. Init subscribes to the network and starts it; its
 * notifications are queued onto the main thread, where the initialised one sets up the kinds
 * before outside listeners hear of it. After a frame the network delivers what came due, and a
 * producer registered with the dispatcher settles it before the next frame.
 */
#include "ads/MediationAdapter.h"

#include <utility>

#include "ads/AdsManager.h"
#include "ads/MediationBanner.h"
#include "ads/MediationInterstitial.h"
#include "ads/MediationRewardVideo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "sdk/ads/AdNetwork.h"

MediationAdapter::MediationAdapter() = default;

MediationAdapter::~MediationAdapter() = default;

void MediationAdapter::OnCreate() {
    // Has to run before the attach calls below, which read the references it fills.
    SetRefs();
    // The network's time is the frame loop's real time, so a stepped run replays its adverts.
    const engine::Clock& clock = GetWorld().Time();
    // The clock is captured by reference and read whenever the network asks for the time, so the
    // world's clock must outlive the network.
    m_Network = std::make_unique<sdk::ads::AdNetwork>(Settings().AdNetwork, engine::Random::CurrentSeed(),
                                                      [&clock] { return clock.RealTime(); });
    // A missing kind is logged and creation goes on; later calls for that kind find a null
    // reference and do nothing.
    const auto attach = [this](MediationAdComponent* i_Kind, const char* i_Field) {
        if (i_Kind) i_Kind->Attach(*this);
        else engine::Log::Error(std::string("MediationAdapter: ") + i_Field +
                                " is not set and no child carries one; those adverts are off");
    };
    attach(MediationBanner.Get(), "MediationBanner");
    attach(MediationInterstitial.Get(), "MediationInterstitial");
    attach(MediationRewardVideo.Get(), "MediationRewardVideo");
    // What the network raises after a frame is settled before the next one begins.
    m_ProducerToken = GetWorld().Dispatcher().AddProducer([network = m_Network.get()] { network->Settle(); });
}

// Only a frame after which something comes due hands the network's worker anything, and it does not
// wait for it.
void MediationAdapter::OnAfterFrame() { m_Network->Deliver(); }

void MediationAdapter::OnDestroy() {
    // Settling comes first so that a hand-over in progress is finished. The producer holds a bare
    // pointer to the network, so it has to be removed before m_Network is released along with the
    // adapter.
    m_Network->Settle();
    GetWorld().Dispatcher().RemoveProducer(m_ProducerToken);
}

// The source is asked on each call and may return null, which also leads to the defaults. They are
// static so that the reference outlives the call.
const AdsMediationEditor& MediationAdapter::Settings() const {
    static const AdsMediationEditor k_Defaults;
    const AdsMediationEditor* settings = SettingsSource ? SettingsSource() : nullptr;
    return settings ? *settings : k_Defaults;
}

void MediationAdapter::Init(std::function<void()> i_InitializedCallback) {
    // The subscriptions are made before Initialize, so a notification raised during start-up
    // already finds its listener. A second call would subscribe everything again.
    OnInitializedCallback.Subscribe(std::move(i_InitializedCallback));
    engine::MainThreadDispatcher& dispatcher = GetWorld().Dispatcher();
    // The handlers run on the network's thread, so they only pass this weak reference along. It is
    // resolved inside the queued action, on the main thread, where a destroyed adapter is simply
    // skipped.
    const engine::Ref<MediationAdapter> self(this);
    m_Network->OnInitialized.Subscribe([&dispatcher, self](const sdk::ads::SdkConfiguration&) {
        dispatcher.Enqueue([self] {
            if (MediationAdapter* adapter = self.Get()) adapter->onSdkInitializedEvent();
        });
    });
    m_Network->Interstitials.OnLoaded.Subscribe([&dispatcher, self](const std::string&) {
        dispatcher.Enqueue([self] {
            if (MediationAdapter* adapter = self.Get()) adapter->OnInterstitialAdReadyEvent.Raise();
        });
    });
    m_Network->SetSdkKey(Settings().MediationSDKKey);
    m_Network->Initialize();
}

void MediationAdapter::onSdkInitializedEvent() {
    // The kinds subscribe to the network first, so a listener of OnInitializedCallback that asks
    // for an ad at once gets its outcome reported.
    if (::MediationBanner* banner = MediationBanner.Get()) banner->Initialize();
    if (::MediationInterstitial* interstitial = MediationInterstitial.Get()) interstitial->Initialize();
    if (::MediationRewardVideo* rewardVideo = MediationRewardVideo.Get()) rewardVideo->Initialize();
    OnInitializedCallback.Raise();
}

void MediationAdapter::OnValidate() { SetRefs(); }

void MediationAdapter::SetRefs() {
    // Only empty references are filled, so scene wiring wins and repeated calls change nothing
    // already set. The leading :: names the class, which the member of the same name hides here.
    if (!MediationBanner) MediationBanner = Object().GetComponentInChildren<::MediationBanner>(true);
    if (!MediationInterstitial) MediationInterstitial = Object().GetComponentInChildren<::MediationInterstitial>(true);
    if (!MediationRewardVideo) MediationRewardVideo = Object().GetComponentInChildren<::MediationRewardVideo>(true);
}

bool MediationAdapter::IsInterstitialAvailable() const {
    const ::MediationInterstitial* interstitial = MediationInterstitial.Get();
    return interstitial && interstitial->IsInterstitialAvailable();
}

bool MediationAdapter::IsRewardVideoAvailable() const {
    const ::MediationRewardVideo* rewardVideo = MediationRewardVideo.Get();
    return rewardVideo && rewardVideo->IsRewardVideoAvailable();
}

void MediationAdapter::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) {
    // Without a banner component the request is dropped and none of its callbacks is raised.
    if (::MediationBanner* banner = MediationBanner.Get()) banner->ShowBanner(std::move(i_BannerEvents));
}

void MediationAdapter::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents) {
    if (::MediationInterstitial* interstitial = MediationInterstitial.Get())
        interstitial->ShowInterstitial(std::move(i_InterstitialEvents));
}

void MediationAdapter::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents) {
    if (::MediationRewardVideo* rewardVideo = MediationRewardVideo.Get())
        rewardVideo->ShowRewardVideo(std::move(i_RewardVideoEvents));
}

void MediationAdapter::HideBanner() {
    if (::MediationBanner* banner = MediationBanner.Get()) banner->HideBanner();
}

void MediationAdapter::DestroyBanner() {
    if (::MediationBanner* banner = MediationBanner.Get()) banner->DestroyBanner();
}

void MediationAdapter::LoadInterstitial() {
    if (::MediationInterstitial* interstitial = MediationInterstitial.Get()) interstitial->LoadInterstitial();
}

void MediationAdapter::ShowMediationDebugger() { m_Network->ShowDebugger(); }

void MediationAdapter::OnApplicationPause(bool) {}

MediationAdapter::Token MediationAdapter::AddOnInterstitialAdReadyEvent(std::function<void()> i_Handler) {
    return OnInterstitialAdReadyEvent.Subscribe(std::move(i_Handler));
}

void MediationAdapter::RemoveOnInterstitialAdReadyEvent(Token i_Token) {
    // Takes the token returned by AddOnInterstitialAdReadyEvent; the initialised callback has its
    // own list and tokens.
    OnInterstitialAdReadyEvent.Unsubscribe(i_Token);
}

MediationAdapter::Token MediationAdapter::AddOnInitializedCallback(std::function<void()> i_Handler) {
    return OnInitializedCallback.Subscribe(std::move(i_Handler));
}

void MediationAdapter::RemoveOnInitializedCallback(Token i_Token) { OnInitializedCallback.Unsubscribe(i_Token); }

IBanner* MediationAdapter::Banner() { return MediationBanner.Get(); }
IInterstitial* MediationAdapter::Interstitial() { return MediationInterstitial.Get(); }
IRewardVideo* MediationAdapter::RewardVideo() { return MediationRewardVideo.Get(); }

sdk::ads::AdNetwork* MediationAdapter::ActiveNetwork() {
    AdsManager* ads = AdsManager::Instance();
    // The runtime cast turns an adapter of another class into null. Before OnCreate the adapter is
    // found, but Network() is still null.
    auto* adapter = ads ? dynamic_cast<MediationAdapter*>(ads->Adapter()) : nullptr;
    return adapter ? adapter->Network() : nullptr;
}
