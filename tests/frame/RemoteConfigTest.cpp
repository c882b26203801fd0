/*
 * Checks remotely tunable settings that live in a key-value store, the manager that waits for a
 * remote service, and blocks of data overwritten from JSON. One table lists the configuration
 * values with key, default and a differing value, and the tests walk it to compare single reads,
 * the recorded defaults and the effect of a flush. The manager tests subscribe to a static event
 * and step the world's clock to see when the wait ends. The JSON tests use a small data class
 * whose hooks expose partial writes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "frame/GameDataRemoteSettingsBase.h"
#include "frame/RemoteConfig.h"
#include "frame/RemoteFloatValue.h"
#include "frame/RemoteSettingsManager.h"

using namespace ZorvikSDKSlim;

namespace {

// One row of the table. Read boxes the holder's typed value so that rows of different types can
// share a loop, and HolderKey fetches the key the holder really uses, to be compared with Key.
struct ValueCase {
    std::string Key;
    RemoteBoxedValue Default;
    RemoteBoxedValue Other; // a value that differs from the default
    std::function<RemoteBoxedValue(const RemoteConfig&)> Read;
    std::function<std::string(const RemoteConfig&)> HolderKey;
};

// The member name is also turned into the key text, so a row is correct only while a holder's
// store key equals its member name, spelling included. Renaming a member without its key makes the
// key comparison fail.
#define RD_VALUE(field, def, other)                                                                 \
    ValueCase {                                                                                     \
        #field, RemoteBoxedValue(def), RemoteBoxedValue(other),                                     \
            [](const RemoteConfig& c) { return RemoteBoxedValue(c.field.Value()); },               \
            [](const RemoteConfig& c) { return c.field.Key; }                                       \
    }

// The fifteen values in the order SetDefaults records them.
std::vector<ValueCase> AllValues() {
    using S = std::string;
    // Literals carry explicit types because boxed values compare equal only when they hold the
    // same alternative: int32_t 1 and true differ. The order matters too, since whole lists are
    // compared and one test looks up IsBannerEnabled at index 4.
    return {
        RD_VALUE(ConfigVersion, S("0.1"), S("2.5")),
        RD_VALUE(MaxContinueAmount, int32_t{1}, int32_t{3}),
        RD_VALUE(ABTestVersion, S(""), S("B")),
        RD_VALUE(IsAdsEnabled, true, false),
        RD_VALUE(IsBannerEnabled, false, true),
        RD_VALUE(IsInterstitialEnabled, false, true),
        RD_VALUE(InterstitalSessionStartEnabled, false, true),
        RD_VALUE(InterstitialLevelCompleteCounter, int32_t{0}, int32_t{4}),
        RD_VALUE(InterstitialLevelFailedCounter, int32_t{0}, int32_t{2}),
        RD_VALUE(InterstitialMinLevel, int32_t{0}, int32_t{5}),
        RD_VALUE(IsRewardVideosEnabled, true, false),
        RD_VALUE(RewardVideoCoolDown, int32_t{0}, int32_t{30}),
        RD_VALUE(InterstitialCoolDown, int32_t{0}, int32_t{45}),
        RD_VALUE(IsTestSuiteEnabled, false, true),
        RD_VALUE(IsRateUsEnabled, true, false),
    };
}

#undef RD_VALUE

// Writes a value the way its holder stores it (booleans as 1 or 0).
void StoreBoxed(engine::KeyValueStore& i_Store, const std::string& i_Key, const RemoteBoxedValue& i_Value) {
    // Tries string, integer and boolean in turn and leaves float for last, where std::get throws
    // if the value holds something else.
    if (const auto* text = std::get_if<std::string>(&i_Value)) i_Store.SetString(i_Key, *text);
    else if (const auto* number = std::get_if<int32_t>(&i_Value)) i_Store.SetInt(i_Key, *number);
    else if (const auto* flag = std::get_if<bool>(&i_Value)) i_Store.SetInt(i_Key, *flag ? 1 : 0);
    else i_Store.SetFloat(i_Key, std::get<float>(i_Value));
}

// Builds the list that ConfigDefaults must equal, in table order, with either the differing values
// or the defaults.
std::vector<std::pair<std::string, RemoteBoxedValue>> Expected(bool i_Others) {
    std::vector<std::pair<std::string, RemoteBoxedValue>> entries;
    for (const ValueCase& v : AllValues()) entries.emplace_back(v.Key, i_Others ? v.Other : v.Default);
    return entries;
}

// Holders are built without being handed a store, so the world must be made current before a test
// reads or writes through them. A fresh fixture, and with it a fresh world, is made for each test.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    engine::KeyValueStore& Store() { return world.Store(); }
    engine::World world;
};

TEST_F(RemoteConfigTest, EveryValueReadsItsKeyAfreshWithItsDefault) {
    const RemoteConfig config;
    // The same config object is read before the store is filled, after it and again after the key
    // is deleted. A holder that remembered its first answer would fail the second check, and one
    // that wrote its default back would go unnoticed here.
    for (const ValueCase& v : AllValues()) {
        EXPECT_EQ(v.HolderKey(config), v.Key);
        EXPECT_EQ(v.Read(config), v.Default) << v.Key;
        StoreBoxed(Store(), v.Key, v.Other);
        EXPECT_EQ(v.Read(config), v.Other) << v.Key << " must not be cached";
        Store().DeleteKey(v.Key);
        EXPECT_EQ(v.Read(config), v.Default) << v.Key;
    }
}

TEST_F(RemoteConfigTest, BoolIsTrueExactlyWhenTheStoredIntIsOne) {
    struct Case { std::optional<int32_t> Stored; bool Default; bool Expected; };
    // The default counts only when nothing is stored. Stored 2 and -1 read as false even though
    // the default is true, so the test is for equality with 1 and not for a non-zero number.
    for (Case c : {Case{std::nullopt, true, true}, Case{std::nullopt, false, false}, Case{1, false, true},
                   Case{0, true, false}, Case{2, true, false}, Case{-1, true, false}}) {
        Store().DeleteAll();
        if (c.Stored) Store().SetInt("Flag", *c.Stored);
        const RemoteBoolValue flag("Flag", c.Default);
        EXPECT_EQ(flag.Value(), c.Expected)
            << (c.Stored ? std::to_string(*c.Stored) : "absent") << " default " << c.Default;
    }
}

TEST_F(RemoteConfigTest, HoldersWriteThroughTheStore) {
    RemoteBoolValue flag("Flag", false);
    flag.SetValue(true);
    // The fallback -5 is a value the holder never writes, so a missing key cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(Store().GetInt("Flag", -5), 1);
    flag.SetValue(false);
    EXPECT_EQ(Store().GetInt("Flag", -5), 0);

    RemoteStringValue text("Text", "a");
    text.SetValue("b");
    EXPECT_EQ(Store().GetString("Text", ""), "b");

    RemoteFloatValue ratio("Ratio", 0.5f);
    EXPECT_FLOAT_EQ(ratio.Value(), 0.5f);
    ratio.SetValue(2.25f);
    EXPECT_FLOAT_EQ(Store().GetFloat("Ratio", 0), 2.25f);

    // A new default changes only the fallback unless it is to be written as the value too.
    RemoteIntValue count("Count", 1);
    count.SetToDefaultValue(7);
    EXPECT_FALSE(Store().HasKey("Count"));
    EXPECT_EQ(count.Value(), 7);
    // With the second argument set, the new default is also written: the store goes from having no
    // Count key to holding 9.
    count.SetToDefaultValue(9, true);
    EXPECT_EQ(Store().GetInt("Count", 0), 9);

    // The generic holder keeps its value in memory, through the virtual setter.
    RemoteValue<int32_t> memory("Memory", 3);
    // Going through SetToDefaultValue makes the base class call the setter, which for this plain
    // holder must not reach the store.
    memory.SetToDefaultValue(4, true);
    EXPECT_EQ(memory.Value(), 4);
    EXPECT_FALSE(Store().HasKey("Memory"));
}

TEST_F(RemoteConfigTest, FlushMarkerDecidesWhetherStoredValuesSurvive) {
    struct Case { std::optional<std::string> StoredMark; std::string BuildMark; bool Flushes; };
    // Markers are compared for being different, not for being newer: going from "2" back to "1"
    // flushes just as "1" to "2" does, and so does a missing marker.
    for (const Case& c : {Case{std::nullopt, "1", true}, Case{"1", "1", false}, Case{"1", "2", true},
                          Case{"2", "1", true}}) {
        Store().DeleteAll();
        if (c.StoredMark) Store().SetString("FlushDeviceConfig", *c.StoredMark);
        // The stored 1 contradicts the default false, so reading the value afterwards tells
        // whether the flush took place.
        Store().SetInt("IsBannerEnabled", 1);
        RemoteConfig config;
        // The marker must be in place before Initialize, which compares it with the stored one,
        // stores it and records the defaults.
        config.FlushDeviceConfig = c.BuildMark;
        config.Initialize();
        const std::string label = c.StoredMark.value_or("none") + " -> " + c.BuildMark;
        EXPECT_EQ(Store().GetString("FlushDeviceConfig", ""), c.BuildMark) << label;
        EXPECT_EQ(config.IsBannerEnabled.Value(), !c.Flushes) << label;
        ASSERT_EQ(config.ConfigDefaults.size(), 15u) << label;
        EXPECT_EQ(config.ConfigDefaults[4], (std::pair<std::string, RemoteBoxedValue>("IsBannerEnabled", !c.Flushes)))
            << label;
    }
}

TEST_F(RemoteConfigTest, NewMarkerDeletesEveryConfigurationKeyAndNothingElse) {
    Store().SetString("FlushDeviceConfig", "1");
    // This key is not in the table and stands for other data in the same store, which a flush has
    // to leave alone.
    Store().SetInt("GameLaunchCount", 4);
    for (const ValueCase& v : AllValues()) StoreBoxed(Store(), v.Key, v.Other);
    RemoteConfig config;
    config.FlushDeviceConfig = "2";
    config.Initialize();
    for (const ValueCase& v : AllValues()) {
        EXPECT_FALSE(Store().HasKey(v.Key)) << v.Key;
        EXPECT_EQ(v.Read(config), v.Default) << v.Key;
    }
    // The recorded list holds plain defaults, which shows that deletion happens before recording;
    // in the other order it would hold the old stored values.
    EXPECT_EQ(config.ConfigDefaults, Expected(false));
    EXPECT_EQ(Store().GetInt("GameLaunchCount", 0), 4);
    EXPECT_EQ(Store().GetString("FlushDeviceConfig", ""), "2");
}

TEST_F(RemoteConfigTest, DefaultsRecordStoredValuesInTheirOrderAndList) {
    // The config keeps its built-in marker here. The stored "1" has to match it, or the values
    // written next would be flushed; a changed built-in marker needs a change here as well.
    Store().SetString("FlushDeviceConfig", "1");
    for (const ValueCase& v : AllValues()) StoreBoxed(Store(), v.Key, v.Other);
    RemoteConfig config;
    config.Initialize();
    EXPECT_EQ(config.ConfigDefaults, Expected(true));

    const std::string listing = config.PrintRemoteConfigValues();
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // leaves the rest of the listing open.
    EXPECT_EQ(listing.rfind("(Vars: 15):\nConfigVersion = 2.5\nMaxContinueAmount = 3\nABTestVersion = B\n", 0), 0u)
        << listing;
    // Booleans are listed as words, although the store holds them as 1 or 0.
    EXPECT_NE(listing.find("\nIsRateUsEnabled = false\n"), std::string::npos) << listing;

    // The map only ever fills from empty.
    EXPECT_THROW(config.SetDefaults(), std::logic_error);
}

TEST_F(RemoteConfigTest, CoolDownsDecideTheDerivedSwitches) {
    struct Case { int32_t Reward; int32_t Interstitial; bool TimeBased; bool Disabled; };
    // One positive cool-down is enough for the time-based switch, while the disabled switch is off
    // only when both are positive. So 30/0 gives true and true, 10/20 gives true and false, and
    // negative numbers act like 0.
    for (Case c : {Case{30, 0, true, true}, Case{0, 0, false, true}, Case{0, 20, true, true}, Case{10, 20, true, false},
                   Case{-5, -1, false, true}}) {
        Store().SetInt("RewardVideoCoolDown", c.Reward);
        Store().SetInt("InterstitialCoolDown", c.Interstitial);
        const RemoteConfig config;
        EXPECT_EQ(config.IsInterstitialTimeBased(), c.TimeBased) << c.Reward << "/" << c.Interstitial;
        EXPECT_EQ(config.IsInterstitialOrRewardVideoDisabled(), c.Disabled) << c.Reward << "/" << c.Interstitial;
    }
}

// The manager with its update notification.
class RemoteSettingsManagerTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        // The event is static and outlives the fixture, and the handler captures this. TearDown
        // must unsubscribe with the saved token, or a later raise would call into a destroyed
        // object.
        m_Token = RemoteSettingsManager::OnRemoteConfigUpdated.Subscribe([this](bool u) { Raised.push_back(u); });
    }
    void TearDown() override { RemoteSettingsManager::OnRemoteConfigUpdated.Unsubscribe(m_Token); }
    void Run(float i_Seconds) {
        // Advances in steps of 0.05 s. The small slack keeps rounding in the running sum from
        // adding a step: Run(0.2f) makes four, at 0, 0.05, 0.1 and 0.15.
        for (float t = 0; t < i_Seconds - 1e-4f; t += 0.05f) world.Step(0.05f);
    }

    // Collects the raised values in order, so a test can check both how often the event came and
    // what it carried.
    std::vector<bool> Raised;

private:
    engine::Event<bool>::Token m_Token = 0;
};

TEST_F(RemoteSettingsManagerTest, CreationAppliesTheSceneSetMarker) {
    Store().SetString("FlushDeviceConfig", "1");
    Store().SetInt("IsBannerEnabled", 1);
    // Inside the batch the marker can be set after the component is added but before its start-up
    // code runs. Without the batch the manager would initialize with its built-in marker.
    world.BeginBatch();
    auto& manager = world.CreateObject("Remote").AddComponent<RemoteSettingsManager>();
    manager.RemoteConfig.FlushDeviceConfig = "2";
    world.EndBatch();
    EXPECT_EQ(RemoteSettingsManager::Instance(), &manager);
    EXPECT_EQ(Store().GetString("FlushDeviceConfig", ""), "2");
    EXPECT_FALSE(manager.RemoteConfig.IsBannerEnabled.Value());
    EXPECT_EQ(manager.RemoteConfig.ConfigDefaults, Expected(false));
    // Five seconds is longer than the default timeout of three, so silence here means that the
    // countdown does not begin by itself.
    Run(5);
    EXPECT_TRUE(Raised.empty()) << "nothing is raised before a remote service is ready";
}

TEST_F(RemoteSettingsManagerTest, TimeoutEndsTheWaitOnceWithFalse) {
    // The empty optional leaves FetchTimeout untouched and so tests the built-in 3 s; the second
    // round sets 1 s.
    for (std::optional<float> timeout : {std::optional<float>{}, std::optional<float>{1.0f}}) {
        Raised.clear();
        world.BeginBatch();
        auto& manager = world.CreateObject("Remote").AddComponent<RemoteSettingsManager>();
        if (timeout) manager.FetchTimeout = *timeout;
        world.EndBatch();
        const float wait = timeout.value_or(3.0f);
        manager.OnRemoteInitialized();
        // Stops 0.1 s short of the timeout, and the next run ends 0.1 s past it. The margins keep
        // the check clear of the step in which the call falls due.
        Run(wait - 0.1f);
        EXPECT_TRUE(Raised.empty()) << wait;
        EXPECT_TRUE(manager.IsCallPending(RemoteSettingsManager::k_FetchTimeoutCall));
        Run(0.2f);
        EXPECT_EQ(Raised, std::vector<bool>{false}) << wait;
        // A second readiness fetches and arms the timeout again, but the wait is over.
        manager.OnRemoteInitialized();
        Run(wait + 1);
        EXPECT_EQ(Raised, std::vector<bool>{false}) << wait;
        // The manager has to be gone before the next round creates another, and Destroy takes
        // effect for certain only once the destroyed objects are flushed.
        world.Destroy(manager.Object());
        world.FlushDestroyed();
    }
}

TEST_F(RemoteSettingsManagerTest, CompletionEndsTheWaitOnceAndCancelsTheTimeout) {
    // No object was created in this test, so Instance has to supply the manager itself.
    RemoteSettingsManager& manager = *RemoteSettingsManager::Instance();
    manager.OnRemoteInitialized();
    manager.onRemoteConfigUpdatedCompletion(true);
    EXPECT_EQ(Raised, std::vector<bool>{true});
    EXPECT_FALSE(manager.IsCallPending(RemoteSettingsManager::k_FetchTimeoutCall));
    // Four seconds covers the default timeout, so a countdown that was not cancelled would add a
    // false to the list. The two direct calls after it stand for late answers and must raise
    // nothing.
    Run(4);
    manager.onRemoteConfigUpdatedCompletionDelayed();
    manager.onRemoteConfigUpdatedCompletion(true);
    EXPECT_EQ(Raised, std::vector<bool>{true});
}

TEST_F(RemoteSettingsManagerTest, ClearStorageDeletesEveryKey) {
    RemoteSettingsManager& manager = *RemoteSettingsManager::Instance();
    // A key outside the configuration is used on purpose: unlike a marker flush, this call empties
    // the whole store.
    Store().SetInt("GameLaunchCount", 3);
    manager.ClearStorage();
    EXPECT_TRUE(Store().Entries().empty());
}

TEST(RemoteConfigUpdatedEventTest, StartsWithOneHandler) {
    RemoteConfigUpdatedEvent updated;
    // Nothing was subscribed by the test, so the one handler comes with the event; raising it must
    // work with that handler alone.
    EXPECT_EQ(updated.Count(), 1u);
    updated.Raise(true);
}

// A block of tuning data: the configuration gives Speed 5, Label "base" and Limits 1..9.
class TuningBlock : public GameDataRemoteSettingsBase {
public:
    struct Range { int32_t Min = 0; int32_t Max = 0; };
    int32_t Speed = 0;
    std::string Label;
    Range Limits;
    // Counts calls to SetJson, so a test can tell skipped JSON from JSON that changed nothing.
    int32_t SetJsonCalls = 0;

    void LoadFromGameConfiguration() override {
        Speed = 5;
        Label = "base";
        Limits = {1, 9};
    }
    void SetJson(const std::string& i_JsonString) override {
        ++SetJsonCalls;
        GameDataRemoteSettingsBase::SetJson(i_JsonString);
    }
    std::tuple<int32_t, std::string, int32_t, int32_t> Fields() const { return {Speed, Label, Limits.Min, Limits.Max}; }

protected:
    // Mirrors ApplySerializedFields: both must use the same keys and nesting, because the merged
    // result of this output and the incoming JSON is what gets applied.
    nlohmann::json SerializedFields() const override {
        return {{"Speed", Speed}, {"Label", Label}, {"Limits", {{"Min", Limits.Min}, {"Max", Limits.Max}}}};
    }
    // Label first, so a bad Speed finds Label already written.
    void ApplySerializedFields(const nlohmann::json& i_Fields) override {
        // A missing key or a wrong type throws here, possibly after earlier fields were assigned.
        // The conversion itself would cut 7.5 to 7, so the refusal of fractions that the tests
        // expect cannot come from these lines.
        Label = i_Fields.at("Label").get<std::string>();
        Speed = i_Fields.at("Speed").get<int32_t>();
        Limits.Min = i_Fields.at("Limits").at("Min").get<int32_t>();
        Limits.Max = i_Fields.at("Limits").at("Max").get<int32_t>();
    }
};

TEST(GameDataRemoteSettingsBaseTest, InitLoadsThenOverwritesOnlyTheNamedFields) {
    TuningBlock block;
    // Only Max is named inside Limits, so Min must keep its 1: nested objects are merged field by
    // field and not replaced as a whole.
    block.Init(R"({"Speed": 7, "Limits": {"Max": 20}})");
    EXPECT_EQ(block.Fields(), std::make_tuple(7, std::string("base"), 1, 20));

    TuningBlock none;
    none.Init(std::nullopt);
    // Without JSON the base values stay and SetJson is not even called.
    EXPECT_EQ(none.SetJsonCalls, 0);
    EXPECT_EQ(none.Fields(), std::make_tuple(5, std::string("base"), 1, 9));
}

TEST(GameDataRemoteSettingsBaseTest, BadJsonLeavesEveryField) {
    // Merging a value copies it a level at a time; this one would run out of stack.
    const std::string deep = R"({"Speed": 8, "Extra": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The texts cover unreadable JSON, JSON that is no object, wrong types, a number out of range
    // and a fraction. With Label "new" and Speed "fast", Label is assigned before Speed throws, so
    // the old "base" must be put back. The deep text carries a usable Speed of 8, yet it is
    // refused as a whole and Speed stays 5.
    for (const std::string& text : {std::string(), std::string("{not json"), std::string("[1, 2]"), std::string("42"),
                                    std::string(R"({"Speed": "fast"})"), std::string(R"({"Label": "new", "Speed": "fast"})"),
                                    std::string(R"({"Limits": {"Min": [1]}})"), std::string(R"({"Speed": 5.2e82})"),
                                    std::string(R"({"Speed": 7.5})"), std::string(R"({"Limits": 3})"), deep}) {
        TuningBlock block;
        block.Init(text);
        // Shortening the text keeps the 400000 brackets of the deep case out of a failure message.
        EXPECT_EQ(block.Fields(), std::make_tuple(5, std::string("base"), 1, 9)) << text.substr(0, 40);
    }
}

TEST(GameDataRemoteSettingsBaseTest, WholeNumbersWrittenAsFractionsStillFitIntegerFields) {
    TuningBlock block;
    // The parser reads both numbers as floating point, yet they have no fractional part, so they
    // become 12 and -30.
    block.Init(R"({"Speed": 12.0, "Limits": {"Max": -3e1}})");
    EXPECT_EQ(block.Fields(), std::make_tuple(12, std::string("base"), 1, -30));
}

TEST(GameDataRemoteSettingsBaseTest, JsonTextsRoundTrip) {
    TuningBlock block;
    block.Init(R"({"Label": "fast", "Speed": 12})");
    // The library sorts object keys, so the order is Label, Limits, Speed whatever order the input
    // or SerializedFields used. Limits comes from the base values, as the input did not name it.
    EXPECT_EQ(block.SettingsJsonParsedNonPretty(), R"({"Label":"fast","Limits":{"Max":9,"Min":1},"Speed":12})");
    EXPECT_NE(block.SettingsJsonParsedPretty().find("\n    \"Label\": \"fast\""), std::string::npos);

    TuningBlock copy;
    copy.Init();
    // The copy starts from the base values, so equal fields at the end mean that the pretty text
    // carried Label and Speed across.
    copy.SetSettingsJsonParsedPretty(block.SettingsJsonParsedPretty());
    EXPECT_EQ(copy.Fields(), block.Fields());
}

} // namespace
