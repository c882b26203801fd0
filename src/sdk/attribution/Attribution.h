#pragma once

#include <map>
#include <string>

#include "sdk/analyticssink/EventSink.h"
#include "sdk/analyticssink/Params.h"
#include "sdk/analyticssink/ServiceWorker.h"
#include "sdk/attribution/IConversionListener.h"

namespace sdk::attribution {

// A stand-in for an install-attribution service: initialisation with a developer key, an app id
// and a conversion listener; a start after which the service answers with the install's
// conversion data (or its failure, without a developer key) after ConversionLatency, on its own
// thread; events with text parameters; and its own log lines. The developer key is never logged
// or recorded. Every call is recorded in its sink ("install_attribution.jsonl").
class Attribution {
public:
    static constexpr const char* k_SinkName = "install_attribution";
    static constexpr double k_ConversionLatency = 1.5;

    explicit Attribution(analytics::ServiceWorker::TimeSource i_Now);

    void SetIsDebug(bool i_IsDebug);
    void InitSDK(const std::string& i_DevKey, const std::string& i_AppId, IConversionListener* i_Listener);
    void StartSDK();
    bool IsStarted() const { return m_Started; }
    void SendEvent(const std::string& i_EventName, const analytics::TextParams& i_EventValues);
    // The service's log line: written to the engine log while debug logging is on, and recorded.
    void AFLog(const std::string& i_Tag, const std::string& i_Text);
    // The callback text (a flat JSON object) as a map; empty when it is not one.
    static std::map<std::string, std::string> CallbackStringToDictionary(const std::string& i_Text);

    void Deliver() { m_Worker.Deliver(); }
    analytics::EventSink& Sink() { return m_Sink; }

private:
    analytics::EventSink m_Sink;
    analytics::ServiceWorker m_Worker;
    bool m_IsDebug = false;
    bool m_HasDevKey = false;
    bool m_Initialized = false;
    bool m_Started = false;
    std::string m_AppId;
    IConversionListener* m_Listener = nullptr;
};

} // namespace sdk::attribution
