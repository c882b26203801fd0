#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdCallbackTypes.h"
#include "analytics/IRateUsPopup.h"
#include "analytics/RemoteInitializedEvent.h"
#include "analytics/eAnalyticsServices.h"
#include "analytics/kv.h"
#include "engine/event/Event.h"
#include "frame/Singleton.h"
#include "frame/eExecutionOrder.h"
#include "sdk/analyticssink/Params.h"
#include "sdk/attribution/IConversionListener.h"

class AnalyticsManager;
class IAdNetworkError;
class StorageManager;

namespace sdk::social {
class SocialEvents;
}
namespace sdk::gameanalytics {
class GameAnalytics;
}
namespace sdk::attribution {
class Attribution;
}
namespace sdk::mobileanalytics {
class MobileAnalytics;
}

namespace ZorvikSDKSlim {

// The one facade through which the game reports to the analytics services: a social network's app
// events, a game-analytics service, an install-attribution service and a mobile-analytics service.
// It starts them, fans one generic event out to the flagged and started ones, keeps the first
// value of each user property, logs the level events the game-state hub reports and, after a level
// end, asks the rate-us popup and then the interstitial pacing. A service that is not flagged or
// not started is skipped silently. Main thread only: the services' answers, which come from their
// own threads, are queued onto the main thread.
class AnalyticsManagerBase : public Singleton<::AnalyticsManager>, public sdk::attribution::IConversionListener {
public:
    static constexpr const char* k_LaunchEventCall = "LogAppLaunchEvent";
    static constexpr float k_LaunchEventDelay = 2.0f;
    // The network name the attribution ad events carry.
    static constexpr const char* k_AdNetworkName = "MediationNetwork";

    AnalyticsManagerBase();
    ~AnalyticsManagerBase() override;

    int ExecutionOrder() const override { return eExecutionOrder::AnalyticsManager; }

    bool SendGameLaunchEvent = true;
    bool SendGameLaunchEventAttribution = false;
    bool SendAdsEventsAttribution = false;
    sdk::analytics::Params m_MobileAnalyticsParams;
    eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
    static inline RemoteInitializedEvent OnRemoteInitializedEvent;
    bool IsCurrentLevelZeroBased = true;
    // The popup asked at level load and completion; set by the popup while it is enabled.
    IRateUsPopup* RateUsPopup = nullptr;

    bool IsWebAnalyticsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::WebAnalytics); }
    bool IsAppAnalyticsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::AppAnalytics); }
    bool IsGameEventsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::GameEventsService); }
    bool IsSocialEventsEnabled() const { return HasFlag(AnalyticsServices, eAnalyticsServices::SocialEvents); }
    bool IsAttributionEnabled() const;
    bool IsMobileAnalyticsEnabled() const;
    bool IsGameEventsInitialized() const { return m_IsGameEventsInitialized; }
    bool IsSocialEventsInitialized() const { return m_IsSocialEventsInitialized; }
    bool IsAttributionInitialized() const { return m_IsAttributionInitialized; }

    ::StorageManager* StorageData() const;
    // The stored values, plus 1 when IsCurrentLevelZeroBased.
    int32_t CurrentLevel() const;
    int32_t HighScoreLevel() const;
    std::string m_GameLaunchDetails() const;
    std::string m_SessionDetails() const;
    std::string GetSocialAppIds() const;

    // Attribution listener; the service calls these on its own thread, and they go on on the main one.
    void onConversionDataSuccess(const std::string& i_ConversionData) override;
    void onConversionDataFail(const std::string& i_Error) override;
    void onAppOpenAttribution(const std::string& i_AttributionData) override;
    void onAppOpenAttributionFailure(const std::string& i_Error) override;

    virtual void InitAttribution();
    virtual void InitAnalyticServices();
    virtual void OnRemoteConfigUpdated(bool i_UpdateResult);
    virtual void OnGameEventsInitialized() {}
    virtual void OnSocialEventsInitialized() {}
    virtual void LogAppLaunchEvent();

    // Level hooks of the game-state hub.
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void TryShowInterstitial(bool i_IsLevelCompleted);
    virtual void LevelContinued();

    virtual void LogRateUsEvent(bool i_IsRateUs);
    virtual void LogRateUsEvent(const std::string& i_IsRateUs);
    virtual void LogOpenUrlEvent();
    virtual void LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                          const std::string& i_EventLabel = "None", float i_Value = 0,
                          const std::vector<kv>& i_EventParams = {});

    // Ad listeners, added to the ads manager's global callback sets at start.
    virtual void LogBannerShownSuccess(const std::string& i_PlacementName);
    virtual void LogBannerShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_AdNetworkError);
    virtual void LogInterstitialShownSuccess(const std::string& i_PlacementName);
    virtual void LogInterstitialShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_AdNetworkError);
    virtual void LogRewardVideoShownSuccess(const std::string& i_PlacementName);
    virtual void LogRewardVideoShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_AdNetworkError);

    void LogLevelProgress(const std::vector<kv>& i_Params);
    void LogOpenFromNotification(const std::string& i_Name);
    void LogScreen(const std::string&) {}
    void LogEventCritical(const std::string&, const std::string&, float) {}
    void SetProperty(const std::string& i_Key, const std::string& i_Value);
    void LogAttributionEvent(const std::string& i_EventName, const sdk::analytics::TextParams& i_EventValue);
    void OnRemoteInitialized() { OnRemoteInitializedEvent.Raise(); }
    void InitRemote() {}

    // The services, while this manager exists.
    sdk::social::SocialEvents& Social() { return *m_Social; }
    sdk::gameanalytics::GameAnalytics& GameEvents() { return *m_GameEvents; }
    sdk::attribution::Attribution& AttributionService() { return *m_Attribution; }
    sdk::mobileanalytics::MobileAnalytics& MobileAnalyticsService() { return *m_MobileAnalytics; }

protected:
    void OnAwakeEvent() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnAppPause(bool i_Pause) override;

    bool m_IsGameEventsInitialized = false;
    bool m_IsRemoteInitialized = false;
    bool m_IsSocialEventsInitialized = false;
    bool m_IsAttributionInitialized = false;
    sdk::analytics::Params m_AnalyticsDictionary;
    std::map<std::string, std::string> m_SocialPropertyDictionary;
    kv m_DummyKV;

private:
    void CreateServices();
    void SocialInit(std::function<void()> i_OnInitialized);
    void OnAppLaunch();
    void logAppLaunchEventDelayed();
    static void setSocialParametersList(sdk::analytics::Params& io_Map, const std::vector<kv>& i_Records);
    // The generic level event, the progression event and the mobile-analytics event of a level end.
    std::vector<kv> LevelRecords() const;
    void LogAdShow(const std::string& i_Action, const std::string& i_Label, const std::vector<kv>& i_Params);
    // Runs i_Work on the main thread at the next frame, while this manager exists.
    void OnMainThread(std::function<void(AnalyticsManagerBase&)> i_Work);

    std::unique_ptr<sdk::social::SocialEvents> m_Social;
    std::unique_ptr<sdk::gameanalytics::GameAnalytics> m_GameEvents;
    std::unique_ptr<sdk::attribution::Attribution> m_Attribution;
    std::unique_ptr<sdk::mobileanalytics::MobileAnalytics> m_MobileAnalytics;
    // The order of the properties as they were first set, for the map sent to the social service.
    sdk::analytics::TextParams m_PropertyOrder;
    std::vector<std::function<void()>> m_Unsubscribe;
    engine::Event<>::Token m_LaunchOnRemoteToken = 0;
    bool m_IsRemoteConfigSubscribed = false;
};

} // namespace ZorvikSDKSlim
