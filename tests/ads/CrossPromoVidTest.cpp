/*
 * Plays through launches, level loads, wins and failures in the shipped start scene to check when
 * the cross promotion window appears, how it slides in, and what its buttons open. Launch must
 * come first in each test, since it builds the world and finds the window and the game manager.
 * Win and Fail just feed the counters; LoadLevel is where the window may appear and StartLevel is
 * where it goes. The platform's data folder, headless flag and address listener are global, so
 * TearDown puts them back.
 */
#include "ads/CrossPromoVid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/ShippedStartScene.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UrlOpener.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/video/VideoPlayer.h"
#include "services/Utils.h"

namespace {

namespace fs = std::filesystem;

// The shipped start scene on its first or a later launch, with a data folder of its own so the
// window's built-in clip is really written and played.
class CrossPromoVidTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = engine::Platform::PersistentDataPath();
        // The process id and the test's name give each test a folder of its own, so a clip left by
        // another test cannot be picked up.
        m_Dir = fs::temp_directory_path() / ("rd_crosspromo_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Dir);
        engine::Platform::SetPersistentDataPath(m_Dir);
        m_WasHeadless = engine::Platform::IsHeadless();
        engine::Platform::SetHeadless(true);
        engine::UrlOpener::SetHeadlessListener([this](const std::string& i_Address) { m_Opened.push_back(i_Address); });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it must go before the fixture does.
        engine::UrlOpener::SetHeadlessListener({});
        engine::Platform::SetHeadless(m_WasHeadless);
        // The world is released before its folder is deleted, because its video player works with
        // a clip in there.
        m_World.reset();
        engine::Platform::SetPersistentDataPath(m_Saved);
        fs::remove_all(m_Dir);
    }

    // i_EarlierLaunches launches before this one.
    void Launch(int i_EarlierLaunches) {
        engine::Log::SetEnabled(false);
        shipped::LoadAssets();
        engine::Random::Seed(5);
        m_World = std::make_unique<engine::World>();
        m_World->MakeCurrent();
        m_World->SetStore(engine::KeyValueStore::InMemory());
        m_World->Store().SetString("PlayerName", "Tester");
        // For a first launch the key stays absent, as it would be on a new install.
        if (i_EarlierLaunches > 0) m_World->Store().SetInt("GameLaunchCount", i_EarlierLaunches);
        SceneCatalog::Register(*m_World);
        m_World->LoadScene(SceneCatalog::k_StartScene);
        m_World->Step(shipped::k_Frame);
        // The window is inactive on a first launch, so the search has to include inactive objects.
        m_Promo = m_World->FindComponent<CrossPromoVid>(true);
        ASSERT_NE(m_Promo, nullptr);
        m_Game = GameManager::Instance();
        ASSERT_NE(m_Game, nullptr);
    }
    bool Shown() const { return m_Promo->Object().ActiveInHierarchy(); }
    void Fail(int i_Times) {
        for (int i = 0; i < i_Times; ++i) m_Game->LevelFailedNoContinue();
    }
    void Win(int i_Times) {
        // The qualified name runs the base class version directly, whatever GameManager overrides.
        for (int i = 0; i < i_Times; ++i) m_Game->GameManagerBase::LevelCompleted();
    }
    void LoadLevel() {
        m_Game->GameManagerBase::LevelLoaded();
        m_World->Step(shipped::k_Frame);
    }
    void StartLevel() {
        m_Game->GameManagerBase::LevelStarted();
        m_World->Step(shipped::k_Frame);
    }

    fs::path m_Saved;
    fs::path m_Dir;
    bool m_WasHeadless = false;
    std::unique_ptr<engine::World> m_World;
    CrossPromoVid* m_Promo = nullptr;
    GameManager* m_Game = nullptr;
    std::vector<std::string> m_Opened;
};

TEST_F(CrossPromoVidTest, OnTheFirstLaunchOnlyTheCountersBringItUp) {
    Launch(0);
    EXPECT_FALSE(Shown());
    LoadLevel();
    EXPECT_FALSE(Shown());
    // Wins and failures are counted apart: two of each make four events but show nothing, while a
    // third failure does.
    Fail(2);
    Win(2);
    LoadLevel();
    EXPECT_FALSE(Shown()) << "two of each is not enough";
    Fail(1);
    LoadLevel();
    EXPECT_TRUE(Shown());
    // Showing the window clears both counters, so the two wins gathered so far are dropped along
    // with the failures.
    EXPECT_EQ(m_Promo->GameOverCounter(), 0);
    EXPECT_EQ(m_Promo->GameWonCounter(), 0);
    StartLevel();
    EXPECT_FALSE(Shown());
    // The win counter kept running while it was shown: one more win and the third shows it.
    LoadLevel();
    EXPECT_FALSE(Shown());
    Win(3);
    LoadLevel();
    EXPECT_TRUE(Shown());
}

TEST_F(CrossPromoVidTest, OnALaterLaunchItComesAtEveryLoadUntilClosed) {
    Launch(1);
    EXPECT_TRUE(Shown()) << "active at start and shown at the first level load";
    for (int level = 0; level < 3; ++level) {
        StartLevel();
        EXPECT_FALSE(Shown());
        LoadLevel();
        EXPECT_TRUE(Shown()) << level;
    }
    // Closing by hand ends the showing at every load and switches to counting, which StartCounters
    // reports.
    m_Promo->m_CloseBtn->Click();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(m_Promo->StartCounters());
    LoadLevel();
    EXPECT_FALSE(Shown());
    // Three events in total, but neither counter has reached three, so the load below shows
    // nothing.
    Win(2);
    Fail(1);
    LoadLevel();
    EXPECT_FALSE(Shown()) << "closed, then two wins and one failure";
    Win(1);
    LoadLevel();
    EXPECT_TRUE(Shown()) << "a third win";
    // Being shown by the counters ends the counting, and the window is back to appearing at every
    // load.
    EXPECT_FALSE(m_Promo->StartCounters());
    StartLevel();
    LoadLevel();
    EXPECT_TRUE(Shown()) << "until closed again it returns at every load";
}

TEST_F(CrossPromoVidTest, ItSlidesInOnceAndPlaysTheBuiltInClip) {
    Launch(1);
    engine::UiRect* window = m_Promo->m_Parent.Get();
    ASSERT_NE(window, nullptr);
    const float home = 190.0f;
    // Hiding and showing again begins a fresh slide, and LoadLevel steps one frame, so the
    // position read next is near its start.
    StartLevel();
    LoadLevel();
    const float early = window->AnchoredPosition().x;
    EXPECT_LT(early, 0.0f) << "starts from the other side";
    // A second show while sliding does not start the slide again.
    m_Promo->show();
    m_World->Step(shipped::k_Frame);
    // A restarted slide would have put the window back at its starting place, not further right.
    EXPECT_GT(window->AnchoredPosition().x, early);
    shipped::Run(*m_World, 0.5f);
    EXPECT_FLOAT_EQ(window->AnchoredPosition().x, home);
    // A slide cut short by the game's reset does not leave the next one off place.
    StartLevel();
    LoadLevel();
    // Killing the tweens leaves the window partway. The next slide must still end at 190, so its
    // goal cannot be taken from where the window happens to stand.
    m_World->Tweens().KillAll();
    StartLevel();
    LoadLevel();
    shipped::Run(*m_World, 0.5f);
    EXPECT_FLOAT_EQ(window->AnchoredPosition().x, home);

    engine::VideoPlayer* player = m_Promo->m_VideoPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(fs::exists(m_Dir / "videoad.mp4"));
    const int64_t before = player->FrameIndex();
    shipped::Run(*m_World, 0.6f);
    // Compared for difference, not growth, so an index that has gone back to the beginning passes
    // too.
    EXPECT_NE(player->FrameIndex(), before) << "frames move on with the game clock";
}

TEST_F(CrossPromoVidTest, PlayOpensTheChosenGamesStorePage) {
    Launch(1);
    const AdConfiguration* ad = m_Promo->CurrentAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(m_Promo->m_Promotext->Text().empty());
    m_Promo->m_PlayBtn->Click();
    // The video is a play button too.
    m_Promo->m_VideoPlayer->Object().GetComponent<engine::UiButton>()->Click();
    // Stops the test here if a click was lost, since both entries are indexed below.
    ASSERT_EQ(m_Opened.size(), 2u);
    EXPECT_EQ(m_Opened[0], ZorvikSDKSlim::Utils::GetUrlStore(ad->AndroidAppID, ad->IOSAppID));
    EXPECT_EQ(m_Opened[1], m_Opened[0]);
    // The address above is built with the same helper as the expected one, so the app id is also
    // looked for on its own.
    EXPECT_NE(m_Opened[0].find("?id=" + ad->AndroidAppID), std::string::npos);
}

} // namespace
