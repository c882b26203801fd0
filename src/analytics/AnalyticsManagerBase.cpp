/*
 * Fans the game's launch, level and advert events out to the social, game-events, attribution and
 * mobile-analytics services. OnAwakeEvent creates the services and starts the social and
 * game-events ones if enabled; OnStart then hooks the global ad events and starts attribution. The
 * launch event follows after a delay, which with app analytics enabled begins only when the remote
 * settings are initialised. General events pass through LogEvent, while the level hooks also call
 * some services directly. The services' answers are delivered from OnFrame and reach the manager's
 * state through OnMainThread.
 */
#include "analytics/AnalyticsManagerBase.h"

#include <utility>

#include "ads/AdsDebugButtons.h"
#include "ads/AdsManager.h"
#include "ads/IAdNetworkError.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "duel/GameManager.h"
#include "game/GameSettings.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/gameanalytics/GameAnalytics.h"
#include "sdk/mobileanalytics/MobileAnalytics.h"
#include "sdk/socialevents/SocialEvents.h"

namespace ZorvikSDKSlim {

namespace {

// Falls back to default-constructed settings when there is no instance. They are static because a
// reference is returned, which must outlive the call.
const GameSettings& Settings() {
    static const GameSettings k_Defaults;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? *settings : k_Defaults;
}

const RemoteConfig& Remote() { return RemoteSettingsManager::Config(); }

// Replaces each "{n}" of i_Format with the n-th argument.
std::string Format(const std::string& i_Format, const std::vector<std::string>& i_Args) {
    // Example: "Level {0} of {1}" with {"3", "9"} gives "Level 3 of 9". An index past the
    // arguments adds nothing, and a "{" without a closing "}" is copied as it stands. The text
    // between braces must start with a number, since std::stoul throws otherwise. Inserted
    // arguments are not scanned again, so braces inside them are harmless.
    std::string text;
    for (std::size_t i = 0; i < i_Format.size(); ++i) {
        if (i_Format[i] == '{') {
            const std::size_t close = i_Format.find('}', i);
            if (close != std::string::npos) {
                const std::size_t index = std::stoul(i_Format.substr(i + 1, close - i - 1));
                if (index < i_Args.size()) text += i_Args[index];
                // Moves to the closing brace; the loop's own increment then steps past it.
                i = close;
                continue;
            }
        }
        text += i_Format[i];
    }
    return text;
}

std::string Text(int64_t i_Value) { return std::to_string(i_Value); }

} // namespace

AnalyticsManagerBase::AnalyticsManagerBase() = default;

AnalyticsManagerBase::~AnalyticsManagerBase() = default;

// Enabled means that the settings give an id. CreateServices makes the service object either way.
bool AnalyticsManagerBase::IsAttributionEnabled() const { return !Settings().General.AttributionId.empty(); }

bool AnalyticsManagerBase::IsMobileAnalyticsEnabled() const { return !Settings().General.MobileAnalyticsId.empty(); }

::StorageManager* AnalyticsManagerBase::StorageData() const { return ::StorageManager::Instance(); }

// The level as reported to the services, counted from 1. With IsCurrentLevelZeroBased a stored 4
// is reported as 5; without storage the result is 1 in that mode and 0 otherwise.
int32_t AnalyticsManagerBase::CurrentLevel() const {
    const ::StorageManager* storage = StorageData();
    const int32_t level = storage ? storage->CurrentLevel() : 0;
    return IsCurrentLevelZeroBased ? level + 1 : level;
}

int32_t AnalyticsManagerBase::HighScoreLevel() const {
    const ::StorageManager* storage = StorageData();
    const int32_t level = storage ? storage->HighScoreLevel() : 0;
    return IsCurrentLevelZeroBased ? level + 1 : level;
}

// The launch summary as one text. The arguments must stay in the order of the numbers in the
// format: {4} and {5} are the first two social ids, empty when there are fewer, and {9} is the
// configuration version. It needs a StorageManager, unlike the level getters above.
std::string AnalyticsManagerBase::m_GameLaunchDetails() const {
    ::StorageManager* storage = StorageData();
    const std::vector<std::string>& ids = m_Social ? m_Social->AppIds() : std::vector<std::string>{};
    return Format("GameLaunch: {0} HighScoreLevel: {1} TotalAttempts: {2} TotalVideosWatched: {3} SocialIds: {4} {5} "
                  "Installed: {6} (Days: {7}) Name: {8} Config: {9}",
                  {Text(storage->GameLaunchCount()), Text(HighScoreLevel()), Text(storage->TotalAttempts()),
                   Text(storage->TotalVideosWatched()), ids.size() > 0 ? ids[0] : "", ids.size() > 1 ? ids[1] : "",
                   storage->DateInstalled(), Text(storage->DateInstalledElapsedDays()), engine::Platform::ProductName(),
                   Remote().ConfigVersion.Value()});
}

std::string AnalyticsManagerBase::m_SessionDetails() const {
    const ::StorageManager* storage = StorageData();
    return Format("CurrentLevel: {0} SessionAttempts: {1} TotalAttempts: {2}",
                  {Text(CurrentLevel()), Text(storage->GameOverSessionAttempts()), Text(storage->TotalAttempts())});
}

// Joins at most the first two ids with a space: {"11", "22", "33"} gives "11 22". No service or no
// ids gives an empty text.
std::string AnalyticsManagerBase::GetSocialAppIds() const {
    if (!m_Social) return "";
    const std::vector<std::string>& ids = m_Social->AppIds();
    if (ids.size() == 1) return ids[0];
    if (ids.size() >= 2) return ids[0] + " " + ids[1];
    return "";
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AnalyticsManagerBase::CreateServices() {
    // The services' time is the frame loop's real time, so a stepped run records the same times.
    const engine::Clock& clock = GetWorld().Time();
    // The lambda refers to the world's clock and does not copy it, so the services that hold it
    // must not outlive the world.
    const auto now = [&clock] { return clock.RealTime(); };
    const GameSettings& settings = Settings();
    sdk::social::SocialEventsSettings social;
    social.AppIds = settings.Analytics.SocialAppIds;
    social.ClientToken = settings.Analytics.SocialClientToken;
    m_Social = std::make_unique<sdk::social::SocialEvents>(std::move(social), now);
    sdk::gameanalytics::GameAnalyticsSettings game;
    game.GameKey = settings.Analytics.GameEventsGameKey;
    game.SecretKey = settings.Analytics.GameEventsSecretKey;
    m_GameEvents = std::make_unique<sdk::gameanalytics::GameAnalytics>(std::move(game), now);
    m_Attribution = std::make_unique<sdk::attribution::Attribution>(now);
    m_MobileAnalytics = std::make_unique<sdk::mobileanalytics::MobileAnalytics>(settings.General.MobileAnalyticsId, now);
}

// The order matters: InitAnalyticServices dereferences the services made by CreateServices, and
// the launch call must be registered under its key before logAppLaunchEventDelayed can schedule
// it.
void AnalyticsManagerBase::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    CreateServices();
    RegisterCall(k_LaunchEventCall, [this] { LogAppLaunchEvent(); });
    InitAnalyticServices();
}

// Starts the social and game-events services and waits for the remote settings, each only if
// enabled. The flags keep a second call from initialising game events again or subscribing twice.
void AnalyticsManagerBase::InitAnalyticServices() {
    if (IsSocialEventsEnabled() && !m_Social->IsInitialized()) SocialInit([this] { OnSocialEventsInitialized(); });
    if (IsGameEventsEnabled() && !m_IsGameEventsInitialized) {
        m_IsGameEventsInitialized = true;
        const AnalyticsEditor& analytics = Settings().Analytics;
        // The custom dimensions go into the service's settings before Initialize, so that it
        // starts with them in place.
        m_GameEvents->Settings().CustomDimensions01 = analytics.GameEventsCustomDimensions01;
        m_GameEvents->Settings().CustomDimensions02 = analytics.GameEventsCustomDimensions02;
        m_GameEvents->Settings().CustomDimensions03 = analytics.GameEventsCustomDimensions03;
        m_GameEvents->Initialize();
        OnGameEventsInitialized();
    }
    if (IsAppAnalyticsEnabled() && !m_IsRemoteInitialized && !m_IsRemoteConfigSubscribed) {
        m_IsRemoteConfigSubscribed = true;
        // The handler holds a Ref and looks the manager up when the event is raised, so a manager
        // that is gone by then is skipped.
        const engine::Ref<AnalyticsManagerBase> self(this);
        m_LaunchOnRemoteToken = OnRemoteInitializedEvent.Subscribe([self] {
            if (AnalyticsManagerBase* manager = self.Get()) manager->logAppLaunchEventDelayed();
        });
        // This subscription is bound to the object itself, so OnDestroy has to remove it; the flag
        // set above tells it to.
        RemoteSettingsManager::OnRemoteConfigUpdated.Subscribe(this, &AnalyticsManagerBase::OnRemoteConfigUpdated);
    }
}

// Initialises the social service and then activates the app. If the service is already initialised
// it is only activated again, and i_OnInitialized does not run.
void AnalyticsManagerBase::SocialInit(std::function<void()> i_OnInitialized) {
    if (m_Social->IsInitialized()) {
        m_Social->ActivateApp();
        return;
    }
    // The service completes on its own thread; the rest runs on the main thread.
    m_Social->Init([this, done = std::move(i_OnInitialized)] {
        // Setting the flag here rather than on the service's thread means that LogEvent, which
        // tests it, sees it change only between main-thread steps. The app is activated before the
        // callback runs.
        OnMainThread([done](AnalyticsManagerBase& i_Manager) {
            i_Manager.m_IsSocialEventsInitialized = true;
            i_Manager.m_Social->ActivateApp();
            if (done) done();
        });
    });
}

// Queues work for the main thread; the service callbacks use it to reach the manager. The Ref is
// resolved when the work runs, not when it is queued, so work still waiting when the manager goes
// away is dropped.
void AnalyticsManagerBase::OnMainThread(std::function<void(AnalyticsManagerBase&)> i_Work) {
    const engine::Ref<AnalyticsManagerBase> self(this);
    GetWorld().Dispatcher().Enqueue([self, work = std::move(i_Work)] {
        if (AnalyticsManagerBase* manager = self.Get()) work(*manager);
    });
}

// Hooks the global ad events to the Log methods below. Request sets take copies of the global
// listeners, and unsubscribing from the global lists does not reach those copies. A copy can
// therefore still be raised after OnDestroy, which is why each handler checks its Ref first. A set
// filled before this point has no copy and logs nothing here.
void AnalyticsManagerBase::OnStart() {
    Singleton::OnStart();
    const engine::Ref<AnalyticsManagerBase> self(this);
    auto& banner = AdsManager::BannerEventsGlobal;
    auto& interstitial = AdsManager::InterstitialEventsGlobal;
    auto& rewarded = AdsManager::RewardVideoEventsGlobal;
    const auto a = banner.ShownEvent.Subscribe([self](const std::string& p) {
        if (AnalyticsManagerBase* m = self.Get()) m->LogBannerShownSuccess(p);
    });
    const auto b = banner.FailedEvent.Subscribe([self](const std::string& p, const IAdNetworkError& e) {
        if (AnalyticsManagerBase* m = self.Get()) m->LogBannerShownFailed(p, e);
    });
    const auto c = interstitial.ShownEvent.Subscribe([self](const std::string& p) {
        if (AnalyticsManagerBase* m = self.Get()) m->LogInterstitialShownSuccess(p);
    });
    const auto d = interstitial.ShownFailEvent.Subscribe([self](const std::string& p, const IAdNetworkError& e) {
        if (AnalyticsManagerBase* m = self.Get()) m->LogInterstitialShownFailed(p, e);
    });
    const auto e = rewarded.SuccessEvent.Subscribe([self](const std::string& p) {
        if (AnalyticsManagerBase* m = self.Get()) m->LogRewardVideoShownSuccess(p);
    });
    const auto f = rewarded.FailEvent.Subscribe([self](const std::string& p, const IAdNetworkError& i_Error) {
        if (AnalyticsManagerBase* m = self.Get()) m->LogRewardVideoShownFailed(p, i_Error);
    });
    const auto debug = AdsDebugButtons::OnShown.Subscribe([self] {
        if (AnalyticsManagerBase* m = self.Get()) m->LogEvent("TestSuite", "ShowingAdsDebugButtons", "None");
    });
    m_Unsubscribe.push_back([debug] { AdsDebugButtons::OnShown.Unsubscribe(debug); });
    // The tokens are captured by value because the handlers are lambdas and can be removed only by
    // token.
    m_Unsubscribe.push_back([a, b, c, d, e, f] {
        AdsManager::BannerEventsGlobal.ShownEvent.Unsubscribe(a);
        AdsManager::BannerEventsGlobal.FailedEvent.Unsubscribe(b);
        AdsManager::InterstitialEventsGlobal.ShownEvent.Unsubscribe(c);
        AdsManager::InterstitialEventsGlobal.ShownFailEvent.Unsubscribe(d);
        AdsManager::RewardVideoEventsGlobal.SuccessEvent.Unsubscribe(e);
        AdsManager::RewardVideoEventsGlobal.FailEvent.Unsubscribe(f);
    });
    // Comes last, once the ad listeners are in place.
    OnAppLaunch();
}

// Without app analytics the launch event is scheduled right away. With it, the handler that
// InitAnalyticServices subscribed to OnRemoteInitializedEvent schedules it, so that the logged
// summary can hold the fetched configuration version.
void AnalyticsManagerBase::OnAppLaunch() {
    InitAttribution();
    if (!IsAppAnalyticsEnabled()) logAppLaunchEventDelayed();
}

// Runs LogAppLaunchEvent after the delay, through the key registered in OnAwakeEvent. The user
// properties set there are dropped if the social service is still not initialised by then.
void AnalyticsManagerBase::logAppLaunchEventDelayed() { CallLater(k_LaunchEventCall, k_LaunchEventDelay); }

void AnalyticsManagerBase::InitAttribution() {
    // This build runs on no iPhone, so the app id is always the store package id.
    const GeneralEditor& general = Settings().General;
    m_Attribution->SetIsDebug(false);
    // The manager passes itself as the listener, so the answers arrive in the onConversionData and
    // onAppOpenAttribution methods.
    m_Attribution->InitSDK(general.AttributionId, general.StorePackageId, this);
    m_Attribution->StartSDK();
    // From here on LogAttributionEvent sends; earlier events are dropped, not kept for later.
    m_IsAttributionInitialized = true;
}

void AnalyticsManagerBase::OnFrame() {
    // The services' answers that came due run on their threads now; what they queue runs on the
    // main thread at the next frame.
    m_Social->Deliver();
    m_GameEvents->Deliver();
    m_Attribution->Deliver();
}

// The ad and debug lists are static and outlive this component, so its handlers are taken out
// here. The remote settings are unsubscribed only if InitAnalyticServices subscribed, since the
// token has no meaning otherwise.
void AnalyticsManagerBase::OnDestroy() {
    for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
    m_Unsubscribe.clear();
    if (m_IsRemoteConfigSubscribed) {
        OnRemoteInitializedEvent.Unsubscribe(m_LaunchOnRemoteToken);
        RemoteSettingsManager::OnRemoteConfigUpdated.Unsubscribe(this, &AnalyticsManagerBase::OnRemoteConfigUpdated);
    }
    Singleton::OnDestroy();
}

// Logs both directions, but only a return to the foreground activates the social app again, and
// only once that service is initialised.
void AnalyticsManagerBase::OnAppPause(bool i_Pause) {
    LogEvent("OnApplicationPause", i_Pause ? "True" : "False");
    if (!i_Pause && m_Social->IsInitialized()) m_Social->ActivateApp();
}

// ---------------------------------------------------------------------------------------------
// Launch, properties and the remote configuration

void AnalyticsManagerBase::LogAppLaunchEvent() {
    ::StorageManager* storage = StorageData();
    // The flag covers the launch event alone; the user properties further down are set either way.
    if (SendGameLaunchEvent) {
        LogEvent("LogAppLaunchEvent", m_GameLaunchDetails(), "None", 0,
                 {kv("GameLaunchCount", storage->GameLaunchCount()), kv("HighScoreLevel", storage->HighScoreLevel()),
                  kv("TotalAttempts", storage->TotalAttempts()), kv("TotalVideosWatched", storage->TotalVideosWatched()),
                  kv("DateInstalled", storage->DateInstalled()), kv("SocialAppIds", GetSocialAppIds())});
        // Nested on purpose of the flags' meaning: attribution gets its launch event only when
        // both flags are set.
        if (SendGameLaunchEventAttribution)
            LogAttributionEvent("app_launch", {{"GameLaunchCount", Text(storage->GameLaunchCount())}});
    }
    SetProperty("UDID", engine::Platform::DeviceUniqueIdentifier());
    SetProperty("DateInstalled", storage->DateInstalled());
}

// Adds a user property and sends the whole list again, in the order the keys were first set: after
// "UDID", setting "DateInstalled" sends both. The first value of a key stays, and a later call
// with the same key does nothing. A call made before the social service is initialised is not
// remembered, so the key can still be set later.
void AnalyticsManagerBase::SetProperty(const std::string& i_Key, const std::string& i_Value) {
    if (!IsSocialEventsEnabled() || !m_Social->IsInitialized()) return;
    if (m_SocialPropertyDictionary.contains(i_Key)) return;
    m_SocialPropertyDictionary.emplace(i_Key, i_Value);
    m_PropertyOrder.emplace_back(i_Key, i_Value);
    m_Social->SetUserID(engine::Platform::DeviceUniqueIdentifier());
    m_Social->UpdateUserProperties(m_PropertyOrder);
}

void AnalyticsManagerBase::LogAttributionEvent(const std::string& i_EventName,
                                               const sdk::analytics::TextParams& i_EventValue) {
    if (m_IsAttributionInitialized) m_Attribution->SendEvent(i_EventName, i_EventValue);
}

// Reports the configuration version to the social and game-events services on each update,
// whatever the argument says. A version "7" becomes the dimension and design event
// "ConfigVersion_7". The user property keeps the first version, while the events carry the current
// one.
void AnalyticsManagerBase::OnRemoteConfigUpdated(bool) {
    const std::string version = Remote().ConfigVersion.Value();
    SetProperty("ConfigVersion", version);
    if (IsGameEventsEnabled() && m_IsGameEventsInitialized) {
        m_GameEvents->SetCustomDimension01("ConfigVersion_" + version);
        m_GameEvents->NewDesignEvent("ConfigVersion_" + version);
    }
    if (IsSocialEventsEnabled() && m_Social->IsInitialized()) {
        // The dictionary is a member shared with LogEvent, so it is cleared before each use;
        // otherwise the keys of the previous event would be sent along.
        m_AnalyticsDictionary.Clear();
        m_AnalyticsDictionary.Add("Version", version);
        m_Social->LogAppEvent("ConfigVersion", std::nullopt, m_AnalyticsDictionary);
    }
}

// ---------------------------------------------------------------------------------------------
// Attribution listener: the service calls from its own thread.

void AnalyticsManagerBase::onConversionDataSuccess(const std::string& i_ConversionData) {
    // The text is captured by value because the work runs later, when the caller's reference may
    // no longer be valid. The same holds for the three methods below.
    OnMainThread([i_ConversionData](AnalyticsManagerBase& i_Manager) {
        i_Manager.m_Attribution->AFLog("didReceiveConversionData", i_ConversionData);
        (void)sdk::attribution::Attribution::CallbackStringToDictionary(i_ConversionData);
    });
}

void AnalyticsManagerBase::onConversionDataFail(const std::string& i_Error) {
    OnMainThread([i_Error](AnalyticsManagerBase& i_Manager) {
        i_Manager.m_Attribution->AFLog("didReceiveConversionDataWithError", i_Error);
    });
}

void AnalyticsManagerBase::onAppOpenAttribution(const std::string& i_AttributionData) {
    OnMainThread([i_AttributionData](AnalyticsManagerBase& i_Manager) {
        i_Manager.m_Attribution->AFLog("onAppOpenAttribution", i_AttributionData);
        (void)sdk::attribution::Attribution::CallbackStringToDictionary(i_AttributionData);
    });
}

void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& i_Error) {
    OnMainThread([i_Error](AnalyticsManagerBase& i_Manager) {
        i_Manager.m_Attribution->AFLog("onAppOpenAttributionFailure", i_Error);
    });
}

// ---------------------------------------------------------------------------------------------
// The generic fan-out

void AnalyticsManagerBase::setSocialParametersList(sdk::analytics::Params& io_Map, const std::vector<kv>& i_Records) {
    for (const kv& record : i_Records) {
        // A key already present wins, so a record cannot replace the main pair that LogEvent put
        // in first, and of two records with the same key the first is sent.
        if (io_Map.Contains(record.key)) continue;
        if (record.IsString) io_Map.Add(record.key, record.valueString);
        else if (record.IsLong) io_Map.Add(record.key, record.valueLong);
        else if (record.IsDouble) io_Map.Add(record.key, record.valueDouble);
    }
}

// Sends one event to the social and game-events services, each only if enabled and initialised;
// otherwise the event is dropped for that service. The extra parameters go to the social service
// only.
void AnalyticsManagerBase::LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                                    const std::string& i_EventLabel, float i_Value, const std::vector<kv>& i_EventParams) {
    if (IsSocialEventsEnabled() && m_IsSocialEventsInitialized) {
        m_AnalyticsDictionary.Clear();
        // The main pair depends on the label. ("TestSuite", "ShowingAdsDebugButtons", "None")
        // sends TestSuite=ShowingAdsDebugButtons, while ("LevelStarted", "LevelId", "5") sends
        // LevelId=5.
        if (i_EventLabel == "None") m_AnalyticsDictionary.Add(i_EventCategory, i_EventAction);
        else m_AnalyticsDictionary.Add(i_EventAction, i_EventLabel);
        if (!i_EventParams.empty()) setSocialParametersList(m_AnalyticsDictionary, i_EventParams);
        m_Social->LogAppEvent(i_EventCategory, std::nullopt, m_AnalyticsDictionary);
    }
    if (IsGameEventsEnabled() && m_IsGameEventsInitialized) {
        // The launch action is the long summary text, so the event id is built from the launch
        // count instead: a third launch gives "LogAppLaunchEvent:GameLaunchCount:3", with the
        // total attempts as its value.
        if (i_EventCategory == "LogAppLaunchEvent") {
            const ::StorageManager* storage = StorageData();
            m_GameEvents->NewDesignEvent("LogAppLaunchEvent:GameLaunchCount:" + Text(storage->GameLaunchCount()),
                                         static_cast<float>(storage->TotalAttempts()));
        } else {
            // The three parts are joined by colons, as in "LevelStarted:LevelId:5"; a label of
            // "None" is kept in the id.
            m_GameEvents->NewDesignEvent(i_EventCategory + ":" + i_EventAction + ":" + i_EventLabel, i_Value);
        }
    }
}

void AnalyticsManagerBase::LogRateUsEvent(bool i_IsRateUs) { LogEvent("RateUs", i_IsRateUs ? "True" : "False"); }

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_IsRateUs) { LogEvent("RateUs", i_IsRateUs); }

void AnalyticsManagerBase::LogOpenUrlEvent() { LogEvent("OpenUrlAppPage", "None"); }

void AnalyticsManagerBase::LogOpenFromNotification(const std::string& i_Name) {
    LogEvent("LogOpenFromNotification", i_Name);
}

void AnalyticsManagerBase::LogLevelProgress(const std::vector<kv>& i_Params) {
    LogEvent("LogLevelProgress", "LevelId", Text(CurrentLevel()), 0, i_Params);
}

// ---------------------------------------------------------------------------------------------
// Level hooks

std::vector<kv> AnalyticsManagerBase::LevelRecords() const {
    const ::StorageManager* storage = StorageData();
    return {kv("CurrentScore", storage->CurrentScore()), kv("HighScore", storage->HighScore()),
            kv("CurrentLevel", CurrentLevel()), kv("HighScoreLevel", HighScoreLevel())};
}

void AnalyticsManagerBase::LevelLoaded() {
    if (RateUsPopup) RateUsPopup->TryShowRateUsOnSpecificLevel(CurrentLevel(), ePopupMode::LevelLoad);
}

// Reports the start to the fan-out, the progression events and mobile analytics. The level is read
// once, so all three get the same number.
void AnalyticsManagerBase::LevelStarted() {
    const int32_t level = CurrentLevel();
    std::vector<kv> records = LevelRecords();
    records.emplace_back("CurrentLevelAttempts", StorageData()->CurrentLevelAttempts());
    LogEvent("LevelStarted", "LevelId", Text(level), 0, records);
    m_GameEvents->NewProgressionEvent(sdk::gameanalytics::eProgressionStatus::Start, Text(level));
    // This parameter set is also a reused member; without clearing it, a start after a finished
    // level would still carry "result".
    m_MobileAnalyticsParams.Clear();
    m_MobileAnalyticsParams.Add("level", int64_t{level});
    m_MobileAnalytics->ReportEvent("level_start", m_MobileAnalyticsParams);
    m_MobileAnalytics->SendEventsBuffer();
}

void AnalyticsManagerBase::LevelCompleted() {
    const int32_t level = CurrentLevel();
    std::vector<kv> records = LevelRecords();
    records.emplace_back("CurrentLevelAttempts", StorageData()->CurrentLevelAttempts());
    LogEvent("LevelCompleted", "LevelId", Text(level), 0, records);
    m_GameEvents->NewProgressionEvent(sdk::gameanalytics::eProgressionStatus::Complete, Text(level));
    m_MobileAnalyticsParams.Clear();
    m_MobileAnalyticsParams.Add("level", int64_t{level});
    m_MobileAnalyticsParams.Add("result", "win");
    m_MobileAnalytics->ReportEvent("level_finish", m_MobileAnalyticsParams);
    m_MobileAnalytics->SendEventsBuffer();
    // The events above go out before anything is shown. The interstitial is tried only when the
    // popup did not appear, so the player never gets both for one completed level; without a popup
    // object it is always tried.
    const bool rateUsShown = RateUsPopup && RateUsPopup->TryShowRateUsOnSpecificLevel(level, ePopupMode::LevelComplete);
    if (!rateUsShown) TryShowInterstitial(true);
}

// Like LevelCompleted, but with the session and total attempts added and "lose" as the result. No
// rate popup is tried here, so the interstitial request always follows.
void AnalyticsManagerBase::LevelFailed() {
    const int32_t level = CurrentLevel();
    const ::StorageManager* storage = StorageData();
    std::vector<kv> records = LevelRecords();
    records.emplace_back("GameOverSessionAttempts", storage->GameOverSessionAttempts());
    records.emplace_back("TotalAttempts", storage->TotalAttempts());
    records.emplace_back("CurrentLevelAttempts", storage->CurrentLevelAttempts());
    LogEvent("LevelFailed", "LevelId", Text(level), 0, records);
    m_GameEvents->NewProgressionEvent(sdk::gameanalytics::eProgressionStatus::Fail, Text(level));
    m_MobileAnalyticsParams.Clear();
    m_MobileAnalyticsParams.Add("level", int64_t{level});
    m_MobileAnalyticsParams.Add("result", "lose");
    m_MobileAnalytics->ReportEvent("level_finish", m_MobileAnalyticsParams);
    m_MobileAnalytics->SendEventsBuffer();
    TryShowInterstitial(false);
}

void AnalyticsManagerBase::TryShowInterstitial(bool i_IsLevelCompleted) {
    if (AdsManager::IsInstanceNull()) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // A time-based configuration takes precedence over the outcome of the level: a win and a loss
    // then both ask for TimeBased. Otherwise a win asks for LevelCompleted and a loss for
    // LevelFailed. The handler decides whether an advert appears.
    const InterstitialType type = Remote().IsInterstitialTimeBased() ? InterstitialType::TimeBased
                                  : i_IsLevelCompleted                ? InterstitialType::LevelCompleted
                                                                      : InterstitialType::LevelFailed;
    ads->InterstitialHandler.TryShowInterstitial(type);
}

void AnalyticsManagerBase::LevelContinued() {
    // Stays 0 when there is no game manager, so the event is still logged.
    int32_t continues = 0;
    if (!GameManagerV1::GameManagerBase::IsInstanceNull())
        if (auto* hub = GameManagerV1::GameManagerBase::Instance()) continues = hub->CurrContinueAmount;
    std::vector<kv> records = LevelRecords();
    // The key comes from the remote setting itself, so the record carries the same name as the
    // configuration entry.
    records.emplace_back(Remote().MaxContinueAmount.Key, Remote().MaxContinueAmount.Value());
    records.emplace_back("CurrContinueAmount", continues);
    LogEvent("LevelContinued", "LevelId", Text(CurrentLevel()), 0, records);
}

// ---------------------------------------------------------------------------------------------
// Ad listeners

void AnalyticsManagerBase::LogAdShow(const std::string& i_Action, const std::string& i_Label,
                                     const std::vector<kv>& i_Params) {
    LogEvent("ad_show", i_Action, i_Label, 0, i_Params);
}

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_PlacementName) {
    LogAdShow("banner", "true", {kv("Type", "banner"), kv("Place", i_PlacementName), kv("Success", "true")});
    // The flag limits only attribution; the fan-out above has already happened. A success sends
    // two attribution events, one specific to the format and the general "ad_show".
    if (!SendAdsEventsAttribution) return;
    LogAttributionEvent("ad_banner", {{"Network", k_AdNetworkName}, {"Place", i_PlacementName}});
    LogAttributionEvent("ad_show", {{"Network", k_AdNetworkName}, {"Type", "banner"}, {"Place", i_PlacementName}, {"Success", "true"}});
}

void AnalyticsManagerBase::LogBannerShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) {
    LogAdShow("banner", "false",
              {kv("Type", "banner"), kv("Place", i_PlacementName), kv("Success", "false"),
               kv("ErrCode", i_Error.getErrorCode()), kv("ErrDesc", i_Error.getDescription())});
    // A failure sends only "ad_show", so "ad_banner" counts successes alone. The code is turned
    // into text because attribution parameters are all text.
    if (!SendAdsEventsAttribution) return;
    LogAttributionEvent("ad_show", {{"Network", k_AdNetworkName}, {"Type", "banner"}, {"Place", i_PlacementName},
                                    {"Success", "false"}, {"ErrCode", Text(i_Error.getErrorCode())},
                                    {"ErrDesc", i_Error.getDescription()}});
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_PlacementName) {
    LogAdShow("interstitial", "true", {kv("Type", "interstitial"), kv("Place", i_PlacementName), kv("Success", "true")});
    // Same switch as for banners: without it the interstitial is reported through LogEvent only.
    if (!SendAdsEventsAttribution) return;
    LogAttributionEvent("ad_intersititial", {{"Network", k_AdNetworkName}, {"Place", i_PlacementName}});
    LogAttributionEvent("ad_show", {{"Network", k_AdNetworkName}, {"Place", i_PlacementName}, {"Success", "true"}});
}

void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) {
    LogAdShow("interstitial", "false", {kv("Type", "interstitial"), kv("Place", i_PlacementName), kv("Success", "false")});
    if (!SendAdsEventsAttribution) return;
    LogAttributionEvent("ad_show", {{"Network", k_AdNetworkName}, {"Place", i_PlacementName}, {"Success", "false"},
                                    {"ErrCode", Text(i_Error.getErrorCode())}, {"ErrDesc", i_Error.getDescription()}});
}

// Runs from SuccessEvent, which the mediation adapter raises when the reward is received, not when
// the video opens. A video closed before its reward therefore logs nothing here.
void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_PlacementName) {
    LogAdShow("rewardVideo", "True", {kv("Type", "reward"), kv("Place", i_PlacementName), kv("Success", "True")});
    if (!SendAdsEventsAttribution) return;
    LogAttributionEvent("ad_reward", {{"Network", k_AdNetworkName}, {"Place", i_PlacementName}});
    LogAttributionEvent("ad_show", {{"Network", k_AdNetworkName}, {"Type", "reward"}, {"Place", i_PlacementName}, {"Success", "true"}});
}

// Runs from FailEvent. The mediation adapter raises it when a video fails to display; a failed
// load only schedules a retry there and is not logged here.
void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) {
    LogAdShow("rewardVideo", "False",
              {kv("Type", "reward"), kv("Place", i_PlacementName), kv("Success", "False"),
               kv("ErrCode", i_Error.getErrorCode()), kv("ErrDesc", i_Error.getDescription())});
    if (!SendAdsEventsAttribution) return;
    LogAttributionEvent("ad_show", {{"Network", k_AdNetworkName}, {"Type", "reward"}, {"Place", i_PlacementName},
                                    {"Success", "false"}, {"ErrCode", Text(i_Error.getErrorCode())},
                                    {"ErrDesc", i_Error.getDescription()}});
}

} // namespace ZorvikSDKSlim
