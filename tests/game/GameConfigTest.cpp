/*
 * Checks how the game configuration and the settings are read from JSON and refused when they are
 * wrong. Most file tests follow one path: take a small valid document or the shipped text, change
 * one thing, write it to a directory of the test's own, load it, and compare the loaded values or
 * the ConfigError message. Messages are expected to begin with the file and to name the place and
 * the fault, yet to stay short and keep SDK keys out. Other tests cover construction defaults, the
 * shipped files, item numbering and the resolution lookup.
 */
#include "game/GameConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ConfigError.h"
#include "game/GameSettings.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The build has to define this macro as a string; the tests then read the assets from that
// directory whatever the working directory is.
const fs::path k_AssetsDir = RD_SOURCE_ASSETS_DIR;

// Lists the groups from largest to smallest, in the order of the constructor, so that a comparison
// is exact for each group and a failure prints all eight.
std::array<int32_t, 8> Groups(const MoneyConverter& i_Money) {
    return {i_Money.Sextillion, i_Money.Quintillion, i_Money.Quadrillion, i_Money.Trillion,
            i_Money.Billion,    i_Money.Million,     i_Money.Kilos,       i_Money.Coins};
}

// The smallest file that loads: the lists the game needs and the two playable values.
json MinimalConfig() {
    // The two Input values are here because their construction defaults do not load: a
    // SwipeThreshold of 1 is not below 1, and a MaxWinStreak of 0, 0 breaks 1 <= x. The lists are
    // here because an empty one is refused. Four countries give the rejection rows indexes 0 to 3
    // to edit. Each call parses anew, so an edit in one row never reaches another.
    return json::parse(R"({
        "Input": {"SwipeThreshold": 0.1, "MaxWinStreak": [3, 6]},
        "GamePlay": {"HappyWheelRewards": [5, 10, 15, 20, 25, 30, 40, 50]},
        "Levels": {
            "Levels": ["Start", "Duel2", "Duel3", "Duel4"],
            "Guns": [{"Name": "G0"}],
            "Skins": [{"Name": "S0"}],
            "ChestRewardsAmount": [{"Kilos": 5}]
        },
        "Player": {
            "BotNickname": ["Bot"],
            "Countries": [
                {"Name": "C0", "Continent": "K0"}, {"Name": "C1", "Continent": "K0"},
                {"Name": "C2", "Continent": "K1"}, {"Name": "C3", "Continent": "K1"}
            ]
        }
    })");
}

// Each test writes its files into a directory of its own, removed afterwards.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time in
        // separate processes out of each other's files.
        m_Dir = fs::temp_directory_path() /
                ("rd_config_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    fs::path Write(const std::string& i_Text) const {
        const fs::path file = m_Dir / "config.json";
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before the caller loads the file. Each call replaces the same config.json, so
        // a text has to be loaded before the next one is written.
        std::ofstream(file) << i_Text;
        return file;
    }

    // The ConfigError message of loading i_File, or "" when it loads.
    static std::string LoadError(const fs::path& i_File) {
        // Only ConfigError is caught. Any other exception, such as one of the JSON library's own,
        // passes through and fails the test, which holds loading to a single error type.
        try {
            GameConfig::LoadFromFile(i_File);
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "";
    }

    fs::path m_Dir;
};

TEST(GameConfigDefaultsTest, ConstructionDefaults) {
    // A constructed config need not be one that loading would accept: the threshold of 1, the win
    // streak of 0, 0 and the empty lists below are all refused when they come from a file.
    const GameConfig config;
    const struct {
        const char* Field;
        double Actual;
        double Expected;
    } cases[] = {
        {"Input.Sensitivity", config.Input.Sensitivity, 0.5},
        {"Input.SwipeThreshold", config.Input.SwipeThreshold, 1.0},
        {"Input.MaxBarellSpinTime", config.Input.MaxBarellSpinTime, 4.0},
        {"Input.BarellNumSpinsMax", static_cast<double>(config.Input.BarellNumSpinsMax), 10.0},
        {"Input.InitialPlayerChance", config.Input.InitialPlayerChance, 80.0},
        {"Input.MaxWinStreak.X", static_cast<double>(config.Input.MaxWinStreak.X), 0.0},
        {"Input.MaxWinStreak.Y", static_cast<double>(config.Input.MaxWinStreak.Y), 0.0},
        {"GamePlay.MaxRVMoneyPurcentage", static_cast<double>(config.GamePlay.MaxRVMoneyPurcentage), 40.0},
        {"GamePlay.MaxHappyWheelSpinsStack", static_cast<double>(config.GamePlay.MaxHappyWheelSpinsStack), 6.0},
        {"GamePlay.SecondsBeforeNewSpin", config.GamePlay.SecondsBeforeNewSpin, 360.0},
        {"GamePlay.DailyChestTime", config.GamePlay.DailyChestTime, 86400.0},
        {"GamePlay.AdChestTime", config.GamePlay.AdChestTime, 7200.0},
        {"GamePlay.MaxWalkDistance", config.GamePlay.MaxWalkDistance, 10.0},
        {"HUD.UiDefaultDelay", config.HUD.UiDefaultDelay, 1.0},
        {"Camera.MinSize", config.Camera.MinSize, 2.75},
        {"Camera.MaxSize", config.Camera.MaxSize, 5.0},
    };
    for (const auto& c : cases) {
        // Both sides are compared as floats, with a tolerance of a few units in the last place,
        // because several of the fields are floats widened to double in the table.
        EXPECT_FLOAT_EQ(c.Actual, c.Expected) << c.Field;
    }
    EXPECT_EQ(Groups(config.GamePlay.InitialMoney), (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Groups(config.GamePlay.MinimumBetAmount), (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 0, 100}));
    EXPECT_EQ(Groups(config.GamePlay.AddAmount), (std::array<int32_t, 8>{0, 0, 0, 0, 0, 0, 0, 10}));
    EXPECT_EQ(config.Input.BarellEaseType, engine::Ease::Unset);
    EXPECT_EQ(config.GamePlay.InputMechanics, eMechanics::Random);
    EXPECT_TRUE(config.GamePlay.WaitForPlayerToShoot);
    EXPECT_TRUE(config.HUD.ShowNameText);
    EXPECT_TRUE(config.ResolutionsData.IsDebugEnabled);
    EXPECT_FALSE(config.Ads.IsAdsAggressive);
    EXPECT_TRUE(config.Levels.Levels.empty());
    EXPECT_TRUE(config.Player.Countries.empty());
    EXPECT_TRUE(config.GamePlay.HappyWheelRewards.empty());
}

TEST(GameConfigAssetTest, ShippedConfigLoadsWithTheContentTheGameNeeds) {
    // Loading already applies the general rules; the checks after it ask more of the shipped
    // content, such as 20 countries where the loader is content with a list that is not empty.
    const GameConfig config = GameConfig::LoadFromFile(k_AssetsDir / "game_config.json");

    EXPECT_LT(config.Input.SwipeThreshold, 1.0f);
    EXPECT_GE(config.Input.MaxWinStreak.X, 1);
    EXPECT_LE(config.Input.MaxWinStreak.X, config.Input.MaxWinStreak.Y);
    EXPECT_EQ(config.GamePlay.HappyWheelRewards.size(), 8u);
    EXPECT_FALSE(config.Levels.ChestRewardsAmount.empty());

    const std::vector<std::string> arenas = {"ArenaStart", "Arena1v1", "Arena1v2", "Arena1v3"};
    EXPECT_EQ(config.Levels.Levels, arenas);

    // Countries: at least 20 in at least 5 continents, each with a 2 to 4 stripe flag.
    std::set<std::string> continents;
    // A set drops repeats, so its size equals the length of the list only when each name occurs
    // once. The nicknames below are checked in the same way.
    std::set<std::string> countryNames;
    for (const Country& country : config.Player.Countries) {
        continents.insert(country.Continent);
        countryNames.insert(country.Name);
        EXPECT_GE(country.Flag.Stripes.size(), 2u) << country.Name;
        EXPECT_LE(country.Flag.Stripes.size(), 4u) << country.Name;
    }
    EXPECT_GE(config.Player.Countries.size(), 20u);
    EXPECT_EQ(countryNames.size(), config.Player.Countries.size()) << "country names repeat";
    EXPECT_GE(continents.size(), 5u);

    const std::set<std::string> nicknames(config.Player.BotNickname.begin(), config.Player.BotNickname.end());
    EXPECT_GE(config.Player.BotNickname.size(), 40u);
    EXPECT_EQ(nicknames.size(), config.Player.BotNickname.size()) << "nicknames repeat";

    // Catalogues: 8+ weapons and outfits in all three rarities, priced from 1K into the trillions.
    const MoneyConverter oneK(0, 0, 0, 0, 0, 0, 1, 0);
    // A generic lambda, so that the gun and skin lists can both be passed whatever their element
    // types are, as long as each element can be read as an Item.
    const auto checkCatalogue = [&](const auto& i_Items, const char* i_Name) {
        std::set<Rarety> rarities;
        bool reachesTrillions = false;
        for (const Item& item : i_Items) {
            rarities.insert(item.Rarety);
            EXPECT_TRUE(MoneyConverter::Compare(item.Price, oneK)) << i_Name << " " << item.Name;
            // This looks at the Trillion group alone: a price of exactly one Quadrillion has 0
            // there and would not count. One matching item is enough for the whole list.
            reachesTrillions = reachesTrillions || item.Price.Trillion > 0;
        }
        EXPECT_GE(i_Items.size(), 8u) << i_Name;
        EXPECT_EQ(rarities.size(), 3u) << i_Name;
        EXPECT_TRUE(reachesTrillions) << i_Name;
    };
    checkCatalogue(config.Levels.Guns, "Guns");
    checkCatalogue(config.Levels.Skins, "Skins");
    EXPECT_GE(config.Levels.SpecialGuns.size(), 3u);

    // Loading numbered the catalogues, special guns after the regular ones.
    EXPECT_EQ(config.Levels.Guns.back().Index, static_cast<int32_t>(config.Levels.Guns.size()) - 1);
    // Special guns continue the numbering of the regular ones, so with 8 guns the last has index 7
    // and the first special gun index 8.
    EXPECT_EQ(config.Levels.SpecialGuns.front().Index, static_cast<int32_t>(config.Levels.Guns.size()));

    // The size is asked for in landscape and the entry found is 1080 wide, so the lookup also
    // matches with the sides swapped.
    const std::optional<ResolutionData> fullHd = config.ResolutionsData.GetResolutionData(1920, 1080);
    ASSERT_TRUE(fullHd.has_value());
    EXPECT_EQ(fullHd->Width, 1080);
}

TEST(GameSettingsTest, ShippedSettingsLoad) {
    EXPECT_TRUE(GameSettings::LoadFromFile(k_AssetsDir / "game_settings.json").General.IsDebugEnabled);
}

TEST(GameConfigAssetTest, InstancesFindTheShippedFiles) {
    // No path is passed here, so the instances have to find their files themselves. The pointers
    // are asserted because the next lines go through them.
    ASSERT_NE(GameConfig::Instance(), nullptr);
    EXPECT_EQ(GameConfig::Instance()->Levels.Levels.size(), 4u);
    ASSERT_NE(GameSettings::Instance(), nullptr);
    EXPECT_TRUE(GameSettings::Instance()->General.IsDebugEnabled);
}

TEST(LevelsVariablesEditorTest, SetIndexesNumbersByPositionWithSpecialGunsAfterGuns) {
    const struct {
        size_t Guns;
        size_t Skins;
        size_t SpecialGuns;
    } cases[] = {{3, 2, 2}, {0, 1, 3}, {2, 0, 0}};
    for (const auto& c : cases) {
        LevelsVariablesEditor levels;
        levels.Guns.resize(c.Guns);
        levels.Skins.resize(c.Skins);
        levels.SpecialGuns.resize(c.SpecialGuns);
        for (Item& item : levels.SpecialGuns) {
            item.Index = 99; // stale numbers are replaced
        }
        levels.SetIndexes();
        const std::string label = std::to_string(c.Guns) + "/" + std::to_string(c.Skins) + "/" + std::to_string(c.SpecialGuns);
        for (size_t i = 0; i < c.Guns; ++i) {
            EXPECT_EQ(levels.Guns[i].Index, static_cast<int32_t>(i)) << label;
        }
        for (size_t i = 0; i < c.Skins; ++i) {
            EXPECT_EQ(levels.Skins[i].Index, static_cast<int32_t>(i)) << label;
        }
        for (size_t i = 0; i < c.SpecialGuns; ++i) {
            EXPECT_EQ(levels.SpecialGuns[i].Index, static_cast<int32_t>(c.Guns + i)) << label;
        }
    }
}

TEST(ResolutionsDataTest, GetResolutionDataMatchesEitherOrientationFirstEntryWins) {
    // The first two entries are the same size turned round, so a query for 1080 by 1920 fits both.
    // Landscape has to win because it stands first, even though Portrait matches without swapping.
    const ResolutionsData data({{"Landscape", 1920, 1080, 401.5f}, {"Portrait", 1080, 1920, 300.0f}, {"HD", 720, 1280, 320.0f}});
    const struct {
        int32_t Width;
        int32_t Height;
        const char* Expected; // nullptr: no entry
    } cases[] = {
        {1080, 1920, "Landscape"}, {1920, 1080, "Landscape"}, {720, 1280, "HD"},
        {1280, 720, "HD"},         {1080, 1080, nullptr},      {100, 200, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<ResolutionData> found = data.GetResolutionData(c.Width, c.Height);
        if (c.Expected == nullptr) {
            EXPECT_FALSE(found.has_value()) << c.Width << "x" << c.Height;
        } else {
            ASSERT_TRUE(found.has_value()) << c.Width << "x" << c.Height;
            EXPECT_EQ(found->Name, c.Expected) << c.Width << "x" << c.Height;
        }
    }
    // With no entries at all the lookup gives an empty result rather than some default size.
    EXPECT_FALSE(ResolutionsData().GetResolutionData(1080, 1920).has_value());
}

TEST(ResolutionDataTest, LabelsJoinSizeAndDensity) {
    const ResolutionData fractional{"Phone", 1080, 1920, 401.5f};
    // A whole density is written without decimals, 264 and not 264.0, while 401.5 keeps its
    // fraction.
    const ResolutionData whole{"Tablet", 1536, 2048, 264.0f};
    EXPECT_EQ(fractional.NameLabel(), "1080, 1920, 401.5");
    EXPECT_EQ(fractional.ToString(), "Phone 1080, 1920, 401.5");
    EXPECT_EQ(whole.NameLabel(), "1536, 2048, 264");
}

TEST_F(ConfigFileTest, ValuesAreReadAndAbsentKeysKeepTheirDefaults) {
    json file = MinimalConfig();
    file["Input"]["BarellEaseType"] = "OutCubic";
    file["GamePlay"]["InputMechanics"] = "SkillShot";
    // The JSON library turns a braced list of pairs that each start with a string into an object,
    // so this writes Million and Kilos as keys. Coins is left out on purpose.
    file["GamePlay"]["MinimumBetAmount"] = {{"Million", 2}, {"Kilos", 500}};
    // Eight digits carry the opacity last: hex 80 is 128, so alpha is 128 / 255. Six digits, as in
    // the next line, mean fully opaque, and letters may be in either case.
    file["HUD"]["RareColor"] = "#FF000080";
    file["HUD"]["EpicColor"] = "#00ff00";
    // This replaces the list of the minimal file as a whole. An item price may hold -1 in Coins,
    // although a chest reward below 0 is refused.
    file["Levels"]["Guns"] = json::parse(R"([
        {"Name": "Free", "Image": "Gun_Free", "Price": {"Coins": -1}, "Rarety": "Rare"},
        {"Name": "Gold", "Price": {"Trillion": 3}, "Rarety": "Legendary"}])");
    file["Player"]["Countries"][0]["Flag"] = json::parse(R"({"Orientation": "vertical", "Stripes": ["#000000", "#FFFFFF"]})");
    file["ResolutionsData"] = json::parse(R"({"m_ResolutionDatas": [{"Name": "R", "Width": 1080, "Height": 1920, "DPI": 400}], "IsDebugEnabled": false})");

    const GameConfig config = GameConfig::LoadFromFile(Write(file.dump()));

    EXPECT_FLOAT_EQ(config.Input.SwipeThreshold, 0.1f);
    EXPECT_EQ(config.Input.MaxWinStreak.X, 3);
    EXPECT_EQ(config.Input.MaxWinStreak.Y, 6);
    EXPECT_EQ(config.Input.BarellEaseType, engine::Ease::OutCubic);
    EXPECT_EQ(config.GamePlay.InputMechanics, eMechanics::SkillShot);
    // Coins reads as 0 here, not as the 100 of the default minimum bet: once a file gives an
    // amount, the groups it leaves out are empty and are not filled from the default.
    EXPECT_EQ(Groups(config.GamePlay.MinimumBetAmount), (std::array<int32_t, 8>{0, 0, 0, 0, 0, 2, 500, 0}));
    EXPECT_EQ(config.HUD.RareColor, engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(config.HUD.EpicColor, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(config.Levels.Guns.size(), 2u);
    EXPECT_EQ(config.Levels.Guns[0].Price.Coins, -1);
    EXPECT_EQ(config.Levels.Guns[1].Rarety, Rarety::Legendary);
    // The file gives no index, and would be refused if it did; the number comes from the position
    // in the list.
    EXPECT_EQ(config.Levels.Guns[1].Index, 1);
    EXPECT_EQ(config.Player.Countries[0].Flag.Orientation, eFlagOrientation::Vertical);
    EXPECT_EQ(config.Player.Countries[0].Flag.Stripes.size(), 2u);
    EXPECT_TRUE(config.Player.Countries[1].Flag.Stripes.empty()); // a country may come without a flag
    EXPECT_TRUE(config.ResolutionsData.GetResolutionData(1920, 1080).has_value());
    EXPECT_FALSE(config.ResolutionsData.IsDebugEnabled);

    // Absent from the file: construction defaults.
    const GameConfig defaults;
    EXPECT_FLOAT_EQ(config.Input.Sensitivity, defaults.Input.Sensitivity);
    EXPECT_DOUBLE_EQ(config.GamePlay.DailyChestTime, defaults.GamePlay.DailyChestTime);
    EXPECT_EQ(Groups(config.GamePlay.AddAmount), Groups(defaults.GamePlay.AddAmount));
    EXPECT_FLOAT_EQ(config.Camera.MinSize, defaults.Camera.MinSize);
}

TEST_F(ConfigFileTest, MinimalConfigLoads) {
    // Guards the fixture the rejection table builds on: every rejection below is its own fault.
    EXPECT_EQ(LoadError(Write(MinimalConfig().dump())), "");
}

TEST_F(ConfigFileTest, RejectedFilesNameTheFileThePathAndTheFault) {
    // Each row makes one change to a file that loads, so the message can have only that cause.
    // Some faults come from leaving a key out: without MaxWinStreak the default of 0, 0 stays and
    // breaks the rule, and without BotNickname the list stays empty. Limits may also come from
    // another field: a MinPlayerChance of 90 is held against the starting chance of 80.
    const struct {
        const char* Case;
        // The edit gets the whole document by reference, so a row can even replace the root. Edits
        // that index a list or erase an element depend on the sizes in the minimal file, such as
        // wheel segment 7 and country 3.
        std::function<void(json&)> Edit;
        // The path walks from the root by key and list position. Where two fields disagree, it
        // names the one whose range is checked: raising the smaller cash percentage to 50 is
        // reported at the larger one, whose default of 40 is then outside 50 to 100.
        const char* Path; // as it appears in the message, "<file>: <path>: "
        // Part of the message is enough. For number ranges the rows quote the limits themselves,
        // so changing a limit in the loader means changing it here too.
        const char* Fault;
    } cases[] = {
        {"root is not an object", [](json& j) { j = json::array(); }, "/", "expected an object, found an array"},
        {"wrong type: text for a float", [](json& j) { j["Input"]["SwipeThreshold"] = "low"; }, "/Input/SwipeThreshold", "expected a number"},
        {"wrong type: fraction for an int", [](json& j) { j["GamePlay"]["RequiredWatchedVids"] = 2.5; }, "/GamePlay/RequiredWatchedVids", "expected an integer"},
        {"wrong type: number for a bool", [](json& j) { j["HUD"]["ShowFlag"] = 1; }, "/HUD/ShowFlag", "expected true or false"},
        {"wrong type: group is not an object", [](json& j) { j["Camera"] = 3; }, "/Camera", "expected an object"},
        {"int beyond 32 bits", [](json& j) { j["Input"]["BarellNumSpins"] = 3000000000LL; }, "/Input/BarellNumSpins", "32-bit"},
        {"unknown key in a group", [](json& j) { j["Input"]["Sensitivty"] = 0.5; }, "/Input/Sensitivty", "unknown key"},
        {"unknown group", [](json& j) { j["Inputs"] = json::object(); }, "/Inputs", "unknown key"},
        {"index is not an item key", [](json& j) { j["Levels"]["Guns"][0]["Index"] = 4; }, "/Levels/Guns/0/Index", "unknown key"},
        {"unknown money group", [](json& j) { j["GamePlay"]["AddAmount"] = {{"Thousand", 1}}; }, "/GamePlay/AddAmount/Thousand", "unknown key"},
        {"money group above 999", [](json& j) { j["GamePlay"]["AddAmount"] = {{"Coins", 1000}}; }, "/GamePlay/AddAmount/Coins", "between 0 and 999"},
        {"negative chest reward", [](json& j) { j["Levels"]["ChestRewardsAmount"][0] = {{"Kilos", -5}}; }, "/Levels/ChestRewardsAmount/0/Kilos", "between 0 and 999"},
        {"empty countries", [](json& j) { j["Player"]["Countries"] = json::array(); }, "/Player/Countries", "must not be empty"},
        {"empty nicknames", [](json& j) { j["Player"].erase("BotNickname"); }, "/Player/BotNickname", "must not be empty"},
        {"empty guns", [](json& j) { j["Levels"]["Guns"] = json::array(); }, "/Levels/Guns", "must not be empty"},
        {"three arenas", [](json& j) { j["Levels"]["Levels"].erase(3); }, "/Levels/Levels", "at least 4"},
        {"seven wheel segments", [](json& j) { j["GamePlay"]["HappyWheelRewards"].erase(7); }, "/GamePlay/HappyWheelRewards", "at least 8"},
        {"wheel percentage above 100", [](json& j) { j["GamePlay"]["HappyWheelRewards"][2] = 150; }, "/GamePlay/HappyWheelRewards/2", "between 0 and 100"},
        {"country without a name", [](json& j) { j["Player"]["Countries"][3].erase("Name"); }, "/Player/Countries/3/Name", "name is required"},
        {"empty nickname", [](json& j) { j["Player"]["BotNickname"][0] = ""; }, "/Player/BotNickname/0", "must not be empty"},
        {"flag without stripes", [](json& j) { j["Player"]["Countries"][1]["Flag"] = {{"Orientation", "vertical"}}; }, "/Player/Countries/1/Flag/Stripes", "at least one stripe"},
        {"bad colour", [](json& j) { j["HUD"]["RareColor"] = "blue"; }, "/HUD/RareColor", "#RRGGBB"},
        {"unknown rarity", [](json& j) { j["Levels"]["Skins"][0]["Rarety"] = "Mythic"; }, "/Levels/Skins/0/Rarety", "\"Mythic\" is not one of"},
        {"unknown ease", [](json& j) { j["Input"]["BarellEaseType"] = "Wobbly"; }, "/Input/BarellEaseType", "not an ease name"},
        {"threshold the fill never passes", [](json& j) { j["Input"]["SwipeThreshold"] = 1; }, "/Input/SwipeThreshold", "must be below 1"},
        {"win streak left at its default", [](json& j) { j["Input"].erase("MaxWinStreak"); }, "/Input/MaxWinStreak", "1 <= x <= y"},
        {"win streak reversed", [](json& j) { j["Input"]["MaxWinStreak"] = {6, 3}; }, "/Input/MaxWinStreak", "1 <= x <= y"},
        {"win streak not a pair", [](json& j) { j["Input"]["MaxWinStreak"] = json::array({3}); }, "/Input/MaxWinStreak", "expected a pair"},
        {"sensitivity zero", [](json& j) { j["Input"]["Sensitivity"] = 0; }, "/Input/Sensitivity", "must be above 0"},
        {"player floor above its start", [](json& j) { j["Input"]["MinPlayerChance"] = 90; }, "/Input/MinPlayerChance", "between 0 and 80"},
        {"extra-cash range reversed", [](json& j) { j["GamePlay"]["MinRVMoneyPurcentage"] = 50; }, "/GamePlay/MaxRVMoneyPurcentage", "between 50 and 100"},
        {"no videos required", [](json& j) { j["GamePlay"]["RequiredWatchedVids"] = 0; }, "/GamePlay/RequiredWatchedVids", "at least 1"},
        {"resolution without size", [](json& j) { j["ResolutionsData"]["m_ResolutionDatas"] = json::array({json{{"Name", "R"}, {"DPI", 400}}}); }, "/ResolutionsData/m_ResolutionDatas/0", "above 0"},
        // Times, rates and turn counts that would hold play up or overflow what uses them.
        {"negative spin time", [](json& j) { j["Input"]["MaxBarellSpinTime"] = -1; }, "/Input/MaxBarellSpinTime", "above 0 and at most 60 seconds"},
        {"spin of an hour", [](json& j) { j["Input"]["PlayerBarellSpinTime"] = 3600; }, "/Input/PlayerBarellSpinTime", "between 0 and 60 seconds, found 3600"},
        {"absurd sensitivity", [](json& j) { j["Input"]["Sensitivity"] = 1e6; }, "/Input/Sensitivity", "between 0 and 10"},
        {"absurd turns", [](json& j) { j["Input"]["BarellNumSpinsMax"] = 2000000000; }, "/Input/BarellNumSpinsMax", "between 0 and 100"},
        {"negative result delay", [](json& j) { j["HUD"]["UiDefaultDelay"] = -0.5; }, "/HUD/UiDefaultDelay", "between 0 and 60 seconds"},
        {"result delay of a day", [](json& j) { j["HUD"]["UiDefaultDelay"] = 86400; }, "/HUD/UiDefaultDelay", "between 0 and 60 seconds"},
        {"absurd walk", [](json& j) { j["GamePlay"]["WalkTime"] = 1e30; }, "/GamePlay/WalkTime", "found 1e+30"},
        {"negative turn", [](json& j) { j["GamePlay"]["RotationTime"] = -1; }, "/GamePlay/RotationTime", "between 0 and 60 seconds"},
        {"negative duel time", [](json& j) { j["GamePlay"]["DuelTime"] = -5; }, "/GamePlay/DuelTime", "between 0 and 60 seconds"},
        {"absurd cylinder slow-down", [](json& j) { j["GamePlay"]["BarellSpinSpeedDecrement"] = 1e9; }, "/GamePlay/BarellSpinSpeedDecrement", "between 0 and 10000"},
        {"negative spin speed", [](json& j) { j["GamePlay"]["BarellSpinSpeed"] = -30; }, "/GamePlay/BarellSpinSpeed", "between 0 and 10000"},
        {"chest timer beyond a year", [](json& j) { j["GamePlay"]["DailyChestTime"] = 1e300; }, "/GamePlay/DailyChestTime", "between 0 and 31536000 seconds"},
        {"negative wheel timer", [](json& j) { j["GamePlay"]["SecondsBeforeNewSpin"] = -1; }, "/GamePlay/SecondsBeforeNewSpin", "between 0 and 31536000 seconds"},
        {"negative zoom speed", [](json& j) { j["Camera"]["ZoomSpeed"] = -1; }, "/Camera/ZoomSpeed", "between 0 and 10000"},
        // A won country is stored under its name.
        {"blank country name", [](json& j) { j["Player"]["Countries"][3]["Name"] = "  "; }, "/Player/Countries/3/Name", "name is required"},
        {"repeated country", [](json& j) { j["Player"]["Countries"][2]["Name"] = "C0"; }, "/Player/Countries/2/Name", "already the name of country 0"},
        {"country named like a money group", [](json& j) { j["Player"]["Countries"][1]["Name"] = "Kilos"; }, "/Player/Countries/1/Name", "a key the game stores"},
        {"country named like a counter", [](json& j) { j["Player"]["Countries"][0]["Name"] = "WinStreak"; }, "/Player/Countries/0/Name", "a key the game stores"},
        {"country named like an owned gun", [](json& j) { j["Player"]["Countries"][3]["Name"] = "GUN3"; }, "/Player/Countries/3/Name", "a key the game stores"},
        {"country named like a remote value", [](json& j) { j["Player"]["Countries"][2]["Name"] = "IsAdsEnabled"; }, "/Player/Countries/2/Name", "a key the game stores"},
    };
    for (const auto& c : cases) {
        // A new document for each row; editing a shared one would pile up the faults, and the
        // message might then name an earlier one.
        json file = MinimalConfig();
        c.Edit(file);
        const fs::path path = Write(file.dump());
        const std::string message = LoadError(path);
        // The colon and space after the path are part of the search, so a message about
        // /Input/SwipeThreshold cannot pass for one about /Input.
        EXPECT_NE(message.find(path.string() + ": " + c.Path + ": "), std::string::npos) << c.Case << ": " << message;
        EXPECT_NE(message.find(c.Fault), std::string::npos) << c.Case << ": " << message;
    }
}

TEST_F(ConfigFileTest, UnusableFilesNameTheFileAndTheFault) {
    // Nothing is ever written under this name, so the directory exists and the file does not.
    const fs::path missing = m_Dir / "absent.json";
    const struct {
        const char* Case;
        fs::path File;
        const char* Fault;
    } cases[] = {
        {"missing", missing, "file not found"},
        {"a directory", m_Dir, "not a regular file"},
        {"malformed", Write("{\"Input\": {\"SwipeThreshold\": 0.1,"), "malformed JSON"},
        {"empty", Write(""), "malformed JSON"},
    };
    for (const auto& c : cases) {
        const std::string message = LoadError(c.File);
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // message begin with the file. No path inside the document follows, because there is no
        // document to point into.
        EXPECT_EQ(message.rfind(c.File.string() + ": ", 0), 0u) << c.Case << ": " << message;
        EXPECT_NE(message.find(c.Fault), std::string::npos) << c.Case << ": " << message;
    }
}

TEST_F(ConfigFileTest, GameSettingsReadStrictly) {
    EXPECT_FALSE(GameSettings::LoadFromFile(Write(R"({"General": {"IsDebugEnabled": false}})")).General.IsDebugEnabled);
    // Unlike the game configuration, the settings have no required keys: an empty object loads,
    // and the debug switch keeps its default of true. That default is also why the check before
    // this one uses false, which can only have come from the file.
    EXPECT_TRUE(GameSettings::LoadFromFile(Write("{}")).General.IsDebugEnabled);
    EXPECT_EQ(GameSettings::LoadFromFile(Write(R"({"Analytics": {"CollectorUrl": "https://collector.invalid/in"}})"))
                  .Analytics.CollectorUrl,
              "https://collector.invalid/in");

    const struct {
        const char* Text;
        const char* Path;
        const char* Fault;
    } cases[] = {
        {R"({"General": {"IsDebugEnable": false}})", "/General/IsDebugEnable", "unknown key"},
        {R"({"General": {"IsDebugEnabled": "no"}})", "/General/IsDebugEnabled", "expected true or false"},
        {R"({"Genral": {}})", "/Genral", "unknown key"},
        {R"({"Analytics": {"CollectorUrl": "file:///etc/hosts"}})", "/Analytics/CollectorUrl", "is not an http:// or https:// address"},
        {R"({"Analytics": {"CollectorQueueBytes": 10}})", "/Analytics/CollectorQueueBytes", "must be 1024 bytes or more"},
    };
    for (const auto& c : cases) {
        const fs::path file = Write(c.Text);
        try {
            GameSettings::LoadFromFile(file);
            // Reached only when loading did not throw; without it, a text that loads by mistake
            // would pass the row without any check.
            ADD_FAILURE() << c.Text << " loaded";
        } catch (const ConfigError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string() + ": " + c.Path + ": "), std::string::npos) << message;
            EXPECT_NE(message.find(c.Fault), std::string::npos) << message;
        }
    }
}

} // namespace

namespace {

// Texts the JSON library would accept, or accept silently wrong, and the reading refuses.
TEST_F(ConfigFileTest, TextTheParserLetsThroughIsRefusedWithItsPath) {
    // Built by repetition to 100000 levels. A reader that called itself for each level could run
    // out of stack here, so the limit of 32 has to act while the text is being read, before a tree
    // that deep is built or walked.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // For a repeated key the library would keep the last value without a word, so a threshold of
    // 0.1 could turn into 2 unseen. These texts also lack the required lists, so the refusal has
    // to come before the checks for those, or the message would name another fault.
    const struct {
        const char* Case;
        std::string Text;
        const char* Path;
        const char* Fault;
    } cases[] = {
        {"group given twice", R"({"Input": {"SwipeThreshold": 0.1}, "Input": {"SwipeThreshold": 0.5}})", "/Input", "given twice"},
        {"key given twice", R"({"Input": {"SwipeThreshold": 0.1, "SwipeThreshold": 2}})", "/Input/SwipeThreshold", "given twice"},
        {"key given twice in a list's record", R"({"Player": {"Countries": [{"Name": "A", "Continent": "K", "Name": "B"}]}})",
         "/Player/Countries/0/Name", "given twice"},
        {"number beyond a double", R"({"GamePlay": {"DailyChestTime": 1e400}})", "/GamePlay/DailyChestTime", "number overflow"},
        {"nesting too deep", R"({"GamePlay": {"HappyWheelRewards": )" + deep + "}}", "/GamePlay/HappyWheelRewards/0/0/0", "deeper than 32"},
    };
    for (const auto& c : cases) {
        const fs::path path = Write(c.Text);
        const std::string message = LoadError(path);
        // No colon is searched for after the path, unlike in the rejection table, because the row
        // with deep nesting gives only the start of its path.
        EXPECT_NE(message.find(path.string() + ": " + c.Path), std::string::npos) << c.Case << ": " << message;
        EXPECT_NE(message.find(c.Fault), std::string::npos) << c.Case << ": " << message;
    }
}

TEST_F(ConfigFileTest, OversizedFileIsRefusedUnread) {
    // Valid JSON, padded past the limit.
    const std::string text = "{\"Debug\": {\"GodMode\": false}" + std::string(std::size_t{1} << 20, ' ') + "}";
    const fs::path path = Write(text);
    const std::string message = LoadError(path);
    // The failure text is cut to 200 characters here and in the tests that follow, so that a
    // message which did quote the file would not flood the log.
    EXPECT_EQ(message.rfind(path.string() + ": ", 0), 0u) << message.substr(0, 200);
    EXPECT_NE(message.find("larger than 1048576 bytes"), std::string::npos) << message.substr(0, 200);
}

TEST_F(ConfigFileTest, MalformedJsonMessagesQuoteNoneOfTheFileText) {
    // The library's own parse errors repeat the last token they read, which here could be
    // thousands of characters. Loading therefore has to describe the fault by line and column and
    // not pass that text on.
    const std::string filler(5000, 'x');
    for (const std::string& text : {"{\"Input\": {\"BarellEaseType\": \"" + filler,                 // never closed
                                    "{\"Input\": {\"BarellEaseType\" \"" + filler + "\"}}",           // no colon
                                    "{\"Input\": {\"BarellEaseType\": \"" + filler + "\t" + filler + "\"}}"}) { // raw tab
        const std::string message = LoadError(Write(text));
        EXPECT_NE(message.find("malformed JSON"), std::string::npos) << message.substr(0, 200);
        EXPECT_NE(message.find("line 1, column"), std::string::npos) << message.substr(0, 200);
        // Four fillers in a row are enough to show that file text was copied. The length limit
        // below catches copies of any other part of it.
        EXPECT_EQ(message.find("xxxx"), std::string::npos) << message.substr(0, 200);
        EXPECT_LT(message.size(), 300u) << message.substr(0, 200);
    }
}

TEST_F(ConfigFileTest, LongTextsAreQuotedInShortExcerpts) {
    json file = MinimalConfig();
    file["Input"]["BarellEaseType"] = std::string(3000, 'w');
    const std::string message = LoadError(Write(file.dump()));
    // Of the 3000 letters the first 32 are quoted, followed by three dots inside the quotes.
    // Unlike a syntax error, a wrong value is shown, so that the reader can recognise it in the
    // file.
    EXPECT_NE(message.find("\"" + std::string(32, 'w') + "...\" is not an ease name"), std::string::npos) << message.substr(0, 300);
    EXPECT_LT(message.size(), 300u);
}

// Every run of eight characters of the key: none may show in a message, not even a part of it.
void ExpectNoPartOf(const std::string& i_Key, const std::string& i_Message, const std::string& i_Case) {
    for (std::size_t at = 0; at + 8 <= i_Key.size(); ++at) {
        if (i_Message.find(i_Key.substr(at, 8)) != std::string::npos) {
            ADD_FAILURE() << i_Case << ": the message shows the key: " << i_Message;
            return;
        }
    }
}

TEST_F(ConfigFileTest, DamagedSettingsNeverShowTheSdkKey) {
    std::ifstream shipped(k_AssetsDir / "game_settings.json");
    // The extra parentheses round the first iterator keep this from being read as the declaration
    // of a function.
    const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const std::string name = "\"MediationSDKKey\": \"";
    // Points just past the quote that opens the value, so start - 1 is that quote and start -
    // name.size() is the quote that opens the name. The edits below are all counted from these
    // places, which ties the test to the spacing used in the shipped file.
    const std::size_t start = text.find(name) + name.size();
    const std::size_t end = text.find('"', start);
    const std::string key = text.substr(start, end - start);
    // Also guards the offsets used below: positions 40 and 60 and the pieces cut at 10 and 30 lie
    // inside the key only if it was found whole.
    ASSERT_EQ(key.size(), 86u);
    // Searching from the start of the name finds the colon between this name and its value, not
    // one from an earlier setting.
    const std::size_t colon = text.find(':', start - name.size());

    // Works on a copy of the shipped text. Removing 0 characters makes it an insertion, and
    // inserting an empty text makes it a deletion.
    const auto edit = [&](std::size_t i_At, std::size_t i_Remove, const std::string& i_Insert) {
        std::string damaged = text;
        damaged.replace(i_At, i_Remove, i_Insert);
        return damaged;
    };
    // The rows put the key where a message is likely to quote something: next to a syntax error,
    // as a value of the wrong type, as an unknown name, and as a repeated name. The pieces are 12
    // and 9 characters long, above the eight the search uses, so quoting one of them in full would
    // be noticed.
    const struct {
        const char* Case;
        std::string Text;
    } cases[] = {
        {"colon lost", edit(colon, 1, "")},
        {"closing quote lost", edit(end, 1, "")},
        {"opening quote lost", edit(start - 1, 1, "")},
        {"tab pasted into the key", edit(start + 40, 0, "\t")},
        {"bad escape in the key", edit(start + 40, 0, "\\x")},
        {"stray text after the key", edit(end + 1, 0, "x")},
        {"file cut inside the key", text.substr(0, start + 60)},
        {"file cut after the key", text.substr(0, end + 1)},
        {"key as a switch", edit(text.find("true"), 4, "\"" + key + "\"")},
        {"key as a name", edit(start - name.size(), name.size(), "\"")},
        {"key given twice", edit(start - name.size(), 0, name + key + "\", ")},
        {"key as a list", edit(start - 1, end - start + 2, "[\"" + key + "\"]")},
        {"a piece of the key as a name", edit(start - name.size(), 0, "\"" + key.substr(10, 12) + "\": 1, ")},
        {"a piece of the key given twice", edit(start - name.size(), 0, "\"" + key.substr(30, 9) + "\": 1, \"" + key.substr(30, 9) + "\": 2, ")},
    };
    for (const auto& c : cases) {
        try {
            GameSettings::LoadFromFile(Write(c.Text));
            // Each damaged text must be refused as well; one that loaded would give no message to
            // search.
            ADD_FAILURE() << c.Case << ": loaded";
        } catch (const ConfigError& e) {
            ExpectNoPartOf(key, e.what(), c.Case);
        }
    }
}

// The analytics services' keys are short enough to pass for names, so the messages must know them
// by where they stand in the file, whether it parses or not.
TEST_F(ConfigFileTest, DamagedSettingsNeverShowAnAnalyticsKey) {
    std::ifstream shipped(k_AssetsDir / "game_settings.json");
    const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // Each setting goes through the same damage on its own, always starting from the undamaged
    // text, so a leak can be traced to one name.
    for (const char* setting : {"AttributionId", "MobileAnalyticsId", "SocialClientToken", "GameEventsGameKey", "GameEventsSecretKey"}) {
        SCOPED_TRACE(setting);
        const std::string name = "\"" + std::string(setting) + "\": \"";
        const std::size_t start = text.find(name) + name.size();
        const std::size_t end = text.find('"', start);
        const std::string key = text.substr(start, end - start);
        // Sixteen characters are enough for the offsets below: the insertion at 10, the cut at 12,
        // and the piece that runs from 4 to 14.
        ASSERT_GE(key.size(), 16u);
        const std::size_t colon = text.find(':', start - name.size());
        const auto edit = [&](std::size_t i_At, std::size_t i_Remove, const std::string& i_Insert) {
            std::string damaged = text;
            damaged.replace(i_At, i_Remove, i_Insert);
            return damaged;
        };
        // The row for a number replaces the digit after RateUsPopupMode: the quoted name takes 17
        // characters, the colon and space two more, so the digit is at offset 19. That holds only
        // while the shipped file spells the setting that way. The piece used as a name has 10
        // characters, which gives three windows to search for.
        const struct {
            const char* Case;
            std::string Text;
        } cases[] = {
            {"colon lost", edit(colon, 1, "")},
            {"closing quote lost", edit(end, 1, "")},
            {"opening quote lost", edit(start - 1, 1, "")},
            {"tab pasted into the key", edit(start + 10, 0, "\t")},
            {"stray text after the key", edit(end + 1, 0, "x")},
            {"file cut inside the key", text.substr(0, start + 12)},
            {"key as a switch", edit(text.find("true"), 4, "\"" + key + "\"")},
            {"key as a number", edit(text.find("\"RateUsPopupMode\": 2") + 19, 1, "\"" + key + "\"")},
            {"key as a name", edit(start - name.size(), 0, "\"" + key + "\": 1, ")},
            {"key given twice", edit(start - name.size(), 0, name + key + "\", ")},
            {"key as a list", edit(start - 1, end - start + 2, "[\"" + key + "\"]")},
            {"a piece of the key as a name", edit(start - name.size(), 0, "\"" + key.substr(4, 10) + "\": 1, ")},
        };
        for (const auto& c : cases) {
            try {
                GameSettings::LoadFromFile(Write(c.Text));
                ADD_FAILURE() << c.Case << ": loaded";
            } catch (const ConfigError& e) {
                ExpectNoPartOf(key, e.what(), c.Case);
            }
        }
    }
}

TEST_F(ConfigFileTest, DeepNestingInTheAdNetworkSettingsIsRefused) {
    // The depth limit has to hold here too, inside a group of the settings file, and not just for
    // lists the loader expects. The nesting is 200000 levels, twice that of the configuration
    // test.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const fs::path path = Write(R"({"AdsMediation": {"AdNetwork": {"fill": )" + deep + "}}}");
    try {
        GameSettings::LoadFromFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const ConfigError& e) {
        // Only the start of the path is looked for, since the full path would list each level down
        // to the refused one.
        EXPECT_NE(std::string(e.what()).find("/AdsMediation/AdNetwork/fill/0/0"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("deeper than 32"), std::string::npos) << e.what();
    }
}

} // namespace
