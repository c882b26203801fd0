/*
 * Gives the game's saved values typed getters and setters, each pair bound to one fixed key and
 * passed through the read and write helpers of StorageManagerBase. The class holds no copy of its
 * own, so a getter goes back to the store on each call. The defaults sit in the getters, which
 * makes them the state of a new player. LoadMoney and SaveMoney move the eight money keys together
 * as one balance.
 */
#include "frame/StorageManager.h"

#include "game/GameConfig.h"
#include "game/MoneyConverter.h"

int32_t StorageManager::Coins() const { return ReadInt("Coins", 0); }
void StorageManager::SetCoins(int32_t i_Value) { WriteInt("Coins", i_Value); }
// The one money group that does not default to 0: an untouched store loads as Kilos 1 with the
// other seven groups at 0. The default applies only while the key is absent, so a stored 0 stays
// 0.
int32_t StorageManager::Kilos() const { return ReadInt("Kilos", 1); }
void StorageManager::SetKilos(int32_t i_Value) { WriteInt("Kilos", i_Value); }
int32_t StorageManager::Million() const { return ReadInt("Million", 0); }
void StorageManager::SetMillion(int32_t i_Value) { WriteInt("Million", i_Value); }
int32_t StorageManager::Billion() const { return ReadInt("Billion", 0); }
void StorageManager::SetBillion(int32_t i_Value) { WriteInt("Billion", i_Value); }
int32_t StorageManager::Trillion() const { return ReadInt("Trillion", 0); }
void StorageManager::SetTrillion(int32_t i_Value) { WriteInt("Trillion", i_Value); }
int32_t StorageManager::Quadrillion() const { return ReadInt("Quadrillion", 0); }
void StorageManager::SetQuadrillion(int32_t i_Value) { WriteInt("Quadrillion", i_Value); }
int32_t StorageManager::Quintillion() const { return ReadInt("Quintillion", 0); }
void StorageManager::SetQuintillion(int32_t i_Value) { WriteInt("Quintillion", i_Value); }
int32_t StorageManager::Sextillion() const { return ReadInt("Sextillion", 0); }
void StorageManager::SetSextillion(int32_t i_Value) { WriteInt("Sextillion", i_Value); }

// Goes through the getters so that each group's default is kept in one place. A group added to the
// balance has to be added both here and in SaveMoney, or its amount is lost between a save and the
// next load.
MoneyConverter StorageManager::LoadMoney() const {
    MoneyConverter money;
    money.Coins = Coins();
    money.Kilos = Kilos();
    money.Million = Million();
    money.Billion = Billion();
    money.Trillion = Trillion();
    money.Quadrillion = Quadrillion();
    money.Quintillion = Quintillion();
    money.Sextillion = Sextillion();
    return money;
}

// Writes all eight groups, zeros included. If a purchase takes Million from 2 to 0, skipping the
// zero would leave the old 2 in the store, and the next LoadMoney would bring it back.
void StorageManager::SaveMoney(const MoneyConverter& i_Money) {
    SetCoins(i_Money.Coins);
    SetKilos(i_Money.Kilos);
    SetMillion(i_Money.Million);
    SetBillion(i_Money.Billion);
    SetTrillion(i_Money.Trillion);
    SetQuadrillion(i_Money.Quadrillion);
    SetQuintillion(i_Money.Quintillion);
    SetSextillion(i_Money.Sextillion);
}
int32_t StorageManager::SelectedGun() const { return ReadInt("SelectedGun", 0); }
void StorageManager::SetSelectedGun(int32_t i_Value) { WriteInt("SelectedGun", i_Value); }
int32_t StorageManager::SelectedOutfit() const { return ReadInt("SelectedOutfit", 0); }
void StorageManager::SetSelectedOutfit(int32_t i_Value) { WriteInt("SelectedOutfit", i_Value); }
int32_t StorageManager::PlayerCountry() const { return ReadInt("PlayerCountry", 0); }
void StorageManager::SetPlayerCountry(int32_t i_Value) { WriteInt("PlayerCountry", i_Value); }
// The key's spelling is part of the saved data. Changing it here would make existing saves read as
// 0, and the setter must use the same spelling.
int32_t StorageManager::SelectedEnvironemnt() const { return ReadInt("SelectedEnvironemnt", 0); }
void StorageManager::SetSelectedEnvironemnt(int32_t i_Value) { WriteInt("SelectedEnvironemnt", i_Value); }
// A new player has one of these from the start, unlike AvailableAdChest, which begins at 0.
int32_t StorageManager::AvailableChest() const { return ReadInt("AvailableChest", 1); }
void StorageManager::SetAvailableChest(int32_t i_Value) { WriteInt("AvailableChest", i_Value); }
int32_t StorageManager::AvailableAdChest() const { return ReadInt("AvailableAdChest", 0); }
void StorageManager::SetAvailableAdChest(int32_t i_Value) { WriteInt("AvailableAdChest", i_Value); }
int32_t StorageManager::TournamentProgress() const { return ReadInt("TournamentProgress", 0); }
void StorageManager::SetTournamentProgress(int32_t i_Value) { WriteInt("TournamentProgress", i_Value); }
int32_t StorageManager::TournamentLevelsCount() const { return ReadInt("TournamentLevelsCount", 20); }
void StorageManager::SetTournamentLevelsCount(int32_t i_Value) { WriteInt("TournamentLevelsCount", i_Value); }
int32_t StorageManager::WatchedAds() const { return ReadInt("WatchedAds", 0); }
void StorageManager::SetWatchedAds(int32_t i_Value) { WriteInt("WatchedAds", i_Value); }
int32_t StorageManager::WinStreak() const { return ReadInt("WinStreak", 0); }
void StorageManager::SetWinStreak(int32_t i_Value) { WriteInt("WinStreak", i_Value); }
std::string StorageManager::PlayerName() const { return ReadText("PlayerName", "Player"); }
void StorageManager::SetPlayerName(const std::string& i_Value) { WriteText("PlayerName", i_Value); }
// Returned as plain text in whatever form the setter was given; turning it into a time is left to
// the caller.
std::string StorageManager::TimeLastSpin() const { return ReadText("TimeLastSpin", k_DefaultTimerText); }
void StorageManager::SetTimeLastSpin(const std::string& i_Value) { WriteText("TimeLastSpin", i_Value); }
std::string StorageManager::TimeLastDaiyChest() const { return ReadText("TimeLastDaiyChest", k_DefaultTimerText); }
void StorageManager::SetTimeLastDaiyChest(const std::string& i_Value) { WriteText("TimeLastDaiyChest", i_Value); }
std::string StorageManager::TimeLastAdChest() const { return ReadText("TimeLastAdChest", k_DefaultTimerText); }
void StorageManager::SetTimeLastAdChest(const std::string& i_Value) { WriteText("TimeLastAdChest", i_Value); }

int32_t StorageManager::HappyWheelSpins() const {
    const GameConfig* config = GameConfig::Instance();
    // The default is worked out on each call and not written back, so until the first
    // SetHappyWheelSpins a changed MaxHappyWheelSpinsStack shows at once. Without a config, the
    // value comes from a default-constructed GamePlayVariablesEditor, which avoids reading through
    // a null pointer.
    return ReadInt("HappyWheelSpins", config ? config->GamePlay.MaxHappyWheelSpinsStack : GamePlayVariablesEditor{}.MaxHappyWheelSpinsStack);
}
void StorageManager::SetHappyWheelSpins(int32_t i_Value) { WriteInt("HappyWheelSpins", i_Value); }
bool StorageManager::LostLastMatch() const { return ReadBool("LostLastMatch", false); }
void StorageManager::SetLostLastMatch(bool i_Value) { WriteBool("LostLastMatch", i_Value); }
