/*
 * Records install-attribution calls in a sink and answers a start later through a conversion
 * listener. InitSDK stores the app id, the listener and whether a key was given; StartSDK queues
 * one answer on the worker, which runs once it is due and Deliver is called.
 */
#include "sdk/attribution/Attribution.h"

#include "engine/log/Log.h"

namespace sdk::attribution {

Attribution::Attribution(analytics::ServiceWorker::TimeSource i_Now) : m_Sink(k_SinkName, i_Now), m_Worker(i_Now) {}

void Attribution::SetIsDebug(bool i_IsDebug) {
    m_IsDebug = i_IsDebug;
    m_Sink.Record("set_debug", {{"debug", i_IsDebug}});
}

void Attribution::InitSDK(const std::string& i_DevKey, const std::string& i_AppId, IConversionListener* i_Listener) {
    m_HasDevKey = !i_DevKey.empty();
    m_AppId = i_AppId;
    m_Listener = i_Listener;
    m_Initialized = true;
    // The key is a secret: only whether one was given is recorded.
    m_Sink.Record("init", {{"app_id", i_AppId}, {"dev_key", m_HasDevKey ? "given" : "missing"}});
}

// Starting before InitSDK only records the call, so a later start still works. After the first
// effective start, further ones queue nothing, even if that start had no listener.
void Attribution::StartSDK() {
    m_Sink.Record("start");
    if (!m_Initialized || m_Started) return;
    m_Started = true;
    IConversionListener* listener = m_Listener;
    if (!listener) return;
    const bool hasKey = m_HasDevKey;
    const std::string appId = m_AppId;
    // The answer works on copies taken at the start, so a later InitSDK does not change it. The
    // listener is held as a raw pointer and must outlive the pending answer.
    m_Worker.After(k_ConversionLatency, [this, listener, hasKey, appId] {
        if (!hasKey) {
            m_Sink.Record("conversion_data_fail", {{"error", "no developer key"}});
            listener->onConversionDataFail("no developer key");
            return;
        }
        nlohmann::ordered_json data;
        data["status"] = "Organic";
        data["is_first_launch"] = "true";
        data["app_id"] = appId;
        m_Sink.Record("conversion_data", {{"data", data}});
        listener->onConversionDataSuccess(data.dump());
    });
}

void Attribution::SendEvent(const std::string& i_EventName, const analytics::TextParams& i_EventValues) {
    m_Sink.Record("event", {{"name", i_EventName}, {"values", analytics::ToJson(i_EventValues)}});
}

void Attribution::AFLog(const std::string& i_Tag, const std::string& i_Text) {
    if (m_IsDebug) engine::Log::Info("install attribution: " + i_Tag + ": " + i_Text);
    m_Sink.Record("log", {{"tag", i_Tag}, {"text", i_Text}});
}

std::map<std::string, std::string> Attribution::CallbackStringToDictionary(const std::string& i_Text) {
    std::map<std::string, std::string> map;
    // With exceptions turned off, malformed text parses to a discarded value, which the object
    // check turns into an empty map.
    const nlohmann::json json = nlohmann::json::parse(i_Text, nullptr, false);
    if (!json.is_object()) return map;
    // Strings are stored without quotes and other values as JSON text: {"a":"x","b":true} gives a
    // as x and b as true.
    for (const auto& [key, value] : json.items()) map[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return map;
}

} // namespace sdk::attribution
