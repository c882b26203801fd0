#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "frame/SingletonAsset.h"
#include "game/AdsMediationEditor.h"
#include "game/AnalyticsEditor.h"
#include "game/RateUsEditor.h"

// The project's general settings; the group shares the asset's header.
class GeneralEditor {
public:
    bool IsDebugEnabled = true; // switches the engine log on or off as a whole
    // The attribution service's developer key: a secret, handed to that service only.
    std::string AttributionId;
    std::string StorePackageId; // the game's package id in the app store, also the attribution app id
    std::string AppStoreId;   // the store id on iPhone
    // The mobile-analytics API key: a secret, handed to that service only.
    std::string MobileAnalyticsId;
};

// The project settings asset, read through Instance().
class GameSettings : public ZorvikSDKSlim::SingletonAsset<GameSettings> {
public:
    static constexpr const char* k_AssetFile = "game_settings.json";

    GeneralEditor General;
    AdsMediationEditor AdsMediation;
    AnalyticsEditor Analytics;
    RateUsEditor RateUs;

    // The environment variable that, when set, replaces the settings file's SDK key, so a
    // deployment can keep its key out of the files it ships.
    static constexpr const char* k_SdkKeyVariable = "REVOLVER_DUEL_ADS_SDK_KEY";

    // Reads the asset from a JSON file of groups by name ({"General": {"IsDebugEnabled": false}}).
    // Absent keys keep the construction defaults. Throws ConfigError for a missing, unreadable or
    // malformed file, an unknown key or a value of the wrong type.
    // The file holds the SDK key and the analytics keys, so its messages show no piece of them.
    static GameSettings LoadFromFile(const std::filesystem::path& i_File);
    // The same for a file's content already read; i_File names it in messages.
    static GameSettings LoadFromText(std::string_view i_Text, const std::filesystem::path& i_File);
};
