/*
 * Records social app-event calls in a sink and completes initialisation later on a worker. Init
 * queues the completion, and Deliver runs it once the latency has passed; the other calls do not
 * wait for it.
 */
#include "sdk/socialevents/SocialEvents.h"

namespace sdk::social {

SocialEvents::SocialEvents(SocialEventsSettings i_Settings, analytics::ServiceWorker::TimeSource i_Now)
    : m_Settings(std::move(i_Settings)), m_Sink(k_SinkName, i_Now), m_Worker(i_Now) {}

void SocialEvents::Init(std::function<void()> i_OnInitialized) {
    nlohmann::ordered_json fields;
    fields["app_ids"] = m_Settings.AppIds;
    // Only whether a token was given; the token itself never leaves the service.
    fields["client_token"] = m_Settings.ClientToken.empty() ? "missing" : "given";
    m_Sink.Record("init", fields);
    // The initializing flag stays set after completion, so one completion is queued per object and
    // the callback of any later Init is dropped.
    if (m_Initializing || IsInitialized()) return;
    m_Initializing = true;
    m_Worker.After(m_Settings.InitLatency, [this, done = std::move(i_OnInitialized)] {
        // Set before the callback runs, so the callback already sees IsInitialized as true. The
        // flag is atomic because the worker writes it while other threads may read it.
        m_Initialized = true;
        m_Sink.Record("initialized");
        if (done) done();
    });
}

void SocialEvents::ActivateApp() { m_Sink.Record("activate_app"); }

void SocialEvents::LogAppEvent(const std::string& i_Name, std::optional<float> i_ValueToSum,
                               const analytics::Params& i_Params) {
    nlohmann::ordered_json fields;
    fields["name"] = i_Name;
    if (i_ValueToSum) fields["value_to_sum"] = *i_ValueToSum;
    fields["params"] = i_Params.ToJson();
    m_Sink.Record("app_event", fields);
}

void SocialEvents::SetUserID(const std::string& i_UserId) { m_Sink.Record("set_user_id", {{"user_id", i_UserId}}); }

void SocialEvents::UpdateUserProperties(const analytics::TextParams& i_Properties) {
    m_Sink.Record("user_properties", {{"properties", analytics::ToJson(i_Properties)}});
}

} // namespace sdk::social
