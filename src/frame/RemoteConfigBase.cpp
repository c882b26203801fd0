/*
 * Takes a snapshot of the settings, drops stored values when the flush marker has changed, and
 * logs the outcome. SetDefaults fills ConfigDefaults, whose keys then tell the flush what to
 * delete, so it has to run first. The live values stay in the store; a setting changed later does
 * not alter the snapshot.
 */
#include "frame/RemoteConfigBase.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace ZorvikSDKSlim {

namespace {

std::string BoxedText(const RemoteBoxedValue& i_Value) {
    struct Visitor {
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        // Without this overload a bool would promote to int32_t and print as 1 or 0.
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(float v) const {
            char buffer[32];
            // Gives the shortest text that reads back as the same float, such as "0.1". It adds no
            // terminator, so result.ptr marks the end.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
            return std::string(buffer, result.ptr);
        }
    };
    return std::visit(Visitor{}, i_Value);
}

} // namespace

bool RemoteConfigBase::IsInterstitialOrRewardVideoDisabled() const {
    return RewardVideoCoolDown.Value() <= 0 || InterstitialCoolDown.Value() <= 0;
}

bool RemoteConfigBase::IsInterstitialTimeBased() const {
    // Not the opposite of IsInterstitialOrRewardVideoDisabled: cool-downs of 30 and 0 make both
    // true.
    return RewardVideoCoolDown.Value() > 0 || InterstitialCoolDown.Value() > 0;
}

void RemoteConfigBase::Initialize() {
    // A second Initialize on the same object throws here, since ConfigDefaults is already filled.
    SetDefaults();
    flushDeviceConfigIfNeeded();
    PrintRemoteConfigValues();
}

void RemoteConfigBase::SetDefaults() {
    AddDefault(ConfigVersion.Key, ConfigVersion.Value());
    AddDefault(MaxContinueAmount.Key, MaxContinueAmount.Value());
    AddDefault(ABTestVersion.Key, ABTestVersion.Value());
    AddDefault(IsAdsEnabled.Key, IsAdsEnabled.Value());
    AddDefault(IsBannerEnabled.Key, IsBannerEnabled.Value());
    AddDefault(IsInterstitialEnabled.Key, IsInterstitialEnabled.Value());
    AddDefault(InterstitalSessionStartEnabled.Key, InterstitalSessionStartEnabled.Value());
    AddDefault(InterstitialLevelCompleteCounter.Key, InterstitialLevelCompleteCounter.Value());
    AddDefault(InterstitialLevelFailedCounter.Key, InterstitialLevelFailedCounter.Value());
    AddDefault(InterstitialMinLevel.Key, InterstitialMinLevel.Value());
    AddDefault(IsRewardVideosEnabled.Key, IsRewardVideosEnabled.Value());
    AddDefault(RewardVideoCoolDown.Key, RewardVideoCoolDown.Value());
    AddDefault(InterstitialCoolDown.Key, InterstitialCoolDown.Value());
    AddDefault(IsTestSuiteEnabled.Key, IsTestSuiteEnabled.Value());
    AddDefault(IsRateUsEnabled.Key, IsRateUsEnabled.Value());
}

void RemoteConfigBase::AddDefault(const std::string& i_Key, RemoteBoxedValue i_Value) {
    // A linear search keeps the entries in insertion order, which the listing follows.
    const bool present = std::any_of(ConfigDefaults.begin(), ConfigDefaults.end(),
                                     [&](const auto& entry) { return entry.first == i_Key; });
    if (present) throw std::logic_error("remote configuration default \"" + i_Key + "\" added twice");
    ConfigDefaults.emplace_back(i_Key, std::move(i_Value));
}

void RemoteConfigBase::flushDeviceConfigIfNeeded() {
    engine::KeyValueStore& store = engine::World::Current().Store();
    // A store without a marker yields "-1", which differs from the default "1", so a first run
    // flushes as well.
    if (store.GetString(k_FlushDeviceConfigKey, k_NoFlushMark) == FlushDeviceConfig) return;
    store.SetString(k_FlushDeviceConfigKey, FlushDeviceConfig);
    for (const auto& entry : ConfigDefaults) store.DeleteKey(entry.first);
    // AddDefault rejects keys already present, so the list must be emptied before it is refilled.
    // With the stored values deleted, the new snapshot holds the fallback defaults.
    ConfigDefaults.clear();
    SetDefaults();
}

std::string RemoteConfigBase::PrintRemoteConfigValues() const {
    std::string listing = "(Vars: " + std::to_string(ConfigDefaults.size()) + "):\n";
    for (const auto& [key, value] : ConfigDefaults) listing += key + " = " + BoxedText(value) + "\n";
    engine::Log::Info(listing);
    return listing;
}

void RemoteConfigBase::Fetch(CompletionHandler) {}

} // namespace ZorvikSDKSlim
