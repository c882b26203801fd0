#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/analyticssink/EventSink.h"
#include "sdk/analyticssink/Params.h"
#include "sdk/analyticssink/ServiceWorker.h"

namespace sdk::social {

struct SocialEventsSettings {
    // The public app ids the service is configured with, in order.
    std::vector<std::string> AppIds;
    // The client token that signs the app's calls; a secret, never logged or recorded.
    std::string ClientToken;
    // Seconds from Init to its completion.
    double InitLatency = 0.4;
};

// A stand-in for a social network's app-events service: initialisation that completes later on the
// service's own thread, app activation, app events with parameters, a user id and user properties.
// Every call is recorded in its sink ("social_app_events.jsonl"). Main-thread calls; the
// completion of Init runs on the service's worker.
class SocialEvents {
public:
    static constexpr const char* k_SinkName = "social_app_events";

    SocialEvents(SocialEventsSettings i_Settings, analytics::ServiceWorker::TimeSource i_Now);

    bool IsInitialized() const { return m_Initialized.load(); }
    // Completes after InitLatency, on the worker; a second call while one runs only records itself.
    void Init(std::function<void()> i_OnInitialized);
    void ActivateApp();
    void LogAppEvent(const std::string& i_Name, std::optional<float> i_ValueToSum, const analytics::Params& i_Params);
    void SetUserID(const std::string& i_UserId);
    void UpdateUserProperties(const analytics::TextParams& i_Properties);
    const std::vector<std::string>& AppIds() const { return m_Settings.AppIds; }

    // Runs the answers that are due (the frame loop calls it once per frame).
    void Deliver() { m_Worker.Deliver(); }
    analytics::EventSink& Sink() { return m_Sink; }

private:
    const SocialEventsSettings m_Settings;
    analytics::EventSink m_Sink;
    analytics::ServiceWorker m_Worker;
    std::atomic<bool> m_Initialized{false};
    bool m_Initializing = false;
};

} // namespace sdk::social
