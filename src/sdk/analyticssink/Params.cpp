/*
 * Keeps event parameters in insertion order and turns them into JSON objects with the same order.
 */
#include "sdk/analyticssink/Params.h"

#include <algorithm>

namespace sdk::analytics {

bool Params::Contains(const std::string& i_Key) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const auto& i_Entry) { return i_Entry.first == i_Key; });
}

void Params::Add(std::string i_Key, ParamValue i_Value) {
    if (Contains(i_Key)) return;
    m_Entries.emplace_back(std::move(i_Key), std::move(i_Value));
}

nlohmann::ordered_json Params::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& entry : m_Entries) {
        const std::string& key = entry.first;
        // The stored type decides the JSON type: int64_t 1 is written as 1, double 1 as 1.0.
        std::visit([&](const auto& i_Value) { json[key] = i_Value; }, entry.second);
    }
    return json;
}

nlohmann::ordered_json ToJson(const TextParams& i_Params) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Unlike Params::Add, a repeated key takes its last value, at its first position.
    for (const auto& [key, value] : i_Params) json[key] = value;
    return json;
}

} // namespace sdk::analytics
