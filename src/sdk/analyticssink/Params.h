#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk::analytics {

// One parameter value as an analytics service takes it: text, a 64-bit number or a double.
using ParamValue = std::variant<std::string, int64_t, double>;

// An event's parameters, kept in the order they were added (each key once).
class Params {
public:
    bool Contains(const std::string& i_Key) const;
    // Adds the pair; a key that is already present keeps its first value.
    void Add(std::string i_Key, ParamValue i_Value);
    void Clear() { m_Entries.clear(); }
    bool Empty() const { return m_Entries.empty(); }
    const std::vector<std::pair<std::string, ParamValue>>& Entries() const { return m_Entries; }

    nlohmann::ordered_json ToJson() const;

private:
    std::vector<std::pair<std::string, ParamValue>> m_Entries;
};

// A text-only parameter list (attribution events, user properties), in order.
using TextParams = std::vector<std::pair<std::string, std::string>>;
nlohmann::ordered_json ToJson(const TextParams& i_Params);

} // namespace sdk::analytics
