/*
 * Records mobile-analytics calls in a sink as they happen, while a separate buffer of event names
 * tracks what has not been sent.
 */
#include "sdk/mobileanalytics/MobileAnalytics.h"

namespace sdk::mobileanalytics {

MobileAnalytics::MobileAnalytics(std::string i_ApiKey, analytics::EventSink::TimeSource i_Now)
    : m_Sink(k_SinkName, std::move(i_Now)) {
    m_Sink.Record("activate", {{"api_key", i_ApiKey.empty() ? "missing" : "given"}});
}

void MobileAnalytics::ReportEvent(const std::string& i_Name, const analytics::Params& i_Params) {
    m_Buffer.push_back(i_Name);
    m_Sink.Record("report_event", {{"name", i_Name}, {"params", i_Params.ToJson()}});
}

void MobileAnalytics::SendEventsBuffer() {
    // The size must be read before the clear; after three reports this records 3, and an immediate
    // second send records 0.
    m_Sink.Record("send_events_buffer", {{"events", m_Buffer.size()}});
    m_Buffer.clear();
}

} // namespace sdk::mobileanalytics
