/*
 * Records game-analytics calls in a sink and tracks a delayed initialisation. Events reach the
 * sink at once, whatever the state; before completion they also raise a counter, which the worker
 * reports and resets when initialisation finishes. The mutex guards the flags, the counter and the
 * dimension, which the caller's thread and the worker may both touch.
 */
#include "sdk/gameanalytics/GameAnalytics.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace sdk::gameanalytics {

namespace {
const char* StatusName(eProgressionStatus i_Status) {
    switch (i_Status) {
    case eProgressionStatus::Start: return "start";
    case eProgressionStatus::Complete: return "complete";
    case eProgressionStatus::Fail: return "fail";
    }
    // A status outside the enum is reported as a start.
    return "start";
}
} // namespace

GameAnalytics::GameAnalytics(GameAnalyticsSettings i_Settings, analytics::ServiceWorker::TimeSource i_Now)
    : m_Settings(std::move(i_Settings)), m_Sink(k_SinkName, i_Now), m_Worker(i_Now) {}

void GameAnalytics::Initialize() {
    nlohmann::ordered_json fields;
    fields["custom_dimensions_01"] = m_Settings.CustomDimensions01;
    fields["custom_dimensions_02"] = m_Settings.CustomDimensions02;
    fields["custom_dimensions_03"] = m_Settings.CustomDimensions03;
    // Both keys must be non-empty to count as given; one alone is recorded as missing.
    fields["keys"] = m_Settings.GameKey.empty() || m_Settings.SecretKey.empty() ? "missing" : "given";
    m_Sink.Record("initialize", fields);
    std::lock_guard lock(m_Mutex);
    // The flag is never cleared, so repeated calls are recorded but only the first queues a
    // completion, with the latency set at that moment.
    if (m_Initializing) return;
    m_Initializing = true;
    m_Worker.After(m_Settings.InitLatency, [this] {
        std::size_t held = 0;
        {
            // Setting the flag and taking the count under one lock means each event is counted
            // before completion or not at all. Two design events and one progression event sent
            // earlier give held_events_sent 3.
            std::lock_guard inner(m_Mutex);
            m_Initialized = true;
            held = m_Held;
            m_Held = 0;
        }
        m_Sink.Record("initialized", {{"held_events_sent", held}});
    });
}

bool GameAnalytics::IsInitialized() const {
    std::lock_guard lock(m_Mutex);
    return m_Initialized;
}

void GameAnalytics::NewDesignEvent(const std::string& i_EventId, std::optional<float> i_Value) {
    nlohmann::ordered_json fields;
    fields["event_id"] = i_EventId;
    // The field is left out only when no value was passed; an explicit 0 is still written.
    if (i_Value) fields["value"] = *i_Value;
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Initialized) ++m_Held;
    }
    m_Sink.Record("design_event", fields);
}

void GameAnalytics::NewProgressionEvent(eProgressionStatus i_Status, const std::string& i_Progression) {
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Initialized) ++m_Held;
    }
    m_Sink.Record("progression_event", {{"status", StatusName(i_Status)}, {"progression", i_Progression}});
}

void GameAnalytics::SetCustomDimension01(const std::string& i_Value) {
    const auto& allowed = m_Settings.CustomDimensions01;
    // The match is exact, so an empty list refuses every value. A refusal keeps the dimension
    // accepted earlier.
    if (std::find(allowed.begin(), allowed.end(), i_Value) == allowed.end()) {
        engine::Log::Warning("game analytics: custom dimension 01 value '" + i_Value + "' is not in the allowed list");
        m_Sink.Record("custom_dimension_01", {{"value", i_Value}, {"accepted", false}});
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Dimension01 = i_Value;
    }
    m_Sink.Record("custom_dimension_01", {{"value", i_Value}, {"accepted", true}});
}

std::string GameAnalytics::CustomDimension01() const {
    std::lock_guard lock(m_Mutex);
    return m_Dimension01;
}

} // namespace sdk::gameanalytics
