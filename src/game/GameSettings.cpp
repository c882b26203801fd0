#include "game/GameSettings.h"

#include "game/ConfigNode.h"

#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

constexpr ConfigNode::Quoting k_Quoting = ConfigNode::Quoting::HidesLongText;

GameSettings Load(const nlohmann::json& i_Json, const std::filesystem::path& i_File) {
    GameSettings settings;
    ConfigNode(i_File, i_Json, "", k_Quoting).ReadObject([&](ConfigNode& i_Root) {
        i_Root.ReadWith("General", [&](const ConfigNode& i_General) {
            i_General.ReadObject([&](ConfigNode& i_Object) { i_Object.Read("IsDebugEnabled", settings.General.IsDebugEnabled); });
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
    });
    if (const char* key = std::getenv(GameSettings::k_SdkKeyVariable); key && *key) settings.AdsMediation.MediationSDKKey = key;
    return settings;
}

} // namespace

GameSettings GameSettings::LoadFromFile(const std::filesystem::path& i_File) {
    return Load(ConfigNode::ParseFile(i_File, k_Quoting), i_File);
}

GameSettings GameSettings::LoadFromText(std::string_view i_Text, const std::filesystem::path& i_File) {
    return Load(ConfigNode::ParseText(i_Text, i_File, k_Quoting), i_File);
}
