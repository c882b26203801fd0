// The project settings' loading. The seeds hold "@KEY@" where the SDK key goes; it is replaced by
// a key before each run, so however the fuzzer damages the text around it, no message may show
// the key or any part of it. (Where the fuzzer broke the marker itself there is no key to hide.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/core/Utf8Text.h"
#include "game/ConfigError.h"
#include "game/GameSettings.h"

namespace {

const std::string k_Key = "Zq8-Lm3_Xv7Pt2-Rk9_Wc4Nb6-Hs1_Jd5Fg0-Yt7_Ua2Qe8-Io3_Pl9Ks4-Dj6_Fh1Gz5-Xc2_Vb7Nm3-Qw9_Er4";

void CheckHidden(const std::string& i_Message) {
    for (size_t at = 0; at + 8 <= k_Key.size(); ++at)
        FUZZ_CHECK(i_Message.find(k_Key.substr(at, 8)) == std::string::npos, i_Message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    std::string text(reinterpret_cast<const char*>(i_Data), i_Size);
    for (size_t at = text.find("@KEY@"); at != std::string::npos; at = text.find("@KEY@", at + k_Key.size()))
        text.replace(at, 5, k_Key);
    try {
        const GameSettings settings = GameSettings::LoadFromText(text, "game_settings.json");
        const auto& network = settings.AdsMediation.AdNetwork;
        FUZZ_CHECK(network.FillRate >= 0 && network.FillRate <= 1, text.substr(0, 200));
        FUZZ_CHECK(network.AdvertLengthSeconds > 0 && network.AdvertLengthSeconds <= 300, text.substr(0, 200));
    } catch (const ConfigError& e) {
        const std::string message = e.what();
        if (text.find(k_Key) != std::string::npos) CheckHidden(message);
        FUZZ_CHECK(engine::Utf8Text::IsValid(message), message);
        FUZZ_CHECK(message.find('\n') == std::string::npos, message);
        FUZZ_CHECK(message.size() < 4096, message.substr(0, 300));
    }
    return 0;
}
