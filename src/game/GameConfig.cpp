/*
 * Turns the tuning JSON into a GameConfig in three passes: the Read functions copy the keys that
 * are present over the construction defaults, the Check functions then test the finished values,
 * and the item indexes are set last. Readers of single values come first, readers of records and
 * groups build on them, and Load ties all of it together for both public entry points. Limits
 * between two fields have to wait for the second pass, because either side may come from the data
 * or from a default. A broken rule leaves as an exception, so a caller gets a fully checked config
 * or none.
 */
#include "game/GameConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Utf8Text.h"
#include "frame/StoredKeys.h"
#include "game/ConfigError.h"
#include "game/ConfigNode.h"
#include "game/Rarety.h"

namespace {

namespace fs = std::filesystem;

// Limits the game's code relies on.
constexpr size_t k_MinArenas = 4;         // the start arena and one per tournament match
constexpr size_t k_WheelSegments = 8;     // the prize wheel has eight segments
constexpr int32_t k_MaxMoneyGroup = 999;  // each money group is one base-1000 digit
constexpr int32_t k_MaxPercent = 100;
// Bounds of times and rates, far beyond any playable tuning: a larger value would hold play up
// for good (a spin, walk or delay of hours) or overflow the arithmetic that uses it.
constexpr float k_MaxDuelSeconds = 60.0f;         // a step of a duel: a spin, a walk, a turn, a delay
// 365 x 86400. It is a double because the timer fields are: Checks::Seconds deduces one type from
// the value and its limit, so a float here would not compile.
constexpr double k_MaxTimerSeconds = 31536000.0;  // a reward timer: one year
constexpr float k_MaxSensitivity = 10.0f;         // the bar fills over MaxBarellSpinTime x Sensitivity
constexpr float k_MaxSpeed = 10000.0f;            // degrees or units per second (per second)
constexpr float k_MaxTimeScale = 10.0f;
constexpr int32_t k_MaxBarrelTurns = 100;         // whole turns of one spin

// Money groups by name, lowest first, as data files write them.
constexpr std::array<std::string_view, 8> k_MoneyGroupNames = {
    "Coins", "Kilos", "Million", "Billion", "Trillion", "Quadrillion", "Quintillion", "Sextillion"};

// Formats a number for messages. std::to_chars ignores the locale and writes the shortest text
// that reads back as the same value, so 0.1f gives 0.1 and 60.0f gives 60. The buffer has room to
// spare for the integer, float and double values passed here.
template <class T>
std::string Text(T i_Value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), i_Value);
    return std::string(buffer.data(), result.ptr);
}

template <size_t N>
std::string JoinNames(const std::array<std::string_view, N>& i_Names) {
    std::string joined;
    for (const std::string_view name : i_Names) {
        // The comma depends on what is already joined, so it appears only between names: Coins and
        // Kilos become "Coins", "Kilos".
        joined += (joined.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    return joined;
}

// ---- Values ----

template <class E, size_t N>
E ReadEnum(const ConfigNode& i_Node, const std::array<std::string_view, N>& i_Names) {
    const std::string name = i_Node.AsString();
    // The match is exact, letter case included.
    const auto found = std::find(i_Names.begin(), i_Names.end(), name);
    if (found == i_Names.end()) {
        i_Node.Fail(i_Node.Quote(name) + " is not one of " + JoinNames(i_Names));
    }
    // The position in the table becomes the enumerator's value, so a name table must follow the
    // order of an enum that counts up from 0: the third name gives value 2. Reordering one without
    // the other would load wrong values with no error.
    return static_cast<E>(found - i_Names.begin());
}

engine::Ease ReadEase(const ConfigNode& i_Node) {
    const std::string name = i_Node.AsString();
    const std::optional<engine::Ease> ease = engine::EaseFromName(name);
    if (!ease) {
        // The code after a Fail call relies on it leaving by an exception; here the dereference
        // below needs a value to be present.
        i_Node.Fail(i_Node.Quote(name) + " is not an ease name");
    }
    return *ease;
}

// Both limits are allowed values: with 0 and 100, a reward of 100 passes and 101 fails. Testing at
// the node, not in the later checks, lets the message point at the single list entry or money
// group.
int32_t ReadIntBetween(const ConfigNode& i_Node, int32_t i_Min, int32_t i_Max) {
    const int32_t value = i_Node.AsInt();
    if (value < i_Min || value > i_Max) {
        i_Node.Fail("must be between " + Text(i_Min) + " and " + Text(i_Max) + ", found " + Text(value));
    }
    return value;
}

// "#RRGGBB" or "#RRGGBBAA"; without an alpha pair the colour is opaque.
engine::Color ReadColor(const ConfigNode& i_Node) {
    const std::string text = i_Node.AsString();
    // The length is tested first, so text[0] is read only when there is one. The digits must all
    // be proven here, because from_chars below stops quietly at a bad one. The cast is needed
    // since isxdigit is undefined for negative char values.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!shaped) {
        i_Node.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + i_Node.Quote(text));
    }
    // Channel i is the two hex digits that start at 1 + 2 x i. In "#FF8000" channel 1 is "80",
    // which is 128, and 128 / 255 gives about 0.502.
    const auto channel = [&](size_t i_Index) {
        int value = 0;
        std::from_chars(text.data() + 1 + 2 * i_Index, text.data() + 3 + 2 * i_Index, value, 16);
        return static_cast<float>(value) / 255.0f;
    };
    // Channel 3 may be read only from the nine-character form; in the short form its digits would
    // lie past the end of the text.
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

// An object of money groups by name, each a base-1000 digit; absent groups are 0:
// {"Million": 2, "Kilos": 500} is two and a half million. i_MinGroup is -999 where a value
// below zero means something (a price), else 0.
MoneyConverter ReadMoney(const ConfigNode& i_Node, int32_t i_MinGroup) {
    // Starts from zeros and not from the field's default, so a money object replaces the default
    // as a whole: {"Kilos": 1} for MinimumBetAmount means 1000 coins, without the 100 of its
    // default.
    std::array<int32_t, 8> groups{};
    i_Node.ReadObject([&](ConfigNode& i_Object) {
        for (size_t i = 0; i < groups.size(); ++i) {
            i_Object.ReadWith(k_MoneyGroupNames[i], [&](const ConfigNode& i_Group) {
                groups[i] = ReadIntBetween(i_Group, i_MinGroup, k_MaxMoneyGroup);
            });
        }
    });
    // The table runs from the lowest group up, while the constructor takes the highest first,
    // hence the reversed order. For two and a half million, groups[2] is 2 and groups[1] is 500,
    // and they land in the sixth and seventh arguments.
    return MoneyConverter(groups[7], groups[6], groups[5], groups[4], groups[3], groups[2], groups[1], groups[0]);
}

// [x, y].
IntPair ReadIntPair(const ConfigNode& i_Node) {
    const std::vector<ConfigNode> elements = i_Node.AsArray();
    // The length must be settled before elements 0 and 1 are indexed. The order of x and y is not
    // judged here, as that rule belongs to the field; see the MaxWinStreak check.
    if (elements.size() != 2) {
        i_Node.Fail("expected a pair [x, y], found " + Text(elements.size()) + " elements");
    }
    return {elements[0].AsInt(), elements[1].AsInt()};
}

// For names that stand directly in a list, where an empty one has a node of its own to report.
// Names inside a record go through RequireName instead.
std::string ReadName(const ConfigNode& i_Node) {
    std::string name = i_Node.AsString();
    if (name.empty()) {
        i_Node.Fail("must not be empty");
    }
    return name;
}

std::vector<std::string> ReadNames(const ConfigNode& i_Node) {
    std::vector<std::string> names;
    for (const ConfigNode& element : i_Node.AsArray()) {
        names.push_back(ReadName(element));
    }
    return names;
}

// Records with a required name report an absent one at the path the name belongs at.
void RequireName(const ConfigNode& i_Record, const std::string& i_Name, std::string_view i_Key) {
    // Meant to be called once the record has been read: an absent key leaves the field empty, so a
    // missing name and "" end up here alike. An absent key has no node, so the path is put
    // together by hand, for example /Levels/Guns/3 plus /Name.
    if (i_Name.empty()) {
        throw ConfigError(i_Record.File(), i_Record.Path() + "/" + std::string(i_Key), "a non-empty name is required");
    }
}

// Serves guns and skins alike; T only needs Name, Image, Price and Rarety members. Each item
// starts from T's own defaults, so just the name is compulsory. The order of the data is kept, and
// it matters, since the first gun and the first skin have a special role (see Check).
template <class T>
std::vector<T> ReadItems(const ConfigNode& i_Node) {
    std::vector<T> items;
    for (const ConfigNode& element : i_Node.AsArray()) {
        T item;
        element.ReadObject([&](ConfigNode& i_Object) {
            i_Object.Read("Name", item.Name);
            i_Object.Read("Image", item.Image);
            i_Object.ReadWith("Price", [&](const ConfigNode& i_Price) { item.Price = ReadMoney(i_Price, -k_MaxMoneyGroup); });
            i_Object.ReadWith("Rarety", [&](const ConfigNode& i_Rarety) { item.Rarety = ReadEnum<Rarety>(i_Rarety, k_RaretyNames); });
        });
        RequireName(element, item.Name, "Name");
        items.push_back(std::move(item));
    }
    return items;
}

StripeFlag ReadFlag(const ConfigNode& i_Node) {
    StripeFlag flag;
    i_Node.ReadObject([&](ConfigNode& i_Object) {
        i_Object.ReadWith("Orientation", [&](const ConfigNode& i_Orientation) {
            flag.Orientation = ReadEnum<eFlagOrientation>(i_Orientation, k_FlagOrientationNames);
        });
        i_Object.ReadWith("Stripes", [&](const ConfigNode& i_Stripes) {
            for (const ConfigNode& stripe : i_Stripes.AsArray()) {
                flag.Stripes.push_back(ReadColor(stripe));
            }
        });
    });
    // Tested after the object is read, so that an absent Stripes key and an empty list fail in the
    // same way. Orientation has no such test and keeps its default when absent.
    if (flag.Stripes.empty()) {
        throw ConfigError(i_Node.File(), i_Node.Path() + "/Stripes", "a flag needs at least one stripe colour");
    }
    return flag;
}

std::vector<Country> ReadCountries(const ConfigNode& i_Node) {
    std::vector<Country> countries;
    for (const ConfigNode& element : i_Node.AsArray()) {
        Country country;
        element.ReadObject([&](ConfigNode& i_Object) {
            i_Object.Read("Name", country.Name);
            i_Object.ReadWith("Flag", [&](const ConfigNode& i_Flag) { country.Flag = ReadFlag(i_Flag); });
            i_Object.Read("Continent", country.Continent);
        });
        // Both names must be tested before the move below, which leaves country without its
        // contents.
        RequireName(element, country.Name, "Name");
        RequireName(element, country.Continent, "Continent");
        countries.push_back(std::move(country));
    }
    return countries;
}

std::vector<ResolutionData> ReadResolutions(const ConfigNode& i_Node) {
    std::vector<ResolutionData> resolutions;
    for (const ConfigNode& element : i_Node.AsArray()) {
        ResolutionData data;
        element.ReadObject([&](ConfigNode& i_Object) {
            i_Object.Read("Name", data.Name);
            i_Object.Read("Width", data.Width);
            i_Object.Read("Height", data.Height);
            i_Object.Read("DPI", data.DPI);
        });
        // The negated comparison also turns away a NaN, for which every ordering test is false;
        // DPI <= 0 would let it through. These records are judged here, one by one, and not in the
        // later checks, so the error belongs to the element at fault.
        if (data.Width <= 0 || data.Height <= 0 || !(data.DPI > 0.0f)) {
            element.Fail("needs Width, Height and DPI above 0, found " + data.NameLabel());
        }
        resolutions.push_back(std::move(data));
    }
    return resolutions;
}

// ---- Groups ----

// Reads the object under i_Key, when present, with i_ReadMembers.
template <class F>
void ReadGroup(ConfigNode& i_Parent, std::string_view i_Key, F&& i_ReadMembers) {
    // With no such key the inner reader does not run, and the whole group keeps its defaults. A
    // group that is present may still leave out members, which keep theirs one by one.
    i_Parent.ReadWith(i_Key, [&](const ConfigNode& i_Group) { i_Group.ReadObject(i_ReadMembers); });
}

// Copies values without judging their ranges: a limit tested here would miss the defaults of
// absent keys. CheckInput does that later. The keys repeat the field names letter by letter, so a
// tidier spelling such as "BarrelNumSpins" in the data would be rejected as an unknown key.
void ReadInput(ConfigNode& i_Object, InputVariablesEditor& o_Input) {
    i_Object.Read("Sensitivity", o_Input.Sensitivity);
    i_Object.Read("SwipeThreshold", o_Input.SwipeThreshold);
    i_Object.Read("MinBarellSpinTime", o_Input.MinBarellSpinTime);
    i_Object.Read("MaxBarellSpinTime", o_Input.MaxBarellSpinTime);
    i_Object.Read("AiBarellSpinTime", o_Input.AiBarellSpinTime);
    i_Object.Read("PlayerBarellSpinTime", o_Input.PlayerBarellSpinTime);
    i_Object.ReadWith("BarellEaseType", [&](const ConfigNode& i_Node) { o_Input.BarellEaseType = ReadEase(i_Node); });
    i_Object.Read("BarellNumSpins", o_Input.BarellNumSpins);
    i_Object.Read("BarellNumSpinsMax", o_Input.BarellNumSpinsMax);
    i_Object.Read("IsDragAffectBarrel", o_Input.IsDragAffectBarrel);
    i_Object.Read("RefrenceSwipeSpeed", o_Input.RefrenceSwipeSpeed);
    i_Object.Read("HapticFeedback", o_Input.HapticFeedback);
    i_Object.Read("InitialPlayerChance", o_Input.InitialPlayerChance);
    i_Object.Read("MinPlayerChance", o_Input.MinPlayerChance);
    i_Object.Read("SwitchChanceDecreaseAtLevel", o_Input.SwitchChanceDecreaseAtLevel);
    i_Object.Read("ChanceDecreasePerLevelA", o_Input.ChanceDecreasePerLevelA);
    i_Object.Read("ChanceDecreasePerLevelB", o_Input.ChanceDecreasePerLevelB);
    i_Object.Read("InitialBotChance", o_Input.InitialBotChance);
    i_Object.Read("MaxBotChance", o_Input.MaxBotChance);
    i_Object.Read("ExtraluckPerBullett", o_Input.ExtraluckPerBullett);
    i_Object.ReadWith("MaxWinStreak", [&](const ConfigNode& i_Node) { o_Input.MaxWinStreak = ReadIntPair(i_Node); });
}

void ReadGamePlay(ConfigNode& i_Object, GamePlayVariablesEditor& o_GamePlay) {
    // Passes 0 as the lowest group value, so none of these amounts can be negative. Item prices go
    // through ReadMoney with -999 instead.
    const auto money = [&](std::string_view i_Key, MoneyConverter& o_Value) {
        i_Object.ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = ReadMoney(i_Node, 0); });
    };
    i_Object.Read("BloodFxEnable", o_GamePlay.BloodFxEnable);
    i_Object.Read("WaitForPlayerToShoot", o_GamePlay.WaitForPlayerToShoot);
    i_Object.ReadWith("InputMechanics", [&](const ConfigNode& i_Node) {
        o_GamePlay.InputMechanics = ReadEnum<eMechanics>(i_Node, k_MechanicsNames);
    });
    money("InitialMoney", o_GamePlay.InitialMoney);
    money("MinimumBetAmount", o_GamePlay.MinimumBetAmount);
    money("AddAmount", o_GamePlay.AddAmount);
    i_Object.Read("BarellSpinSpeed", o_GamePlay.BarellSpinSpeed);
    i_Object.Read("BarellSpinSpeedDecrement", o_GamePlay.BarellSpinSpeedDecrement);
    i_Object.Read("DuelTime", o_GamePlay.DuelTime);
    i_Object.Read("RollCylender", o_GamePlay.RollCylender);
    i_Object.Read("MinRVMoneyPurcentage", o_GamePlay.MinRVMoneyPurcentage);
    i_Object.Read("MaxRVMoneyPurcentage", o_GamePlay.MaxRVMoneyPurcentage);
    i_Object.Read("BulletTimeScale", o_GamePlay.BulletTimeScale);
    i_Object.Read("BulletTravelTime", o_GamePlay.BulletTravelTime);
    i_Object.ReadWith("HappyWheelRewards", [&](const ConfigNode& i_Node) {
        // Cleared so that the list in the data replaces what the field holds and does not add to
        // it. The order is kept, one entry per wheel segment.
        o_GamePlay.HappyWheelRewards.clear();
        for (const ConfigNode& reward : i_Node.AsArray()) {
            o_GamePlay.HappyWheelRewards.push_back(ReadIntBetween(reward, 0, k_MaxPercent));
        }
    });
    i_Object.Read("MaxHappyWheelSpinsStack", o_GamePlay.MaxHappyWheelSpinsStack);
    i_Object.Read("MaxChestStack", o_GamePlay.MaxChestStack);
    i_Object.Read("SecondsBeforeNewSpin", o_GamePlay.SecondsBeforeNewSpin);
    i_Object.Read("DailyChestTime", o_GamePlay.DailyChestTime);
    i_Object.Read("AdChestTime", o_GamePlay.AdChestTime);
    i_Object.Read("RequiredWatchedVids", o_GamePlay.RequiredWatchedVids);
    i_Object.Read("ShowCountDownTimer", o_GamePlay.ShowCountDownTimer);
    i_Object.Read("DoWalkAnimation", o_GamePlay.DoWalkAnimation);
    i_Object.Read("MaxWalkDistance", o_GamePlay.MaxWalkDistance);
    i_Object.Read("WalkTime", o_GamePlay.WalkTime);
    i_Object.Read("RotationTime", o_GamePlay.RotationTime);
}

// Fills the catalogues only. The items get their indexes later, from SetIndexes in Load, when
// every list has its final content.
void ReadLevels(ConfigNode& i_Object, LevelsVariablesEditor& o_Levels) {
    i_Object.ReadWith("Levels", [&](const ConfigNode& i_Node) { o_Levels.Levels = ReadNames(i_Node); });
    i_Object.ReadWith("Guns", [&](const ConfigNode& i_Node) { o_Levels.Guns = ReadItems<Gun>(i_Node); });
    i_Object.ReadWith("Skins", [&](const ConfigNode& i_Node) { o_Levels.Skins = ReadItems<Skin>(i_Node); });
    i_Object.ReadWith("SpecialGuns", [&](const ConfigNode& i_Node) { o_Levels.SpecialGuns = ReadItems<Gun>(i_Node); });
    i_Object.ReadWith("ChestRewardsAmount", [&](const ConfigNode& i_Node) {
        o_Levels.ChestRewardsAmount.clear();
        for (const ConfigNode& reward : i_Node.AsArray()) {
            o_Levels.ChestRewardsAmount.push_back(ReadMoney(reward, 0));
        }
    });
}

void ReadHUD(ConfigNode& i_Object, HUDVariablesEditor& o_HUD) {
    // Colours are optional: an absent key leaves the clear default in place, and no later check
    // asks for one.
    const auto colour = [&](std::string_view i_Key, engine::Color& o_Value) {
        i_Object.ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = ReadColor(i_Node); });
    };
    colour("ShopTabEnabledColor", o_HUD.ShopTabEnabledColor);
    colour("ShopTabDisabledColor", o_HUD.ShopTabDisabledColor);
    i_Object.Read("UiDefaultDelay", o_HUD.UiDefaultDelay);
    colour("RareColor", o_HUD.RareColor);
    colour("EpicColor", o_HUD.EpicColor);
    colour("LegendaryColor", o_HUD.LegendaryColor);
    i_Object.Read("GoldBarSprite", o_HUD.GoldBarSprite);
    i_Object.Read("ShowFlag", o_HUD.ShowFlag);
    i_Object.Read("ShowNameText", o_HUD.ShowNameText);
}

// The order of Countries is part of the saved data, because the stored PlayerCountry is a position
// in this list. Adding a country at the end keeps old positions valid; inserting one in the middle
// shifts those after it.
void ReadPlayer(ConfigNode& i_Object, PlayerVariablesEditor& o_Player) {
    i_Object.ReadWith("BotNickname", [&](const ConfigNode& i_Node) { o_Player.BotNickname = ReadNames(i_Node); });
    i_Object.ReadWith("Countries", [&](const ConfigNode& i_Node) { o_Player.Countries = ReadCountries(i_Node); });
}

void ReadCamera(ConfigNode& i_Object, CameraVariablesEditor& o_Camera) {
    i_Object.Read("MinSize", o_Camera.MinSize);
    i_Object.Read("MaxSize", o_Camera.MaxSize);
    i_Object.Read("ZoomSpeed", o_Camera.ZoomSpeed);
}

void ReadResolutionsData(ConfigNode& i_Object, ResolutionsData& o_Data) {
    // Kept in a local because reading the list assigns a whole new ResolutionsData, which would
    // lose the flag's earlier value.
    bool isDebugEnabled = o_Data.IsDebugEnabled;
    i_Object.ReadWith("m_ResolutionDatas", [&](const ConfigNode& i_Node) { o_Data = ResolutionsData(ReadResolutions(i_Node)); });
    i_Object.Read("IsDebugEnabled", isDebugEnabled);
    // Written back last, after the assignment above may have replaced the object. With a list but
    // no flag in the data, this restores the flag's default.
    o_Data.IsDebugEnabled = isDebugEnabled;
}

// ---- Checks of the loaded values ----

// Checks final values, defaults included, and names the field by its JSON pointer.
class Checks {
public:
    explicit Checks(const fs::path& i_File) : m_File(i_File) {}

    // Every check ends here, and the first one that fails throws, so one load reports one problem.
    // Callers build the message before the call even when the check passes; the view stays valid
    // because the temporary string lives until the call is over.
    void Require(bool i_Ok, std::string_view i_Path, std::string_view i_What) const {
        if (!i_Ok) {
            throw ConfigError(m_File, i_Path, i_What);
        }
    }

    // Value and limit share the type T, so a float field needs 0.0f and an int32_t field plain 0.
    // A NaN fails, since the comparison is false; the other comparisons in this class are phrased
    // the same way.
    template <class T>
    void AtLeast(std::string_view i_Path, T i_Value, T i_Min) const {
        Require(i_Value >= i_Min, i_Path, "must be at least " + Text(i_Min) + ", found " + Text(i_Value));
    }

    template <class T>
    void Above(std::string_view i_Path, T i_Value, T i_Min) const {
        Require(i_Value > i_Min, i_Path, "must be above " + Text(i_Min) + ", found " + Text(i_Value));
    }

    // A time in seconds: from 0 to i_Max, or above 0 when i_Positive.
    template <class T>
    void Seconds(std::string_view i_Path, T i_Value, T i_Max, bool i_Positive = false) const {
        // The flag moves only the lower end. A DuelTime of 0 passes, while a MaxBarellSpinTime of
        // 0 fails with "must be above 0 and at most 60 seconds, found 0".
        const bool inRange = (i_Positive ? i_Value > T{0} : i_Value >= T{0}) && i_Value <= i_Max;
        Require(inRange, i_Path,
                std::string("must be ") + (i_Positive ? "above 0" : "between 0") + (i_Positive ? " and at most " : " and ") +
                    Text(i_Max) + " seconds, found " + Text(i_Value));
    }

    // Both ends are allowed values. A limit may itself be a loaded field, which should then have
    // been checked earlier so that the message quotes a sensible range.
    template <class T>
    void Between(std::string_view i_Path, T i_Value, T i_Min, T i_Max) const {
        Require(i_Value >= i_Min && i_Value <= i_Max, i_Path,
                "must be between " + Text(i_Min) + " and " + Text(i_Max) + ", found " + Text(i_Value));
    }

    void MinItems(std::string_view i_Path, size_t i_Count, size_t i_Min) const {
        // A minimum of 1 gets the plainer wording; with 8 and a list of 6 the text is "needs at
        // least 8 entries, found 6".
        Require(i_Count >= i_Min, i_Path,
                i_Min == 1 ? std::string("must not be empty")
                           : "needs at least " + Text(i_Min) + " entries, found " + Text(i_Count));
    }

private:
    // A reference, so the path must outlive this object. Load meets that by building it as a
    // temporary around its own parameter.
    const fs::path& m_File;
};

void CheckInput(const Checks& i_Checks, const InputVariablesEditor& i_Input) {
    // The fill divides by MaxBarellSpinTime x Sensitivity.
    i_Checks.Above("/Input/Sensitivity", i_Input.Sensitivity, 0.0f);
    // The pair of calls gives a range that is open at the bottom: Between alone would accept 0,
    // which Above has just refused.
    i_Checks.Between("/Input/Sensitivity", i_Input.Sensitivity, 0.0f, k_MaxSensitivity);
    // The only time in this group that must be above 0, as it is part of the divisor named above;
    // a 0 in the other spin times is accepted.
    i_Checks.Seconds("/Input/MaxBarellSpinTime", i_Input.MaxBarellSpinTime, k_MaxDuelSeconds, true);
    i_Checks.Seconds("/Input/MinBarellSpinTime", i_Input.MinBarellSpinTime, k_MaxDuelSeconds);
    i_Checks.Seconds("/Input/AiBarellSpinTime", i_Input.AiBarellSpinTime, k_MaxDuelSeconds);
    i_Checks.Seconds("/Input/PlayerBarellSpinTime", i_Input.PlayerBarellSpinTime, k_MaxDuelSeconds);
    i_Checks.Between("/Input/RefrenceSwipeSpeed", i_Input.RefrenceSwipeSpeed, 0.0f, k_MaxSpeed);
    // The fill never exceeds 1, so a threshold of 1 or more (the construction default) accepts no hold.
    i_Checks.AtLeast("/Input/SwipeThreshold", i_Input.SwipeThreshold, 0.0f);
    i_Checks.Require(i_Input.SwipeThreshold < 1.0f, "/Input/SwipeThreshold",
                     "must be below 1, found " + Text(i_Input.SwipeThreshold) + ": the bar's fill never exceeds 1, so no hold would be accepted");
    i_Checks.Between("/Input/BarellNumSpins", i_Input.BarellNumSpins, 0, k_MaxBarrelTurns);
    i_Checks.Between("/Input/BarellNumSpinsMax", i_Input.BarellNumSpinsMax, 0, k_MaxBarrelTurns);
    i_Checks.Between("/Input/InitialPlayerChance", i_Input.InitialPlayerChance, 0.0f, 100.0f);
    // The upper limit is the value checked in the line above, so the order of the two counts. With
    // the default of 80, a minimum of 85 fails with "must be between 0 and 80, found 85".
    i_Checks.Between("/Input/MinPlayerChance", i_Input.MinPlayerChance, 0.0f, i_Input.InitialPlayerChance);
    i_Checks.Between("/Input/InitialBotChance", i_Input.InitialBotChance, 0.0f, 100.0f);
    // The mirror image of the player's rule: here the initial chance is the lower limit, so with
    // 30 the maximum may lie from 30 to 100.
    i_Checks.Between("/Input/MaxBotChance", i_Input.MaxBotChance, i_Input.InitialBotChance, 100.0f);
    // A draw of 0 takes the luck at a streak of 0, that is in every match; (0, 0) is the default.
    const IntPair streak = i_Input.MaxWinStreak;
    // [3, 5] and [4, 4] pass; [0, 4] fails on the lower limit and [5, 3] on the order.
    i_Checks.Require(streak.X >= 1 && streak.X <= streak.Y, "/Input/MaxWinStreak",
                     "must be [x, y] with 1 <= x <= y, found [" + Text(streak.X) + ", " + Text(streak.Y) +
                         "]: the human's luck drops to 0 once the win streak reaches a number drawn from x to y");
}

void CheckGamePlay(const Checks& i_Checks, const GamePlayVariablesEditor& i_GamePlay) {
    i_Checks.Between("/GamePlay/BarellSpinSpeed", i_GamePlay.BarellSpinSpeed, 0.0f, k_MaxSpeed);
    // The 3D cylinder slows by this much per second; at 0 or less it never stops.
    i_Checks.Above("/GamePlay/BarellSpinSpeedDecrement", i_GamePlay.BarellSpinSpeedDecrement, 0.0f);
    i_Checks.Between("/GamePlay/BarellSpinSpeedDecrement", i_GamePlay.BarellSpinSpeedDecrement, 0.0f, k_MaxSpeed);
    i_Checks.Seconds("/GamePlay/DuelTime", i_GamePlay.DuelTime, k_MaxDuelSeconds);
    i_Checks.Between("/GamePlay/BulletTimeScale", i_GamePlay.BulletTimeScale, 0.0f, k_MaxTimeScale);
    i_Checks.Seconds("/GamePlay/BulletTravelTime", i_GamePlay.BulletTravelTime, k_MaxDuelSeconds);
    i_Checks.Between("/GamePlay/MinRVMoneyPurcentage", i_GamePlay.MinRVMoneyPurcentage, 0, k_MaxPercent);
    // Uses the minimum checked just before as its lower limit, so the two always form a valid
    // range, possibly of a single value.
    i_Checks.Between("/GamePlay/MaxRVMoneyPurcentage", i_GamePlay.MaxRVMoneyPurcentage, i_GamePlay.MinRVMoneyPurcentage, k_MaxPercent);
    // Only the count is left to test, since each entry was held to 0..100 while reading. The field
    // starts empty, so the data must supply this list.
    i_Checks.MinItems("/GamePlay/HappyWheelRewards", i_GamePlay.HappyWheelRewards.size(), k_WheelSegments);
    i_Checks.AtLeast("/GamePlay/MaxHappyWheelSpinsStack", i_GamePlay.MaxHappyWheelSpinsStack, 0);
    i_Checks.Seconds("/GamePlay/SecondsBeforeNewSpin", i_GamePlay.SecondsBeforeNewSpin, k_MaxTimerSeconds);
    i_Checks.Seconds("/GamePlay/DailyChestTime", i_GamePlay.DailyChestTime, k_MaxTimerSeconds);
    i_Checks.Seconds("/GamePlay/AdChestTime", i_GamePlay.AdChestTime, k_MaxTimerSeconds);
    // The ad-chest progress bar divides by it.
    i_Checks.AtLeast("/GamePlay/RequiredWatchedVids", i_GamePlay.RequiredWatchedVids, 1);
    // The camera zoom divides by it.
    i_Checks.Above("/GamePlay/MaxWalkDistance", i_GamePlay.MaxWalkDistance, 0.0f);
    i_Checks.Seconds("/GamePlay/WalkTime", i_GamePlay.WalkTime, k_MaxDuelSeconds);
    i_Checks.Seconds("/GamePlay/RotationTime", i_GamePlay.RotationTime, k_MaxDuelSeconds);
}

// A won tournament is stored under the country's name, so a name must be its own key: one that
// another country shares, or that the game keeps another value under (a money group, a counter),
// would overwrite that value when the country is won.
void CheckCountryNames(const Checks& i_Checks, const std::vector<Country>& i_Countries) {
    for (size_t i = 0; i < i_Countries.size(); ++i) {
        const std::string path = "/Player/Countries/" + Text(i) + "/Name";
        const std::string& name = i_Countries[i].Name;
        // Stricter than the test made while reading, which refuses only an empty name: a name of
        // nothing but spaces and tabs fails here as well.
        i_Checks.Require(name.find_first_not_of(" \t") != std::string::npos, path, "a non-empty name is required");
        // Looking only at earlier entries tests each pair once and blames the later one. For the
        // names A, B, A the path is /Player/Countries/2/Name and the message points to country 0.
        for (size_t earlier = 0; earlier < i; ++earlier) {
            i_Checks.Require(i_Countries[earlier].Name != name, path,
                             engine::Utf8Text::Quote(name) + " is already the name of country " + Text(earlier) +
                                 "; a country's win is stored under its name, so names must differ");
        }
        i_Checks.Require(!ZorvikSDKSlim::StoredKeys::IsStoredKey(name), path,
                         engine::Utf8Text::Quote(name) + " is a key the game stores another value under; a country's win is stored under its name");
    }
}

// Works on the finished config, so a default must obey the same rules as a loaded value. A new
// field with a limit needs its check here or in one of the two functions called first.
void Check(const Checks& i_Checks, const GameConfig& i_Config) {
    CheckInput(i_Checks, i_Config.Input);
    CheckGamePlay(i_Checks, i_Config.GamePlay);
    i_Checks.MinItems("/Levels/Levels", i_Config.Levels.Levels.size(), k_MinArenas);
    // Position 0 of each catalogue is the item every player owns and falls back to.
    i_Checks.MinItems("/Levels/Guns", i_Config.Levels.Guns.size(), 1);
    i_Checks.MinItems("/Levels/Skins", i_Config.Levels.Skins.size(), 1);
    i_Checks.MinItems("/Levels/ChestRewardsAmount", i_Config.Levels.ChestRewardsAmount.size(), 1);
    i_Checks.Seconds("/HUD/UiDefaultDelay", i_Config.HUD.UiDefaultDelay, k_MaxDuelSeconds);
    i_Checks.MinItems("/Player/BotNickname", i_Config.Player.BotNickname.size(), 1);
    i_Checks.MinItems("/Player/Countries", i_Config.Player.Countries.size(), 1);
    CheckCountryNames(i_Checks, i_Config.Player.Countries);
    i_Checks.Above("/Camera/MinSize", i_Config.Camera.MinSize, 0.0f);
    i_Checks.Above("/Camera/MaxSize", i_Config.Camera.MaxSize, 0.0f);
    i_Checks.Between("/Camera/ZoomSpeed", i_Config.Camera.ZoomSpeed, 0.0f, k_MaxSpeed);
}

} // namespace

namespace {

GameConfig Load(const nlohmann::json& i_Json, const fs::path& i_File) {
    // Filled as a local, so an exception halfway leaves no partly loaded config behind.
    GameConfig config;
    // These are all the top-level keys there are; a new group needs its line here, or its key
    // counts as unknown.
    ConfigNode(i_File, i_Json).ReadObject([&](ConfigNode& i_Root) {
        ReadGroup(i_Root, "Debug", [&](ConfigNode& i_Object) { i_Object.Read("GodMode", config.Debug.GodMode); });
        ReadGroup(i_Root, "Input", [&](ConfigNode& i_Object) { ReadInput(i_Object, config.Input); });
        ReadGroup(i_Root, "GamePlay", [&](ConfigNode& i_Object) { ReadGamePlay(i_Object, config.GamePlay); });
        ReadGroup(i_Root, "Levels", [&](ConfigNode& i_Object) { ReadLevels(i_Object, config.Levels); });
        ReadGroup(i_Root, "HUD", [&](ConfigNode& i_Object) { ReadHUD(i_Object, config.HUD); });
        ReadGroup(i_Root, "Player", [&](ConfigNode& i_Object) { ReadPlayer(i_Object, config.Player); });
        ReadGroup(i_Root, "Camera", [&](ConfigNode& i_Object) { ReadCamera(i_Object, config.Camera); });
        ReadGroup(i_Root, "Ads", [&](ConfigNode& i_Object) { i_Object.Read("IsAdsAggressive", config.Ads.IsAdsAggressive); });
        ReadGroup(i_Root, "ResolutionsData", [&](ConfigNode& i_Object) { ReadResolutionsData(i_Object, config.ResolutionsData); });
    });
    // An empty JSON object does not get past this point: SwipeThreshold keeps its default of 1,
    // which is the first rule to break.
    Check(Checks(i_File), config);
    // Has to follow the reading, because the list readers replace the item lists and any numbers
    // given before would go with the old items.
    config.Levels.SetIndexes();
    return config;
}

} // namespace

// Differs from LoadFromText only in where the JSON comes from; defaults, checks and numbering are
// shared through Load.
GameConfig GameConfig::LoadFromFile(const std::filesystem::path& i_File) {
    return Load(ConfigNode::ParseFile(i_File), i_File);
}

GameConfig GameConfig::LoadFromText(std::string_view i_Text, const std::filesystem::path& i_File) {
    return Load(ConfigNode::ParseText(i_Text, i_File), i_File);
}
