#include "frame/GameDataRemoteSettingsBase.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace ZorvikSDKSlim {

namespace {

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
    const nlohmann::json parsed = nlohmann::json::parse(i_JsonString, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return;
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
