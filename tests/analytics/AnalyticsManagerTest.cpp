/*
 * Drives an AnalyticsManager through its public calls and checks what each service's sink
 * recorded. Events pass from the manager to the services it was created with, and each service
 * writes them in its own form: parameter maps, colon-joined ids or plain text values. Some
 * services start or answer only after some game time, so most tests run the world before logging.
 * Sinks are read from disk at each call, so a list taken earlier does not show later events.
 */
#include "AnalyticsFixture.h"

#include "ads/AdsDebugButtons.h"
#include "ads/IAdNetworkError.h"

namespace {
// These are the file stems of the sinks. A misspelt one reads as an empty sink, not as an error,
// and a check that an event is absent would then pass for the wrong reason.
constexpr const char* k_Social = "social_app_events";
constexpr const char* k_Game = "game_analytics";
constexpr const char* k_Attribution = "install_attribution";
constexpr const char* k_Mobile = "mobile_analytics";

// The contains test has to come first, because reading a missing key from a const json object is
// undefined.
bool HasEvent(const std::vector<nlohmann::json>& i_Lines, const std::string& i_Field, const std::string& i_Value) {
    for (const auto& line : i_Lines)
        if (line.contains(i_Field) && line[i_Field] == i_Value) return true;
    return false;
}
} // namespace

class AnalyticsManagerTest : public AnalyticsFixture {};

TEST_F(AnalyticsManagerTest, WithAllServicesNoLaunchEventIsLoggedWhileLevelAndAdEventsFlow) {
    MakeManager();
    // Five seconds is well past the two-second mark at which the launch event comes in the next
    // test, so its absence here is not a matter of timing.
    Run(5.0);
    manager->LevelStarted();
    manager->LogBannerShownSuccess("Banner");
    Run(1.0);
    const auto social = Calls(k_Social, "app_event");
    const auto design = Calls(k_Game, "design_event");
    EXPECT_FALSE(HasEvent(social, "name", "LogAppLaunchEvent"));
    EXPECT_TRUE(HasEvent(social, "name", "LevelStarted"));
    EXPECT_TRUE(HasEvent(social, "name", "ad_show"));
    // The level was never set, so the stored value is the zero-based first level, reported as 1.
    EXPECT_TRUE(HasEvent(design, "event_id", "LevelStarted:LevelId:1"));
    EXPECT_TRUE(HasEvent(design, "event_id", "ad_show:banner:true"));
    // The remote-configuration reaction is subscribed under app analytics.
    ZorvikSDKSlim::RemoteSettingsManager::OnRemoteConfigUpdated.Raise(true);
    // The sink is read again because the list above was taken before the notification was raised.
    EXPECT_TRUE(HasEvent(Calls(k_Social, "app_event"), "name", "ConfigVersion"));
}

TEST_F(AnalyticsManagerTest, WithoutAppAnalyticsTheLaunchEventComesTwoSecondsAfterStart) {
    // Only two service flags are combined here, so app analytics is off, and that is what lets the
    // launch event through.
    MakeManager(eAnalyticsServices::SocialEvents | eAnalyticsServices::GameEventsService);
    // At 0.05 s a frame this is 38 frames, just short of two seconds; the 0.2 s below add 4 more
    // and bring the clock to about 2.1 s.
    Run(1.9);
    EXPECT_FALSE(HasEvent(Calls(k_Social, "app_event"), "name", "LogAppLaunchEvent"));
    Run(0.2);
    const auto social = Calls(k_Social, "app_event");
    ASSERT_TRUE(HasEvent(social, "name", "LogAppLaunchEvent"));
    const nlohmann::json& launch = social.back();
    EXPECT_GE(launch["time"].get<double>(), 2.0);
    // No social app id configured: two empty places in the text, and an empty id list record.
    const std::string text = launch["params"]["LogAppLaunchEvent"];
    EXPECT_NE(text.find("SocialIds:   Installed:"), std::string::npos) << text;
    EXPECT_EQ(launch["params"]["SocialAppIds"], "");
    const std::vector<std::string> keys = {"LogAppLaunchEvent", "GameLaunchCount", "HighScoreLevel", "TotalAttempts",
                                           "TotalVideosWatched", "DateInstalled", "SocialAppIds"};
    std::vector<std::string> seen;
    // A json object gives its keys in sorted order, not in the order they were logged, so the
    // check is on their number, seven.
    for (const auto& [key, value] : launch["params"].items()) seen.push_back(key);
    EXPECT_EQ(seen.size(), keys.size());
    EXPECT_TRUE(HasEvent(Calls(k_Game, "design_event"), "event_id",
                         "LogAppLaunchEvent:GameLaunchCount:" + std::to_string(storage->GameLaunchCount())));
    // The properties follow, first the device id, then the install date.
    const auto properties = Calls(k_Social, "user_properties");
    // An assertion rather than an expectation, since the next lines index both entries.
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0]["properties"]["UDID"], "device-under-test");
    EXPECT_TRUE(properties[1]["properties"].contains("DateInstalled"));
    // Without app analytics the remote-configuration notification is not listened to.
    ZorvikSDKSlim::RemoteSettingsManager::OnRemoteConfigUpdated.Raise(true);
    EXPECT_FALSE(HasEvent(Calls(k_Social, "app_event"), "name", "ConfigVersion"));
}

TEST_F(AnalyticsManagerTest, TheSocialMapAndTheDesignIdFollowTheLabel) {
    MakeManager();
    Run(1.0);
    storage->SetCurrentLevel(4); // zero-based: reported as 5
    manager->LogRateUsEvent(std::string("Yes"));
    manager->LevelCompleted();
    const auto social = Calls(k_Social, "app_event");
    ASSERT_GE(social.size(), 2u);
    EXPECT_EQ(social[0]["name"], "RateUs");
    // An event with one value uses its own label as the parameter name, and the design id fills
    // the empty third place with None: RateUs:Yes:None.
    EXPECT_EQ(social[0]["params"], nlohmann::json({{"RateUs", "Yes"}}));
    EXPECT_EQ(social[1]["name"], "LevelCompleted");
    // The level travels twice, as text in LevelId and as a number in CurrentLevel. Json comparison
    // is strict about type, so swapping them would fail.
    EXPECT_EQ(social[1]["params"]["LevelId"], "5");
    EXPECT_EQ(social[1]["params"]["CurrentLevel"], 5);
    const auto design = Calls(k_Game, "design_event");
    EXPECT_TRUE(HasEvent(design, "event_id", "RateUs:Yes:None"));
    EXPECT_TRUE(HasEvent(design, "event_id", "LevelCompleted:LevelId:5"));
    const auto progression = Calls(k_Game, "progression_event");
    // Only the level's end makes a progression record; the rate-us answer before it adds none.
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], "complete");
    EXPECT_EQ(progression[0]["progression"], "5");
}

TEST_F(AnalyticsManagerTest, LevelsAreReportedOneBasedAndInTheTriggersOrder) {
    MakeManager();
    Run(1.0);
    storage->SetCurrentLevel(0);
    manager->LevelStarted();
    manager->LevelFailed();
    const auto mobile = Lines(k_Mobile);
    std::vector<std::string> calls;
    for (const auto& line : mobile) calls.push_back(line["call"]);
    // Every level report is followed at once by a buffer send, so an event does not wait in the
    // service if the game closes. The activation comes before them all.
    EXPECT_EQ(calls, (std::vector<std::string>{"activate", "report_event", "send_events_buffer", "report_event",
                                               "send_events_buffer"}));
    EXPECT_EQ(mobile[1]["name"], "level_start");
    // Whole objects are compared, so a start must carry the level and nothing more, while a
    // failure adds the result.
    EXPECT_EQ(mobile[1]["params"], nlohmann::json({{"level", 1}}));
    EXPECT_EQ(mobile[3]["params"], nlohmann::json({{"level", 1}, {"result", "lose"}}));
    const auto social = Calls(k_Social, "app_event");
    ASSERT_EQ(social.size(), 2u);
    EXPECT_EQ(social[1]["params"]["LevelId"], "1");
    EXPECT_EQ(social[1]["params"]["CurrentLevel"], 1);
    EXPECT_TRUE(social[1]["params"].contains("GameOverSessionAttempts"));
}

TEST_F(AnalyticsManagerTest, AUserPropertyKeepsItsFirstValue) {
    MakeManager();
    Run(1.0);
    manager->SetProperty("Colour", "red");
    manager->SetProperty("Colour", "blue");
    const auto properties = Calls(k_Social, "user_properties");
    // One record in all, so the second SetProperty did not reach the service even as a repeat.
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]["properties"], nlohmann::json({{"Colour", "red"}}));
    // at(0) throws when no user id was sent, which fails the test cleanly instead of reading past
    // the end.
    EXPECT_EQ(Calls(k_Social, "set_user_id").at(0)["user_id"], "device-under-test");
}

TEST_F(AnalyticsManagerTest, AnInterstitialDisplayFailureCarriesItsErrorOnlyToAttribution) {
    MakeManager();
    // Ad events go to attribution only with this switch on, so it is set before anything is
    // logged.
    manager->SendAdsEventsAttribution = true;
    Run(1.0);
    manager->LogInterstitialShownFailed("Revive", IAdNetworkError(509, "interstitial-unit"));
    manager->LogRewardVideoShownFailed("Revive", IAdNetworkError(510, "rewarded-unit"));
    const auto social = Calls(k_Social, "app_event");
    ASSERT_EQ(social.size(), 2u);
    // Equality on the whole map proves that the interstitial's error code is absent here, while
    // the rewarded failure below keeps its code as a number.
    EXPECT_EQ(social[0]["params"], nlohmann::json({{"interstitial", "false"},
                                                   {"Type", "interstitial"},
                                                   {"Place", "Revive"},
                                                   {"Success", "false"}}));
    EXPECT_EQ(social[1]["params"]["ErrCode"], 510);
    const auto events = Calls(k_Attribution, "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "ad_show");
    // Attribution values are all text, so the code is "509" and not 509. The interstitial record
    // also has no Type, unlike the rewarded one checked below.
    EXPECT_EQ(events[0]["values"], nlohmann::json({{"Network", AnalyticsManager::k_AdNetworkName},
                                                   {"Place", "Revive"},
                                                   {"Success", "false"},
                                                   {"ErrCode", "509"},
                                                   {"ErrDesc", "interstitial-unit"}}));
    EXPECT_EQ(events[1]["values"]["Type"], "reward");
}

TEST_F(AnalyticsManagerTest, AttributionStartsWithoutAnAppIdAndAnswersLaterOnTheMainThread) {
    MakeManager();
    // Two frames are enough for the init call but not for the answer, so the service counts as
    // initialized while its log is still empty.
    Run(0.1);
    const auto init = Calls(k_Attribution, "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["app_id"], "");
    EXPECT_TRUE(manager->IsAttributionInitialized());
    EXPECT_TRUE(Calls(k_Attribution, "log").empty());
    Run(2.0);
    // No developer key in the default settings: the service answers with a failure.
    const auto logs = Calls(k_Attribution, "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["tag"], "didReceiveConversionDataWithError");
}

TEST_F(AnalyticsManagerTest, ServicesThatHaveNotStartedAreSkipped) {
    MakeManager();
    // The social service answers its initialisation later; until then its events are skipped.
    manager->LogRateUsEvent(std::string("Later"));
    // No frame has run since the manager was made, so the social service is not ready, whereas the
    // game service already accepts the same event.
    EXPECT_TRUE(Calls(k_Social, "app_event").empty());
    EXPECT_TRUE(HasEvent(Calls(k_Game, "design_event"), "event_id", "RateUs:Later:None"));
    Run(1.0);
    EXPECT_TRUE(manager->IsSocialEventsInitialized());
    EXPECT_TRUE(Calls(k_Social, "app_event").empty()); // nothing was queued for later
}

// The ads debug panel's reveal is an analytics event, once per reveal.
TEST_F(AnalyticsManagerTest, RevealingTheAdsDebugPanelLogsTheTestSuiteEvent) {
    // The switch is in the store before the panel is created, so it already holds when the panel's
    // creation hook runs.
    world->Store().SetInt("IsTestSuiteEnabled", 1);
    MakeManager();
    Run(5.0);
    world->BeginBatch();
    AdsDebugButtons& panel = world->CreateObject("AdsDebugButtons").AddComponent<AdsDebugButtons>();
    // Set inside the batch so that the panel starts with a threshold of two: the first
    // ShowTestSuite only counts, and the second reveals the panel and logs.
    panel.ClickCounter = 2;
    world->EndBatch();
    // Reads the sink afresh at each use, so the same lambda serves before and after the reveal.
    const auto count = [&] {
        long n = 0;
        for (const auto& line : Calls(k_Social, "app_event")) n += line.contains("name") && line["name"] == "TestSuite";
        return n;
    };
    panel.ShowTestSuite();
    Run(1.0);
    EXPECT_EQ(count(), 0);
    panel.ShowTestSuite();
    Run(1.0);
    EXPECT_TRUE(panel.Object().ActiveSelf());
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(HasEvent(Calls(k_Game, "design_event"), "event_id", "TestSuite:ShowingAdsDebugButtons:None"));
}
