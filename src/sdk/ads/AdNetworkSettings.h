#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace sdk::ads {

// How the ad network behaves: how often it fills, how often it fails and how long it takes.
// Rates are chances from 0 to 1; times are seconds of the network's time source, latencies at
// most 60 and the advert's length above 0 and at most 300.
struct AdNetworkSettings {
    double FillRate = 0.9;           // "fill": chance that a load without network error fills
    double InitLatencySeconds = 0.5; // "init_latency"
    double LoadLatencySeconds = 1.0; // "load_latency"
    double ShowLatencySeconds = 0.3; // "show_latency"
    double NetworkErrorRate = 0.02;  // "network_error": chance that a load fails on the network
    double DisplayFailureRate = 0.02; // "display_failure": chance that a show fails to display
    double AdvertLengthSeconds = 5;  // "length": how long a full-screen advert runs (> 0)
    bool BannerFills = true;         // "banner": whether banner loads fill

    // Reads an object such as {"fill": 0.5, "latency": 0.2, "banner": false} over i_Base.
    // "latency" sets all three latencies; the specific latency keys win over it.
    // Throws std::invalid_argument naming the key for an unknown key or a bad value, and nothing
    // else, whatever the input; messages quote texts only in short excerpts.
    static AdNetworkSettings FromJson(const nlohmann::json& i_Json, AdNetworkSettings i_Base);
    static AdNetworkSettings FromJson(const nlohmann::json& i_Json) { return FromJson(i_Json, AdNetworkSettings()); }
    // Reads "KEY=VALUE,..." (the same keys; numbers, and true or false for "banner") over i_Base.
    // An empty text changes nothing. Throws std::invalid_argument as FromJson does, and also for an
    // entry without "=" or a key given twice.
    static AdNetworkSettings FromText(std::string_view i_Text, AdNetworkSettings i_Base);
    static AdNetworkSettings FromText(std::string_view i_Text) { return FromText(i_Text, AdNetworkSettings()); }
};

} // namespace sdk::ads
