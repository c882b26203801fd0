#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/analyticssink/EventSink.h"
#include "sdk/analyticssink/ServiceWorker.h"

namespace sdk::gameanalytics {

enum class eProgressionStatus { Start, Complete, Fail };

struct GameAnalyticsSettings {
    // Allowed values of the three custom dimensions.
    std::vector<std::string> CustomDimensions01;
    std::vector<std::string> CustomDimensions02;
    std::vector<std::string> CustomDimensions03;
    // The game's key and secret; never logged or recorded.
    std::string GameKey;
    std::string SecretKey;
    double InitLatency = 0.3;
};

// A stand-in for a game-analytics service: a settings object, initialisation, design events with
// an optional value, progression events and custom dimension 01 from its allowed list. Events
// sent before the initialisation completes are held and go out with it, as such a service does.
// Every call is recorded in its sink ("game_analytics.jsonl").
class GameAnalytics {
public:
    static constexpr const char* k_SinkName = "game_analytics";

    GameAnalytics(GameAnalyticsSettings i_Settings, analytics::ServiceWorker::TimeSource i_Now);

    GameAnalyticsSettings& Settings() { return m_Settings; }
    void Initialize();
    bool IsInitialized() const;
    void NewDesignEvent(const std::string& i_EventId, std::optional<float> i_Value = std::nullopt);
    void NewProgressionEvent(eProgressionStatus i_Status, const std::string& i_Progression);
    // A value outside CustomDimensions01 is refused (and recorded as refused).
    void SetCustomDimension01(const std::string& i_Value);
    std::string CustomDimension01() const;

    void Deliver() { m_Worker.Deliver(); }
    analytics::EventSink& Sink() { return m_Sink; }

private:
    GameAnalyticsSettings m_Settings;
    analytics::EventSink m_Sink;
    analytics::ServiceWorker m_Worker;
    mutable std::mutex m_Mutex;
    bool m_Initializing = false;
    bool m_Initialized = false;
    std::size_t m_Held = 0; // events waiting for the initialisation
    std::string m_Dimension01;
};

} // namespace sdk::gameanalytics
