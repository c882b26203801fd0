#include "game/GameSettings.h"

#include "game/ConfigError.h"
#include "game/ConfigNode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

constexpr ConfigNode::Quoting k_Quoting = ConfigNode::Quoting::HidesLongText;

// A message shows no run of this many characters of a secret.
constexpr size_t k_SecretWindow = 8;
// Runs of the SDK key's characters at least this long are taken for keys: the key has 86, the
// longest name in the file 36.
constexpr size_t k_MinKeyRun = 40;

bool IsKeyCharacter(char i_Char) {
    return (i_Char >= 'a' && i_Char <= 'z') || (i_Char >= 'A' && i_Char <= 'Z') || (i_Char >= '0' && i_Char <= '9') ||
           i_Char == '-' || i_Char == '_';
}

// The settings that hold a secret: the SDK key and the analytics services' keys and token.
constexpr const char* k_SecretSettings[] = {"/AdsMediation/MediationSDKKey", "/General/AttributionId",
                                            "/General/MobileAnalyticsId",    "/Analytics/SocialClientToken",
                                            "/Analytics/GameEventsGameKey",  "/Analytics/GameEventsSecretKey"};

// What in the file, or in the environment, may be a secret, wherever the damage has put it: every
// long run of the SDK key's characters in the text; the text after each secret's name, up to the
// first character no key has (the analytics keys are too short to be told from names by length,
// and a damaged file may not parse); the parsed secrets; and the key variable.
std::vector<std::string> Secrets(std::string_view i_Text, const nlohmann::json* i_Parsed) {
    std::vector<std::string> secrets;
    for (size_t at = 0; at < i_Text.size();) {
        size_t end = at;
        while (end < i_Text.size() && IsKeyCharacter(i_Text[end])) ++end;
        if (end - at >= k_MinKeyRun) secrets.emplace_back(i_Text.substr(at, end - at));
        at = end + 1;
    }
    for (const char* setting : k_SecretSettings) {
        const std::string name = std::string("\"") + (std::strrchr(setting, '/') + 1) + "\"";
        for (size_t at = i_Text.find(name); at != std::string_view::npos; at = i_Text.find(name, at + 1)) {
            size_t start = at + name.size();
            while (start < i_Text.size() && (i_Text[start] == ' ' || i_Text[start] == '\t' || i_Text[start] == ':' ||
                                             i_Text[start] == '"' || i_Text[start] == '['))
                ++start;
            size_t end = start;
            while (end < i_Text.size() && IsKeyCharacter(i_Text[end])) ++end;
            if (end - start >= k_SecretWindow) secrets.emplace_back(i_Text.substr(start, end - start));
        }
    }
    if (i_Parsed) {
        for (const char* setting : k_SecretSettings) {
            const nlohmann::json::json_pointer pointer(setting);
            if (i_Parsed->contains(pointer) && i_Parsed->at(pointer).is_string())
                secrets.push_back(i_Parsed->at(pointer).get<std::string>());
        }
    }
    if (const char* key = std::getenv(GameSettings::k_SdkKeyVariable); key && *key) secrets.emplace_back(key);
    return secrets;
}

// The message with every run of k_SecretWindow or more characters of a secret replaced.
std::string HideSecrets(const std::string& i_Message, const std::vector<std::string>& i_Secrets) {
    std::string hidden;
    for (size_t at = 0; at < i_Message.size();) {
        size_t longest = 0;
        for (const std::string& secret : i_Secrets) {
            for (size_t start = 0; start < secret.size(); ++start) {
                size_t length = 0;
                while (at + length < i_Message.size() && start + length < secret.size() &&
                       i_Message[at + length] == secret[start + length])
                    ++length;
                longest = std::max(longest, length);
            }
        }
        if (longest >= k_SecretWindow) {
            hidden += "(hidden)";
            at += longest;
        } else {
            hidden += i_Message[at++];
        }
    }
    return hidden;
}

// A list of texts; the file's list replaces the default one.
void ReadTexts(ConfigNode& i_Object, std::string_view i_Key, std::vector<std::string>& o_Values) {
    i_Object.ReadWith(i_Key, [&](const ConfigNode& i_List) {
        o_Values.clear();
        for (const ConfigNode& item : i_List.AsArray()) o_Values.push_back(item.AsString());
    });
}

GameSettings Load(const nlohmann::json& i_Json, const std::filesystem::path& i_File) {
    GameSettings settings;
    ConfigNode(i_File, i_Json, "", k_Quoting).ReadObject([&](ConfigNode& i_Root) {
        i_Root.ReadWith("General", [&](const ConfigNode& i_General) {
            i_General.ReadObject([&](ConfigNode& i_Object) {
                i_Object.Read("IsDebugEnabled", settings.General.IsDebugEnabled);
                i_Object.Read("AttributionId", settings.General.AttributionId);
                i_Object.Read("StorePackageId", settings.General.StorePackageId);
                i_Object.Read("AppStoreId", settings.General.AppStoreId);
                i_Object.Read("MobileAnalyticsId", settings.General.MobileAnalyticsId);
            });
        });
        i_Root.ReadWith("AdsMediation", [&](const ConfigNode& i_Group) {
            i_Group.ReadObject([&](ConfigNode& i_Object) {
                AdsMediationEditor& ads = settings.AdsMediation;
                i_Object.Read("MediationSDKKey", ads.MediationSDKKey);
                i_Object.Read("MediationBannerAdUnitIdAndroid", ads.MediationBannerAdUnitIdAndroid);
                i_Object.Read("MediationBannerAdUnitIdIOS", ads.MediationBannerAdUnitIdIOS);
                i_Object.Read("MediationInterstitialAdUnitIdAndroid", ads.MediationInterstitialAdUnitIdAndroid);
                i_Object.Read("MediationInterstitialAdUnitIdIOS", ads.MediationInterstitialAdUnitIdIOS);
                i_Object.Read("MediationRewardVideoAdUnitIdAndroid", ads.MediationRewardVideoAdUnitIdAndroid);
                i_Object.Read("MediationRewardVideoAdUnitIdIOS", ads.MediationRewardVideoAdUnitIdIOS);
                i_Object.ReadWith("AdNetwork", [&](const ConfigNode& i_Network) {
                    try {
                        ads.AdNetwork = sdk::ads::AdNetworkSettings::FromJson(i_Json.at("AdsMediation").at("AdNetwork"));
                    } catch (const std::invalid_argument& e) {
                        i_Network.Fail(e.what());
                    }
                });
            });
        });
        i_Root.ReadWith("Analytics", [&](const ConfigNode& i_Group) {
            i_Group.ReadObject([&](ConfigNode& i_Object) {
                AnalyticsEditor& analytics = settings.Analytics;
                ReadTexts(i_Object, "GameEventsCustomDimensions01", analytics.GameEventsCustomDimensions01);
                ReadTexts(i_Object, "GameEventsCustomDimensions02", analytics.GameEventsCustomDimensions02);
                ReadTexts(i_Object, "GameEventsCustomDimensions03", analytics.GameEventsCustomDimensions03);
                ReadTexts(i_Object, "SocialAppIds", analytics.SocialAppIds);
                i_Object.Read("SocialClientToken", analytics.SocialClientToken);
                i_Object.Read("GameEventsGameKey", analytics.GameEventsGameKey);
                i_Object.Read("GameEventsSecretKey", analytics.GameEventsSecretKey);
                i_Object.ReadWith("CollectorUrl", [&](const ConfigNode& i_Url) {
                    const std::string url = i_Url.AsString();
                    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
                        i_Url.Fail("is not an http:// or https:// address");
                    analytics.CollectorUrl = url;
                });
                i_Object.ReadWith("CollectorQueueBytes", [&](const ConfigNode& i_Bytes) {
                    const int32_t bytes = i_Bytes.AsInt();
                    if (bytes < 1024) i_Bytes.Fail("must be 1024 bytes or more");
                    analytics.CollectorQueueBytes = bytes;
                });
            });
        });
        i_Root.ReadWith("RateUs", [&](const ConfigNode& i_Group) {
            i_Group.ReadObject([&](ConfigNode& i_Object) {
                i_Object.ReadWith("RateUsLevels", [&](const ConfigNode& i_List) {
                    settings.RateUs.RateUsLevels.clear();
                    for (const ConfigNode& item : i_List.AsArray()) settings.RateUs.RateUsLevels.push_back(item.AsInt());
                });
                i_Object.ReadWith("RateUsPopupMode", [&](const ConfigNode& i_Mode) {
                    const int32_t mode = i_Mode.AsInt();
                    if (mode != static_cast<int32_t>(ePopupMode::LevelLoad) &&
                        mode != static_cast<int32_t>(ePopupMode::LevelComplete))
                        i_Mode.Fail("is not a popup mode (1 level load, 2 level complete)");
                    settings.RateUs.RateUsPopupMode = static_cast<ePopupMode>(mode);
                });
            });
        });
    });
    if (const char* key = std::getenv(GameSettings::k_SdkKeyVariable); key && *key) settings.AdsMediation.MediationSDKKey = key;
    return settings;
}

} // namespace

GameSettings GameSettings::LoadFromFile(const std::filesystem::path& i_File) {
    return LoadFromText(ConfigNode::ReadFile(i_File), i_File);
}

GameSettings GameSettings::LoadFromText(std::string_view i_Text, const std::filesystem::path& i_File) {
    // Messages quote no long text of this file; a short one could still carry a piece of the key
    // that the damage moved (into a key's name, say), so those pieces are hidden as well.
    nlohmann::json json;
    try {
        json = ConfigNode::ParseText(i_Text, i_File, k_Quoting);
    } catch (const ConfigError& e) {
        throw ConfigError(HideSecrets(e.what(), Secrets(i_Text, nullptr)));
    }
    try {
        return Load(json, i_File);
    } catch (const ConfigError& e) {
        throw ConfigError(HideSecrets(e.what(), Secrets(i_Text, &json)));
    }
}
