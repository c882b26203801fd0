// The remote configuration values: whatever the store holds under their keys (any kind, any
// value, any flush marker), start-up reads them without fault; and a tuning block overwritten
// from any JSON text keeps values its fields can take.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "frame/GameDataRemoteSettingsBase.h"
#include "frame/RemoteConfig.h"

using namespace ZorvikSDKSlim;

namespace {

// Sixteen keys: the flush marker first, then the fifteen whose defaults are counted after
// start-up. An input byte picks one by remainder, so 17 gives index 1, "ConfigVersion".
const char* const k_Keys[] = {"FlushDeviceConfig",
                              "ConfigVersion",
                              "MaxContinueAmount",
                              "ABTestVersion",
                              "IsAdsEnabled",
                              "IsBannerEnabled",
                              "IsInterstitialEnabled",
                              "IsRewardVideosEnabled",
                              "InterstitalSessionStartEnabled",
                              "InterstitialLevelCompleteCounter",
                              "InterstitialLevelFailedCounter",
                              "InterstitialMinLevel",
                              "RewardVideoCoolDown",
                              "InterstitialCoolDown",
                              "IsTestSuiteEnabled",
                              "IsRateUsEnabled"};

// A tuning block with one field of each kind and a nested group.
class Block : public GameDataRemoteSettingsBase {
public:
    int32_t Count = 3;
    float Speed = 1.5f;
    std::string Name = "block";
    bool Enabled = true;
    double Nested = 2.0;

    void LoadFromGameConfiguration() override {}

protected:
    // These names and the "Group" nesting must match what ApplySerializedFields reads, because
    // at() throws on a missing key.
    nlohmann::json SerializedFields() const override {
        return {{"Count", Count}, {"Speed", Speed}, {"Name", Name}, {"Enabled", Enabled}, {"Group", {{"Nested", Nested}}}};
    }
    void ApplySerializedFields(const nlohmann::json& i_Fields) override {
        Count = i_Fields.at("Count").get<int32_t>();
        Speed = i_Fields.at("Speed").get<float>();
        Name = i_Fields.at("Name").get<std::string>();
        Enabled = i_Fields.at("Enabled").get<bool>();
        Nested = i_Fields.at("Group").at("Nested").get<double>();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    // A static initializer runs once per process, so the silent sink is installed on the first
    // input and stays for the later ones.
    static const bool k_Quiet = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        return true;
    }();
    (void)k_Quiet;
    if (i_Size == 0) return 0;
    // The lowest bit of the first byte picks the target: 0x01 sends the rest as JSON text, 0x00 or
    // 0x02 reads it as store records.
    if (i_Data[0] & 1) {
        // The JSON text over a tuning block.
        Block block;
        block.SetJson(std::string(reinterpret_cast<const char*>(i_Data + 1), i_Size - 1));
        (void)block.SettingsJsonParsedNonPretty();
        return 0;
    }
    // Records of (key, kind, value) for the store, then the start-up over it.
    engine::World world;
    world.MakeCurrent();
    world.SetStore(engine::KeyValueStore::InMemory());
    engine::KeyValueStore& store = world.Store();
    size_t at = 1;
    // A record needs at least its key and kind bytes, so a single trailing byte is ignored. A
    // cut-off value can push the position past the end, which also ends the loop.
    while (at + 2 <= i_Size) {
        const char* key = k_Keys[i_Data[at] % (sizeof k_Keys / sizeof k_Keys[0])];
        const uint8_t kind = i_Data[at + 1] % 3;
        at += 2;
        const size_t left = i_Size - std::min(at, i_Size);
        if (kind == 2) {
            // The length byte takes one of the bytes left, so the text gets at most left - 1. With
            // 5 bytes left and a length byte of 200, the text is 4 bytes long and the position
            // moves on by 5.
            const size_t length = left == 0 ? 0 : std::min<size_t>(i_Data[at], left - 1);
            store.SetString(key, left == 0 ? std::string() : std::string(reinterpret_cast<const char*>(i_Data + at + 1), length));
            at += 1 + length;
        } else {
            // Starting from zero keeps a cut-off number defined: with only the bytes 05 01 left, a
            // little-endian machine reads 261.
            uint32_t bits = 0;
            std::memcpy(&bits, i_Data + std::min(at, i_Size), std::min<size_t>(4, left));
            at += 4;
            if (kind == 0) store.SetInt(key, static_cast<int32_t>(bits));
            else {
                // The same four bytes are reinterpreted, not converted, so infinities and NaNs
                // reach the store too.
                float value = 0;
                std::memcpy(&value, &bits, sizeof value);
                store.SetFloat(key, value);
            }
        }
    }
    // Created only after the records are written, so Initialize meets the values they left.
    RemoteConfig config;
    config.Initialize();
    FUZZ_CHECK(config.ConfigDefaults.size() == 15, "defaults recorded once each");
    FUZZ_CHECK(store.GetString("FlushDeviceConfig", "") == config.FlushDeviceConfig, "marker stored");
    (void)config.IsInterstitialTimeBased();
    (void)config.IsInterstitialOrRewardVideoDisabled();
    (void)config.MaxContinueAmount.Value();
    (void)config.ConfigVersion.Value();
    (void)config.IsAdsEnabled.Value();
    (void)config.PrintRemoteConfigValues();
    return 0;
}
