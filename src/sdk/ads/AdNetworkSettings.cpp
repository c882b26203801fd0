#include "sdk/ads/AdNetworkSettings.h"

#include <charconv>
#include <deque>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8Text.h"

namespace sdk::ads {

namespace {

constexpr std::string_view k_Latency = "latency";
constexpr std::string_view k_KnownKeys =
    "fill, latency, init_latency, load_latency, show_latency, network_error, display_failure, length, banner";

// Longest the network may take to answer, and longest an advert may run: beyond these a run
// waits on the network for good.
constexpr double k_MaxLatencySeconds = 60;
constexpr double k_MaxAdvertSeconds = 300;

[[noreturn]] void Fail(std::string_view i_Key, std::string_view i_What) {
    throw std::invalid_argument("ad network setting " + engine::Utf8Text::Quote(i_Key) + ": " + std::string(i_What));
}

// A value for a message: texts as short quotes (they may come from the command line, in any
// bytes), containers by kind only, since printing them is as deep as they are.
std::string Describe(const nlohmann::json& i_Value) {
    if (i_Value.is_string()) return engine::Utf8Text::Quote(i_Value.get_ref<const std::string&>());
    if (i_Value.is_object()) return "an object";
    if (i_Value.is_array()) return "an array";
    if (i_Value.is_binary()) return "binary data";
    return i_Value.dump();
}

double Number(std::string_view i_Key, const nlohmann::json& i_Value) {
    if (!i_Value.is_number()) Fail(i_Key, Describe(i_Value) + " is not a number");
    const double value = i_Value.get<double>();
    if (!std::isfinite(value)) Fail(i_Key, "the number is out of range");
    return value;
}

double Rate(std::string_view i_Key, const nlohmann::json& i_Value) {
    const double value = Number(i_Key, i_Value);
    if (value < 0 || value > 1) Fail(i_Key, Describe(i_Value) + " is not between 0 and 1");
    return value;
}

double Latency(std::string_view i_Key, const nlohmann::json& i_Value) {
    const double value = Number(i_Key, i_Value);
    if (value < 0) Fail(i_Key, Describe(i_Value) + " is negative");
    if (value > k_MaxLatencySeconds)
        Fail(i_Key, Describe(i_Value) + " is more than " + std::to_string(static_cast<int>(k_MaxLatencySeconds)) + " seconds");
    return value;
}

void Apply(AdNetworkSettings& io_Settings, std::string_view i_Key, const nlohmann::json& i_Value) {
    if (i_Key == "fill") io_Settings.FillRate = Rate(i_Key, i_Value);
    else if (i_Key == k_Latency) {
        const double value = Latency(i_Key, i_Value);
        io_Settings.InitLatencySeconds = io_Settings.LoadLatencySeconds = io_Settings.ShowLatencySeconds = value;
    } else if (i_Key == "init_latency") io_Settings.InitLatencySeconds = Latency(i_Key, i_Value);
    else if (i_Key == "load_latency") io_Settings.LoadLatencySeconds = Latency(i_Key, i_Value);
    else if (i_Key == "show_latency") io_Settings.ShowLatencySeconds = Latency(i_Key, i_Value);
    else if (i_Key == "network_error") io_Settings.NetworkErrorRate = Rate(i_Key, i_Value);
    else if (i_Key == "display_failure") io_Settings.DisplayFailureRate = Rate(i_Key, i_Value);
    else if (i_Key == "length") {
        const double value = Number(i_Key, i_Value);
        if (!(value > 0)) Fail(i_Key, Describe(i_Value) + " is not more than 0");
        if (value > k_MaxAdvertSeconds)
            Fail(i_Key, Describe(i_Value) + " is more than " + std::to_string(static_cast<int>(k_MaxAdvertSeconds)) + " seconds");
        io_Settings.AdvertLengthSeconds = value;
    } else if (i_Key == "banner") {
        if (!i_Value.is_boolean()) Fail(i_Key, Describe(i_Value) + " is not true or false");
        io_Settings.BannerFills = i_Value.get<bool>();
    } else
        Fail(i_Key, "unknown key (known: " + std::string(k_KnownKeys) + ")");
}

// The values are referred to, not copied: a copy of a value is as deep as the value.
using Entries = std::vector<std::pair<std::string, const nlohmann::json*>>;

// "latency" first, so that a specific latency given beside it wins whatever the order.
AdNetworkSettings ApplyAll(AdNetworkSettings i_Base, const Entries& i_Entries) {
    for (const auto& [key, value] : i_Entries)
        if (key == k_Latency) Apply(i_Base, key, *value);
    for (const auto& [key, value] : i_Entries)
        if (key != k_Latency) Apply(i_Base, key, *value);
    return i_Base;
}

std::string_view Trim(std::string_view i_Text) {
    const auto first = i_Text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = i_Text.find_last_not_of(" \t");
    return i_Text.substr(first, last - first + 1);
}

// A text value as JSON: a finite number, true or false, and otherwise the text itself, which the
// key's check then reports.
nlohmann::json TextValue(std::string_view i_Text) {
    if (i_Text == "true") return true;
    if (i_Text == "false") return false;
    double number = 0;
    const char* end = i_Text.data() + i_Text.size();
    const auto [ptr, ec] = std::from_chars(i_Text.data(), end, number);
    if (ec == std::errc() && ptr == end && std::isfinite(number)) return number;
    return std::string(i_Text);
}

} // namespace

AdNetworkSettings AdNetworkSettings::FromJson(const nlohmann::json& i_Json, AdNetworkSettings i_Base) {
    if (!i_Json.is_object()) throw std::invalid_argument("ad network settings: " + Describe(i_Json) + " is not an object");
    Entries entries;
    for (const auto& [key, value] : i_Json.items()) entries.emplace_back(key, &value);
    return ApplyAll(i_Base, entries);
}

AdNetworkSettings AdNetworkSettings::FromText(std::string_view i_Text, AdNetworkSettings i_Base) {
    Entries entries;
    std::deque<nlohmann::json> values; // keeps its elements in place as it grows
    if (Trim(i_Text).empty()) return i_Base;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = i_Text.find(',', start);
        const std::string_view entry = Trim(i_Text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            throw std::invalid_argument("ad network settings: " + engine::Utf8Text::Quote(entry) + " is not KEY=VALUE");
        const std::string key(Trim(entry.substr(0, equals)));
        for (const auto& seen : entries)
            if (seen.first == key) Fail(key, "given twice");
        values.push_back(TextValue(Trim(entry.substr(equals + 1))));
        entries.emplace_back(key, &values.back());
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ApplyAll(i_Base, entries);
}

} // namespace sdk::ads
