/*
 * Decides whether a name collides with a key of the key-value store. The check first looks through
 * a fixed list of names and then tests the name against the numbered item families, whose members
 * are recognised by pattern since their count is open. Nothing is read from the store itself, so a
 * new key is covered here once it is added to the list or to the prefixes.
 */
#include "frame/StoredKeys.h"

#include <algorithm>
#include <array>

namespace ZorvikSDKSlim {

namespace {

// "GUN" or "OUTFIT" and a store index: one key per owned item.
constexpr std::array<std::string_view, 2> k_ItemPrefixes = {"GUN", "OUTFIT"};

bool IsItemKey(std::string_view i_Name) {
    for (const std::string_view prefix : k_ItemPrefixes) {
        // The name must be longer than the prefix because all_of is true for an empty range, which
        // would let a bare "GUN" pass. "GUN12" matches with "12" as its digits, while "GUN1A"
        // fails at the "A".
        if (i_Name.size() > prefix.size() && i_Name.substr(0, prefix.size()) == prefix &&
            std::all_of(i_Name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), i_Name.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::vector<std::string_view>& StoredKeys::Fixed() {
    // Built once on the first call; the views point at string literals, so they stay valid for the
    // whole run.
    static const std::vector<std::string_view> k_Keys = {
        // The framework's properties.
        "GameLaunchCount", "DateInstalled", "CurrentLevelAttempts", "TotalAttempts", "HighScore", "HighScoreLevel",
        "IsSFXMuted", "IsMusicMuted", "IsVibrationOn", "TotalVideosWatched", "TotalVideosWatchedInDay",
        "LastRewardVideoTimeStampString", "TotalInterstitialsWatched", "TotalInterstitialViewedInDay",
        "LastInterstitialTimeStampString",
        // The game's properties.
        "Coins", "Kilos", "Million", "Billion", "Trillion", "Quadrillion", "Quintillion", "Sextillion", "SelectedGun",
        "SelectedOutfit", "PlayerName", "PlayerCountry", "SelectedEnvironemnt", "HappyWheelSpins", "TimeLastSpin",
        "AvailableChest", "AvailableAdChest", "TimeLastDaiyChest", "TimeLastAdChest", "TournamentProgress",
        "TournamentLevelsCount", "WatchedAds", "LostLastMatch", "WinStreak",
        // Keys read and written directly.
        "RateUsLevelsBlackList", "IsAllowedToShow", "FeedbackPopupOpenBasicLogic_LastLevelShown", "FlushDeviceConfig",
        // The remote configuration values.
        "ConfigVersion", "MaxContinueAmount", "ABTestVersion", "IsAdsEnabled", "IsBannerEnabled", "IsInterstitialEnabled",
        "IsRewardVideosEnabled", "InterstitalSessionStartEnabled", "InterstitialLevelCompleteCounter",
        "InterstitialLevelFailedCounter", "InterstitialMinLevel", "RewardVideoCoolDown", "InterstitialCoolDown",
        "IsTestSuiteEnabled", "IsRateUsEnabled",
    };
    return k_Keys;
}

bool StoredKeys::IsStoredKey(std::string_view i_Name) {
    const std::vector<std::string_view>& keys = Fixed();
    return std::find(keys.begin(), keys.end(), i_Name) != keys.end() || IsItemKey(i_Name);
}

} // namespace ZorvikSDKSlim
