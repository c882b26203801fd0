/*
 * Checks the register of key names the game uses in its store. The first test tries names against
 * the register's rule, and the second has the storage and remote settings services fill a store,
 * then looks up each key found there. A property that starts writing a new key without registering
 * it makes the second test fail, provided the test calls its setter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frame/RemoteSettingsManager.h"
#include "frame/StorageManager.h"
#include "frame/StoredKeys.h"
#include "game/MoneyConverter.h"

using ZorvikSDKSlim::StoredKeys;

namespace {

TEST(StoredKeysTest, ItemFamiliesTakeDigitsOnly) {
    for (const char* name : {"GUN0", "GUN12", "OUTFIT3", "Coins", "WinStreak", "FlushDeviceConfig", "IsRateUsEnabled"})
        EXPECT_TRUE(StoredKeys::IsStoredKey(name)) << name;
    // A family prefix needs digits and nothing else after it, and case counts: GUN alone, GUN1x
    // and Gun1 are all refused.
    for (const char* name : {"GUN", "OUTFIT", "GUNA", "Gun1", "coins", "France", "GUN1x", ""})
        EXPECT_FALSE(StoredKeys::IsStoredKey(name)) << name;
}

TEST(StoredKeysTest, EveryKeyTheServicesWriteIsInTheRegister) {
    engine::World world;
    world.MakeCurrent();
    world.SetStore(engine::KeyValueStore::InMemory());
    StorageManager& storage = *StorageManager::Instance();
    // Only creation matters here: it brings the service up in the current world so that its
    // defaults can be read below.
    ZorvikSDKSlim::RemoteSettingsManager::Instance();
    // Every property written once, so its key is in the store.
    storage.SetGameLaunchCount(1);
    storage.SetDateInstalled("x");
    storage.SetCurrentLevelAttempts(1);
    storage.SetTotalAttempts(1);
    storage.SetHighScore(1);
    storage.SetHighScoreLevel(1);
    storage.SetIsSFXMuted(true);
    storage.SetIsMusicMuted(true);
    storage.SetIsVibrationOn(true);
    storage.SetTotalVideosWatched(1);
    storage.SetTotalVideosWatchedInDay(1);
    storage.SetLastRewardVideoTimeStampString("x");
    storage.SetTotalInterstitialsWatched(1);
    storage.SetTotalInterstitialViewedInDay(1);
    storage.SetLastInterstitialTimeStampString("x");
    // One call writes eight keys, one for each money group.
    storage.SaveMoney(MoneyConverter(1, 1, 1, 1, 1, 1, 1, 1));
    storage.SetSelectedGun(1);
    storage.SetSelectedOutfit(1);
    storage.SetPlayerName("x");
    storage.SetPlayerCountry(1);
    storage.SetSelectedEnvironemnt(1);
    storage.SetHappyWheelSpins(1);
    storage.SetTimeLastSpin("x");
    storage.SetAvailableChest(1);
    storage.SetAvailableAdChest(1);
    storage.SetTimeLastDaiyChest("x");
    storage.SetTimeLastAdChest("x");
    storage.SetTournamentProgress(1);
    storage.SetTournamentLevelsCount(1);
    storage.SetWatchedAds(1);
    storage.SetLostLastMatch(true);
    storage.SetWinStreak(1);
    const auto& remote = ZorvikSDKSlim::RemoteSettingsManager::Instance()->RemoteConfig;
    for (const auto& [key, value] : remote.ConfigDefaults) EXPECT_TRUE(StoredKeys::IsStoredKey(key)) << key;
    EXPECT_EQ(remote.ConfigDefaults.size(), 15u);
    for (const auto& entry : world.Store().Entries()) EXPECT_TRUE(StoredKeys::IsStoredKey(entry.Key)) << entry.Key;
    // The loop above would pass on an empty store, so this lower bound makes sure that the setters
    // really left their keys there. A new stored property needs its setter called above to be
    // covered.
    EXPECT_GE(world.Store().Entries().size(), 40u);
}

} // namespace
