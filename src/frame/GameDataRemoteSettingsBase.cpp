#include "frame/GameDataRemoteSettingsBase.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace ZorvikSDKSlim {

namespace {

// Deeper texts are refused like malformed ones: copying and merging a value takes a stack frame
// per level, and no tuning block nests more than a few.
constexpr int k_MaxDepth = 32;

// Lays i_Patch over i_Target member by member, nested objects included.
void Overlay(nlohmann::json& i_Target, const nlohmann::json& i_Patch) {
    for (auto it = i_Patch.begin(); it != i_Patch.end(); ++it) {
        nlohmann::json& slot = i_Target[it.key()];
        if (slot.is_object() && it.value().is_object()) Overlay(slot, it.value());
        else slot = it.value();
    }
}

} // namespace

void GameDataRemoteSettingsBase::Init(const std::optional<std::string>& i_JsonString, const std::function<void()>&) {
    LoadFromGameConfiguration();
    if (i_JsonString) SetJson(*i_JsonString);
}

void GameDataRemoteSettingsBase::SetJson(const std::string& i_JsonString) {
    bool tooDeep = false;
    const nlohmann::json parsed = nlohmann::json::parse(
        i_JsonString,
        [&tooDeep](int i_Depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            tooDeep = tooDeep || i_Depth > k_MaxDepth;
            return !tooDeep;
        },
        false);
    if (tooDeep || parsed.is_discarded() || !parsed.is_object()) return;
    const nlohmann::json before = SerializedFields();
    nlohmann::json merged = before;
    Overlay(merged, parsed);
    try {
        ApplySerializedFields(merged);
    } catch (const std::exception&) {
        // A value that did not fit may have left some fields written: put them all back.
        ApplySerializedFields(before);
    }
}

std::string GameDataRemoteSettingsBase::SettingsJsonParsedPretty() const { return SerializedFields().dump(4); }

void GameDataRemoteSettingsBase::SetSettingsJsonParsedPretty(const std::string& i_JsonString) { SetJson(i_JsonString); }

std::string GameDataRemoteSettingsBase::SettingsJsonParsedNonPretty() const { return SerializedFields().dump(); }

} // namespace ZorvikSDKSlim
