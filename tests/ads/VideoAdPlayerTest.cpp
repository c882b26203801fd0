/*
 * Runs the two promo video players against a temporary data folder and checks what ends up on disk
 * and on screen. The downloading player gets its base64 text from a loopback HTTP server, while
 * the chunk player takes it from a string field. Both do their work while the world steps, so a
 * test sets the fields, steps, and then looks at the folder, the VideoPlayer and the screen
 * object. A bad source must leave no new file and an unprepared player.
 */
#include "ads/VideoAdPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/BuiltInPromoClip.h"
#include "ads/VideoAdPlayerChunks.h"
#include "engine/core/Base64.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/LoopbackHttpServer.h"
#include "engine/video/VideoPlayer.h"

namespace {

namespace fs = std::filesystem;

class VideoAdPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is process-wide state, so it is saved here and put back in TearDown;
        // otherwise later tests would write into a removed folder.
        m_Saved = engine::Platform::PersistentDataPath();
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        m_Dir = fs::temp_directory_path() / ("rd_videoad_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        engine::Platform::SetPersistentDataPath(m_Dir);
        m_World.MakeCurrent();
    }
    void TearDown() override {
        engine::Platform::SetPersistentDataPath(m_Saved);
        fs::remove_all(m_Dir);
    }

    // The promo object as a scene holds it: the player component with the video's screen as its
    // first child, inactive until there is something to show.
    template <class T>
    T& MakePromo(engine::SceneObject*& o_Screen) {
        // The batch holds creation hooks back until the screen and its VideoPlayer exist, so the
        // player component never wakes without its child. Fields set after this returns are still
        // in time, because the work begins with the first Step.
        m_World.BeginBatch();
        engine::SceneObject& root = m_World.CreateObject("Promo");
        T& player = root.AddComponent<T>();
        o_Screen = &m_World.CreateObject("Screen", &root);
        o_Screen->AddComponent<engine::VideoPlayer>();
        o_Screen->SetActive(false);
        m_World.EndBatch();
        return player;
    }

    // Lists whatever lies directly in the folder, so a partial or temporary file left beside the
    // video would be noticed too.
    std::vector<std::string> FilesInDataFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Dir)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path m_Saved;
    fs::path m_Dir;
    engine::World m_World;
};

// Decoded once and kept for the whole run. The result is dereferenced unchecked, so the built-in
// text has to be valid base64.
const std::vector<uint8_t>& ClipBytes() {
    static const std::vector<uint8_t> s_Bytes = *engine::Base64::Decode(BuiltInPromoClip::Base64());
    return s_Bytes;
}

TEST_F(VideoAdPlayerTest, OnlyAWholePlayableVideoIsKeptAndPlayed) {
    const std::string good = BuiltInPromoClip::Base64();
    // Half the bytes are cut off before encoding, so the text is well-formed base64 and only the
    // check of the video itself can refuse it.
    const std::vector<uint8_t> half(ClipBytes().begin(), ClipBytes().begin() + ClipBytes().size() / 2);
    const std::string truncatedVideo = engine::Base64::Encode(half.data(), half.size());
    const std::vector<uint8_t> noise(40000, 0xA7);
    const std::string noiseVideo = engine::Base64::Encode(noise.data(), noise.size());
    struct Case {
        const char* Name;
        LoopbackHttpServer::Responder Respond;
        bool Kept;
    };
    // Each responder owns its copy of the body, and the declared length equals the real one, so
    // these cases fail or pass on content or size, not on transport.
    const auto answer = [](std::string i_Body) {
        return [body = std::move(i_Body)](int s, const std::string&, const auto&) {
            LoopbackHttpServer::Answer(s, 200, body, body.size());
        };
    };
    const Case cases[] = {
        {"the clip", answer(good), true},
        {"text that is not base64", answer("<html><body>Sorry, try later!</body></html>"), false},
        {"base64 of noise", answer(noiseVideo), false},
        {"base64 of half a video", answer(truncatedVideo), false},
        {"the transfer cut short",
         [&](int s, const std::string&, const auto&) { LoopbackHttpServer::Answer(s, 200, good.substr(0, 4000), good.size()); },
         false},
        {"not found", [](int s, const std::string&, const auto&) { LoopbackHttpServer::Answer(s, 404, "no", 2); }, false},
        {"over the size cap", answer(good + good), false},
        {"a server that hangs",
         [](int s, const std::string&, const std::atomic<bool>& i_Stop) {
             // Four body bytes arrive out of the 5000 announced, then nothing more. The download
             // can only end through the player's timeout, and the loop watches i_Stop so that the
             // responder can return.
             LoopbackHttpServer::Send(s, "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nAAAA");
             while (!i_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        LoopbackHttpServer server(c.Respond);
        engine::SceneObject* screen = nullptr;
        auto& promo = MakePromo<VideoAdPlayer>(screen);
        promo.VideoAdUrlBase64 = server.Url();
        promo.DownloadTimeoutSeconds = 1.0;
        // The cap counts the base64 text, not the decoded video: one copy fits with 100 characters
        // to spare, while two copies go over.
        promo.MaxDownloadBytes = good.size() + 100;
        m_World.Step(0.02f);
        ASSERT_TRUE(promo.IsDownloading());
        // A wall-clock limit ends the loop if a download never finishes. Step advances only game
        // time, so the short sleep gives the server real time to answer.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (promo.IsDownloading() && std::chrono::steady_clock::now() < giveUp) {
            m_World.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(promo.IsDownloading());
        m_World.Step(0.02f);

        auto* player = screen->GetComponent<engine::VideoPlayer>();
        if (c.Kept) {
            EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{VideoAdPlayer::k_FileName});
            // Comparing with the decoded size shows that the file holds the video's bytes and not
            // the longer base64 text.
            EXPECT_TRUE(fs::file_size(m_Dir / VideoAdPlayer::k_FileName) == ClipBytes().size());
            EXPECT_EQ(player->Url(), "file://" + (m_Dir / VideoAdPlayer::k_FileName).string());
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_TRUE(screen->ActiveSelf());
        } else {
            // The message is built only when the expectation fails, which means the list has an
            // entry, so front() is not called on an empty list.
            EXPECT_TRUE(FilesInDataFolder().empty()) << "left behind: " << FilesInDataFolder().front();
            EXPECT_FALSE(player->IsPrepared());
            EXPECT_FALSE(screen->ActiveSelf());
        }
        // The object goes before the next case empties the folder and starts another server. The
        // promo and screen references must not be used after this.
        m_World.Destroy(promo.Object());
        m_World.Step(0.02f);
    }
}

TEST_F(VideoAdPlayerTest, AFailedDownloadLeavesAnEarlierVideoAlone) {
    const std::string earlier = "earlier bytes";
    { std::ofstream(m_Dir / VideoAdPlayer::k_FileName, std::ios::binary) << earlier; }
    LoopbackHttpServer server([](int s, const std::string&, const auto&) {
        LoopbackHttpServer::Answer(s, 200, "QUJD", 4); // "ABC": base64, but no video
    });
    engine::SceneObject* screen = nullptr;
    auto& promo = MakePromo<VideoAdPlayer>(screen);
    promo.VideoAdUrlBase64 = server.Url();
    // The i == 0 test lets the first step run, since nothing is downloading before it. After that
    // the loop ends with the download or after 2000 rounds.
    for (int i = 0; i < 2000 && (i == 0 || promo.IsDownloading()); ++i) {
        m_World.Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{VideoAdPlayer::k_FileName});
    // The earlier file has 13 bytes and the served text decodes to 3, so an overwrite would change
    // the size.
    EXPECT_EQ(fs::file_size(m_Dir / VideoAdPlayer::k_FileName), earlier.size());
    EXPECT_FALSE(screen->GetComponent<engine::VideoPlayer>()->IsPrepared());
}

TEST_F(VideoAdPlayerTest, TheBuiltInClipIsWrittenAndPlaysAtOnce) {
    engine::SceneObject* screen = nullptr;
    auto& promo = MakePromo<VideoAdPlayerChunks>(screen);
    EXPECT_EQ(promo.base64video, BuiltInPromoClip::Base64());
    m_World.Step(0.02f);
    EXPECT_EQ(FilesInDataFolder(), std::vector<std::string>{VideoAdPlayerChunks::k_FileName});
    EXPECT_TRUE(screen->GetComponent<engine::VideoPlayer>()->IsPlaying());
}

TEST_F(VideoAdPlayerTest, ABrokenBuiltInClipWritesNothing) {
    // The two texts fail at different stages: one does not decode, while the other is cut at 2000
    // characters, a multiple of four, so it ends on a whole base64 group and fails as a video.
    for (const std::string& text : {std::string("not base64 at all!"), BuiltInPromoClip::Base64().substr(0, 2000)}) {
        engine::SceneObject* screen = nullptr;
        auto& promo = MakePromo<VideoAdPlayerChunks>(screen);
        promo.base64video = text;
        m_World.Step(0.02f);
        EXPECT_TRUE(FilesInDataFolder().empty());
        EXPECT_FALSE(screen->GetComponent<engine::VideoPlayer>()->IsPrepared());
        m_World.Destroy(promo.Object());
        m_World.Step(0.02f);
    }
}

} // namespace
