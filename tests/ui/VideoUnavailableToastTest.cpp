// A rewarded offer that cannot be served tells the player so for a moment, instead of leaving the
// tap unanswered; one that plays shows no such message.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "common/ShippedStartScene.h"
#include "engine/log/Log.h"
#include "game/GameSettings.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdNetwork.h"
#include "ads/MediationAdapter.h"
#include "ui/UiManager.h"
#include "ui/VideoUnavailableToast.h"

namespace {

// Each row pairs a network setup with the outcome it must lead to, so a new behaviour needs only a
// new row.
struct ToastCase {
    const char* Network;  // the ad network's behaviour
    bool Unavailable;     // the video cannot be shown
};

// GoogleTest calls this to print a failing parameter as its network text instead of raw bytes.
void PrintTo(const ToastCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Network; }

class VideoUnavailableToastTest : public ::testing::TestWithParam<ToastCase> {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        shipped::LoadAssets();
        // The network text goes in before the scene is loaded, so the ads start under this case's
        // behaviour.
        GameSettings::Instance()->AdsMediation.AdNetwork = sdk::ads::AdNetworkSettings::FromText(GetParam().Network);
        engine::Random::Seed(3);
        world = std::make_unique<engine::World>();
        world->MakeCurrent();
        world->SetStore(engine::KeyValueStore::InMemory());
        world->Store().SetString("PlayerName", "Tester");
        SceneCatalog::Register(*world);
        world->LoadScene(SceneCatalog::k_StartScene);
        ui = UiManager::Instance.Get();
        toast = world->FindComponent<VideoUnavailableToast>();
        // Mediation starts after its time-out; a video loads when the network fills.
        shipped::Run(*world, 8.0f);
    }
    void TearDown() override {
        // The world is torn down while logging is still off; logging is switched globally, so it
        // is turned back on for the tests that follow.
        world.reset();
        engine::Log::SetEnabled(true);
    }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    VideoUnavailableToast* toast = nullptr;
};

TEST_P(VideoUnavailableToastTest, TheExtraCashOfferSaysWhenNoVideoCanBeShown) {
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(shipped::Shown(ui->StartScreenCanvas));
    ui->RewardVideoPopUp();
    shipped::Run(*world, 0.3f);
    // Opening the offer must not raise the message by itself, so the one checked below can only
    // come from accepting.
    ASSERT_FALSE(toast->IsShown());
    ui->RewardVideoYes();
    shipped::Run(*world, 0.6f);
    EXPECT_EQ(toast->IsShown(), GetParam().Unavailable);
    if (GetParam().Unavailable) {
        EXPECT_EQ(toast->Text->Text(), VideoUnavailableToast::k_Text);
        // It leaves by itself, and the offer stays open to decline.
        shipped::Run(*world, VideoUnavailableToast::k_ShowSeconds);
        // By now 0.6 s plus the full showing time have passed since the tap, so a toast raised
        // within those 0.6 s has run out.
        EXPECT_FALSE(toast->IsShown());
        EXPECT_TRUE(shipped::Shown(ui->RewardVideoCanvas));
    } else {
        // A missing toast alone could also mean that nothing happened, so this branch checks that
        // the network really has an advert up.
        const sdk::ads::AdNetwork* network = MediationAdapter::ActiveNetwork();
        ASSERT_NE(network, nullptr);
        EXPECT_TRUE(network->CurrentAdvert().has_value());
    }
}

// The rows cover no video to load, a video that loads but fails to display, and one that plays.
// The index keeps the names unique: Unavailable0, Unavailable1 and Plays2.
INSTANTIATE_TEST_SUITE_P(Offers, VideoUnavailableToastTest,
                         ::testing::Values(ToastCase{"fill=0,latency=0.1,network_error=0", true},
                                           ToastCase{"fill=1,latency=0.1,network_error=0,display_failure=1", true},
                                           ToastCase{"fill=1,latency=0.1,network_error=0,display_failure=0", false}),
                         [](const ::testing::TestParamInfo<ToastCase>& i_Info) {
                             return std::string(i_Info.param.Unavailable ? "Unavailable" : "Plays") +
                                    std::to_string(i_Info.index);
                         });

} // namespace
