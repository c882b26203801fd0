// The tuning asset's loading: any text loads or is refused with a ConfigError whose message is
// short, one line and valid UTF-8; nothing else escapes and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "content/ArenaBuilder.h"
#include "engine/core/Utf8Text.h"
#include "game/ConfigError.h"
#include "game/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    const std::string_view text(reinterpret_cast<const char*>(i_Data), i_Size);
    try {
        const GameConfig config = GameConfig::LoadFromText(text, "game_config.json");
        ArenaBuilder::CheckLevelNames(config.Levels.Levels, "game_config.json");
        FUZZ_CHECK(config.Levels.Levels.size() >= 4 && !config.Player.Countries.empty(), text.substr(0, 200));
        FUZZ_CHECK(config.Input.SwipeThreshold < 1.0f && config.HUD.UiDefaultDelay <= 60.0f, text.substr(0, 200));
    } catch (const ConfigError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(engine::Utf8Text::IsValid(message), message);
        FUZZ_CHECK(message.find('\n') == std::string::npos, message);
        // A path of 32 levels of shortened keys and a short fault; never a run of the file.
        FUZZ_CHECK(message.size() < 4096, message.substr(0, 300));
    }
    return 0;
}
