#pragma once

#include <cstdint>
#include <string>

#include "frame/StorageManagerBase.h"

class MoneyConverter;

// The game's own stored values: money groups, equipment, player identity, chests, wheel, tournament.
class StorageManager : public ZorvikSDKSlim::StorageManagerBase {
public:
    // Default of the chest and wheel timer texts: long in the past, so the timers have expired.
    static constexpr const char* k_DefaultTimerText = "5/14/2020 9:16:51 PM";

    int32_t Coins() const;
    void SetCoins(int32_t i_Value);
    int32_t Kilos() const;
    void SetKilos(int32_t i_Value);
    int32_t Million() const;
    void SetMillion(int32_t i_Value);
    int32_t Billion() const;
    void SetBillion(int32_t i_Value);
    int32_t Trillion() const;
    void SetTrillion(int32_t i_Value);
    int32_t Quadrillion() const;
    void SetQuadrillion(int32_t i_Value);
    int32_t Quintillion() const;
    void SetQuintillion(int32_t i_Value);
    int32_t Sextillion() const;
    void SetSextillion(int32_t i_Value);
    // The balance kept in the eight money keys above, one group per key, as they are: loading
    // reads each key with its default, saving writes them lowest group first.
    MoneyConverter LoadMoney() const;
    void SaveMoney(const MoneyConverter& i_Money);
    int32_t SelectedGun() const;
    void SetSelectedGun(int32_t i_Value);
    int32_t SelectedOutfit() const;
    void SetSelectedOutfit(int32_t i_Value);
    int32_t PlayerCountry() const;
    void SetPlayerCountry(int32_t i_Value);
    int32_t SelectedEnvironemnt() const;
    void SetSelectedEnvironemnt(int32_t i_Value);
    int32_t AvailableChest() const;
    void SetAvailableChest(int32_t i_Value);
    int32_t AvailableAdChest() const;
    void SetAvailableAdChest(int32_t i_Value);
    int32_t TournamentProgress() const;
    void SetTournamentProgress(int32_t i_Value);
    int32_t TournamentLevelsCount() const;
    void SetTournamentLevelsCount(int32_t i_Value);
    int32_t WatchedAds() const;
    void SetWatchedAds(int32_t i_Value);
    int32_t WinStreak() const;
    void SetWinStreak(int32_t i_Value);
    std::string PlayerName() const;
    void SetPlayerName(const std::string& i_Value);
    std::string TimeLastSpin() const;
    void SetTimeLastSpin(const std::string& i_Value);
    std::string TimeLastDaiyChest() const;
    void SetTimeLastDaiyChest(const std::string& i_Value);
    std::string TimeLastAdChest() const;
    void SetTimeLastAdChest(const std::string& i_Value);
    // Defaults to a full stock of spins.
    int32_t HappyWheelSpins() const;
    void SetHappyWheelSpins(int32_t i_Value);
    bool LostLastMatch() const;
    void SetLostLastMatch(bool i_Value);
};
