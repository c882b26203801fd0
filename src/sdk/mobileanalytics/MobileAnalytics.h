#pragma once

#include <string>
#include <vector>

#include "sdk/analyticssink/EventSink.h"
#include "sdk/analyticssink/Params.h"

namespace sdk::mobileanalytics {

// A stand-in for a mobile-analytics service: events are reported into a buffer and go out when
// the buffer is sent. The API key activates it; without one it records nothing but keeps working.
// The key is never logged or recorded. Every call is recorded in its sink ("mobile_analytics.jsonl").
class MobileAnalytics {
public:
    static constexpr const char* k_SinkName = "mobile_analytics";

    MobileAnalytics(std::string i_ApiKey, analytics::EventSink::TimeSource i_Now);

    void ReportEvent(const std::string& i_Name, const analytics::Params& i_Params);
    void SendEventsBuffer();
    std::size_t Buffered() const { return m_Buffer.size(); }
    analytics::EventSink& Sink() { return m_Sink; }

private:
    analytics::EventSink m_Sink;
    std::vector<std::string> m_Buffer; // names of the events waiting to be sent
};

} // namespace sdk::mobileanalytics
