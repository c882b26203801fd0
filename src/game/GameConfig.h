#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "frame/SingletonAsset.h"
#include "game/Country.h"
#include "game/LevelsVariablesEditor.h"
#include "game/MoneyConverter.h"
#include "game/ResolutionsData.h"
#include "game/eMechanics.h"

// The tuning asset's plain groups share this header; the groups with operations have their own.
// Fields marked "not read" are kept with the asset although no game code reads them. Pictures
// are names (std::string) that the content code resolves.

// A whole-number pair (x, y).
struct IntPair {
    int32_t X = 0;
    int32_t Y = 0;
};

class DebugVariablesEditor {
public:
    bool GodMode = false; // not read
};

// Revolver controls and the luck rules.
class InputVariablesEditor {
public:
    float Sensitivity = 0.5f;          // hold time scale: fill = t / (MaxBarellSpinTime * Sensitivity)
    float SwipeThreshold = 1.0f;       // a hold counts on release only with a fill above this
    float MinBarellSpinTime = 0.1f;    // seconds of spin at fill 0
    float MaxBarellSpinTime = 4.0f;    // seconds of spin at fill 1
    float AiBarellSpinTime = 8.0f;     // not read
    float PlayerBarellSpinTime = 13.0f; // seconds of the tap-to-stop spin
    engine::Ease BarellEaseType = engine::Ease::Unset; // Unset keeps the tween default
    int32_t BarellNumSpins = 6;        // whole turns at fill 0
    int32_t BarellNumSpinsMax = 10;    // whole turns at fill 1
    bool IsDragAffectBarrel = true;
    float RefrenceSwipeSpeed = 10.0f;  // not read
    bool HapticFeedback = true;
    float InitialPlayerChance = 80.0f; // per cent; also the human's upper bound
    float MinPlayerChance = 30.0f;
    int32_t SwitchChanceDecreaseAtLevel = 5;
    float ChanceDecreasePerLevelA = 5.0f;
    float ChanceDecreasePerLevelB = 1.0f;
    float InitialBotChance = 30.0f;    // per cent; also the bots' lower bound
    float MaxBotChance = 80.0f;
    int32_t ExtraluckPerBullett = 5;
    IntPair MaxWinStreak;              // luck 0 once the win streak reaches a draw from [X, Y]
};

class GamePlayVariablesEditor {
public:
    bool BloodFxEnable = true;
    bool WaitForPlayerToShoot = true;
    eMechanics InputMechanics = eMechanics::Random;
    MoneyConverter InitialMoney{0, 0, 0, 0, 0, 0, 1, 0}; // not read
    MoneyConverter MinimumBetAmount{0, 0, 0, 0, 0, 0, 0, 100};
    MoneyConverter AddAmount{0, 0, 0, 0, 0, 0, 0, 10};
    float BarellSpinSpeed = 30.0f;       // not read
    float BarellSpinSpeedDecrement = 5.0f;
    float DuelTime = 5.0f;               // not read
    bool RollCylender = false;           // not read
    int32_t MinRVMoneyPurcentage = 10;
    int32_t MaxRVMoneyPurcentage = 40;
    float BulletTimeScale = 0.1f;        // not read
    float BulletTravelTime = 1.0f;       // not read
    std::vector<int32_t> HappyWheelRewards; // per cent of the balance, one per wheel segment
    int32_t MaxHappyWheelSpinsStack = 6;
    int32_t MaxChestStack = 1;           // not read
    double SecondsBeforeNewSpin = 360.0;
    double DailyChestTime = 86400.0;
    double AdChestTime = 7200.0;
    int32_t RequiredWatchedVids = 5;
    bool ShowCountDownTimer = false;
    bool DoWalkAnimation = false;
    float MaxWalkDistance = 10.0f;
    float WalkTime = 10.0f;
    float RotationTime = 1.0f;
};

// Colours are left clear until the asset sets them.
class HUDVariablesEditor {
public:
    engine::Color ShopTabEnabledColor = engine::Color::Clear();
    engine::Color ShopTabDisabledColor = engine::Color::Clear();
    float UiDefaultDelay = 1.0f;
    engine::Color RareColor = engine::Color::Clear();
    engine::Color EpicColor = engine::Color::Clear();
    engine::Color LegendaryColor = engine::Color::Clear();
    std::string GoldBarSprite;
    bool ShowFlag = true;
    bool ShowNameText = true;
};

class PlayerVariablesEditor {
public:
    std::vector<std::string> BotNickname;
    std::vector<Country> Countries; // the stored PlayerCountry indexes this list
};

class CameraVariablesEditor {
public:
    float MinSize = 2.75f;
    float MaxSize = 5.0f;
    float ZoomSpeed = 5.0f; // not read
};

class AdsVariablesEditor {
public:
    bool IsAdsAggressive = false;
};

// The game's single tuning asset, read everywhere through Instance() and never written at run time.
class GameConfig : public ZorvikSDKSlim::SingletonAsset<GameConfig> {
public:
    static constexpr const char* k_AssetFile = "game_config.json";

    DebugVariablesEditor Debug;
    InputVariablesEditor Input;
    GamePlayVariablesEditor GamePlay;
    LevelsVariablesEditor Levels;
    HUDVariablesEditor HUD;
    PlayerVariablesEditor Player;
    CameraVariablesEditor Camera;
    AdsVariablesEditor Ads;
    ::ResolutionsData ResolutionsData;

    // Reads the asset from a JSON file whose top-level keys are the group names and whose group
    // keys are the field names. Absent keys keep the construction defaults; the item indexes are
    // numbered afterwards (SetIndexes). Throws ConfigError for a missing, unreadable or malformed
    // file, an unknown key, a value of the wrong type or out of its range, and an empty list the
    // game needs.
    static GameConfig LoadFromFile(const std::filesystem::path& i_File);
    // The same for a file's content already read; i_File names it in messages.
    static GameConfig LoadFromText(std::string_view i_Text, const std::filesystem::path& i_File);
};
