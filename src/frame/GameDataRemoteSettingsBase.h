#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ZorvikSDKSlim {

// A block of tuning data that starts from the game configuration and that a JSON text can
// overwrite. A subclass fills its fields from the configuration and names its serialized fields
// (SerializedFields / ApplySerializedFields); this base does the JSON round trip.
class GameDataRemoteSettingsBase {
public:
    virtual ~GameDataRemoteSettingsBase() = default;

    std::function<void()> OnValueChangedEditorCallback;

    virtual void LoadFromGameConfiguration() = 0;
    // Loads from the configuration, then overwrites from the JSON text unless there is none
    // (std::nullopt). The callback is not used.
    virtual void Init(const std::optional<std::string>& i_JsonString = std::string(),
                      const std::function<void()>& i_OnValueChangedCallback = {});
    // Overwrites the fields the text names; the others keep their values. Malformed JSON, a text
    // that is not a JSON object, one nested more than 32 levels deep, a value of another kind than
    // its field's (a text for a number, a fraction or a number beyond 32 bits for an integer), or
    // a value the fields cannot take changes nothing.
    virtual void SetJson(const std::string& i_JsonString);

    // The serialized fields as indented JSON; the setter overwrites them like SetJson.
    std::string SettingsJsonParsedPretty() const;
    void SetSettingsJsonParsedPretty(const std::string& i_JsonString);
    // The same fields as compact JSON.
    std::string SettingsJsonParsedNonPretty() const;

    // Editor notification; nothing to do at run time.
    void OnValueChangedEditor() {}

protected:
    // The serialized fields as a JSON object.
    virtual nlohmann::json SerializedFields() const = 0;
    // Sets the fields from a JSON object that holds every serialized field; throws when a value
    // does not fit its field.
    virtual void ApplySerializedFields(const nlohmann::json& i_Fields) = 0;
};

} // namespace ZorvikSDKSlim
