// The ad network settings, as "--ads" text and as the settings file's JSON object: anything is
// read or refused with std::invalid_argument and a short, valid message, and what is read is in range.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/Utf8Text.h"
#include "sdk/ads/AdNetworkSettings.h"

using sdk::ads::AdNetworkSettings;

namespace {

void CheckRange(const AdNetworkSettings& i_Settings, std::string_view i_Input) {
    for (double rate : {i_Settings.FillRate, i_Settings.NetworkErrorRate, i_Settings.DisplayFailureRate})
        FUZZ_CHECK(rate >= 0 && rate <= 1, i_Input);
    for (double latency : {i_Settings.InitLatencySeconds, i_Settings.LoadLatencySeconds, i_Settings.ShowLatencySeconds})
        FUZZ_CHECK(latency >= 0 && latency <= 60, i_Input);
    FUZZ_CHECK(i_Settings.AdvertLengthSeconds > 0 && i_Settings.AdvertLengthSeconds <= 300, i_Input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    if (i_Size == 0) return 0;
    const bool json = (i_Data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(i_Data + 1), i_Size - 1);
    try {
        if (json) {
            const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
            if (value.is_discarded()) return 0;
            CheckRange(AdNetworkSettings::FromJson(value), text);
        } else {
            CheckRange(AdNetworkSettings::FromText(text), text);
        }
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        FUZZ_CHECK(engine::Utf8Text::IsValid(message), message);
        FUZZ_CHECK(message.find('\n') == std::string::npos, message);
        FUZZ_CHECK(message.size() < 300, message);
    }
    return 0;
}
