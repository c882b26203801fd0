#include "frame/GameDataRemoteSettingsBase.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace ZorvikSDKSlim {

namespace {

// Deeper texts are refused like malformed ones: copying and merging a value takes a stack frame
// per level, and no tuning block nests more than a few.
constexpr int k_MaxDepth = 32;

// i_Value as a value for a field that now holds i_Field, or nothing when it is of another kind.
// Fields keep their kind, so a subclass reading them back never converts a text to a number or
// a number to a type it does not fit (a float beyond the int range has no int value at all).
// An integer field takes a float only when it is a whole number within the 32-bit range.
std::optional<nlohmann::json> ValueFor(const nlohmann::json& i_Field, const nlohmann::json& i_Value) {
    if (i_Field.is_null()) return i_Value; // not a field: the subclass does not read it
    if (i_Field.is_number_integer()) {
        if (i_Value.is_number_integer()) return i_Value;
        if (!i_Value.is_number_float()) return std::nullopt;
        const double number = i_Value.get<double>();
        if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) ||
            number != std::trunc(number))
            return std::nullopt;
        return nlohmann::json(static_cast<int64_t>(number));
    }
    if (i_Field.is_number_float()) return i_Value.is_number() ? std::optional<nlohmann::json>(i_Value) : std::nullopt;
    if (i_Field.type() == i_Value.type()) return i_Value;
    return std::nullopt;
}

// Lays i_Patch over i_Target member by member, nested objects included; false when a value is
// not of its field's kind.
bool Overlay(nlohmann::json& i_Target, const nlohmann::json& i_Patch) {
    for (auto it = i_Patch.begin(); it != i_Patch.end(); ++it) {
        nlohmann::json& slot = i_Target[it.key()];
        if (slot.is_object() && it.value().is_object()) {
            if (!Overlay(slot, it.value())) return false;
            continue;
        }
        std::optional<nlohmann::json> value = ValueFor(slot, it.value());
        if (!value) return false;
        slot = std::move(*value);
    }
    return true;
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
    if (!Overlay(merged, parsed)) return;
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
