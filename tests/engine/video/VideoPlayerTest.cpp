/*
 * Checks video decoding and playback against a generated clip whose frame colours follow from
 * their index. The fixture writes the clip to a directory of its own and makes a world current;
 * the tests then either drive the decoder directly or add a player component and advance the world
 * in fixed steps. Because encoding is lossy, a decoded pixel is matched to the nearest of four
 * known colours, which turns a picture back into a frame number modulo 4. Playback results
 * therefore depend on the sum of the steps and not on real time.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiPictureBook.h"
#include "engine/video/TestMp4.h"
#include "engine/video/VideoDecoder.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Frame i of the test clip is one of four clearly different flat colours.
std::array<uint8_t, 3> ColourOf(int i_Frame) {
    static constexpr std::array<std::array<uint8_t, 3>, 4> k_Colours = {
        {{220, 30, 30}, {30, 200, 40}, {40, 50, 220}, {230, 230, 230}}};
    return k_Colours[static_cast<std::size_t>(i_Frame) % k_Colours.size()];
}

// Which of the four colours a decoded pixel is nearest to.
int NearestColour(const uint8_t* i_Rgba) {
    // The start value lies above the largest possible distance, 3 * 255 * 255 = 195075, so the
    // first colour is accepted at once. Alpha is left out of the sum, and on a tie the lower index
    // wins.
    int best = -1, bestDistance = 1 << 30;
    for (int i = 0; i < 4; ++i) {
        const auto c = ColourOf(i);
        int d = 0;
        for (int k = 0; k < 3; ++k) d += (i_Rgba[k] - c[static_cast<std::size_t>(k)]) * (i_Rgba[k] - c[static_cast<std::size_t>(k)]);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

// Gives a test its own clip and world. If writing the clip fails, the assertion in SetUp keeps the
// test body from running, while TearDown still removes the directory.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests that run in parallel processes from writing to or
        // deleting the same directory.
        m_Dir = fs::temp_directory_path() / ("rd_video_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Dir);
        m_Clip = (m_Dir / "clip.mp4").string();
        // Eight frames at 10 a second make 0.8 s of video; the step counts and loop counts in the
        // tests below are worked out from this length.
        ASSERT_TRUE(WriteTestMp4(m_Clip, 32, 16, 8, 10, ColourOf));
        m_World.MakeCurrent();
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    fs::path m_Dir;
    std::string m_Clip;
    engine::World m_World;
};

TEST_F(VideoPlayerTest, TheDecoderReadsEveryFrameAndRewinds) {
    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(m_Clip)) << decoder.Error();
    EXPECT_EQ(decoder.Width(), 32);
    EXPECT_EQ(decoder.Height(), 16);
    EXPECT_DOUBLE_EQ(decoder.FrameRate(), 10.0);
    std::vector<uint8_t> picture;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(decoder.NextFrame(picture)) << "pass " << pass << " frame " << i;
            ASSERT_EQ(picture.size(), 32u * 16u * 4u);
            // Samples the middle of the picture: row 8 of 32 pixels plus column 16 is pixel 272,
            // at byte 1088 with four bytes a pixel. Rows are taken to follow each other without
            // padding, as the size check above requires.
            EXPECT_EQ(NearestColour(&picture[(8 * 32 + 16) * 4]), i % 4) << "pass " << pass << " frame " << i;
        }
        EXPECT_FALSE(decoder.NextFrame(picture));
        // The rewind comes after the decoder has reported the end, so the second pass also shows
        // that reading can resume from there.
        ASSERT_TRUE(decoder.Rewind());
    }
}

TEST_F(VideoPlayerTest, FilesThatAreNoPlayableMp4AreRefused) {
    const auto write = [&](const std::string& i_Name, const std::string& i_Bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream((m_Dir / i_Name).string(), std::ios::binary) << i_Bytes;
        return (m_Dir / i_Name).string();
    };
    std::string whole;
    {
        std::ifstream in(m_Clip, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The cases cover wrong bytes, no bytes, a cut-off clip, a text answer saved under a video
    // name and a path that was never written. The muxer puts the index after the frames by
    // default, so the first third of the clip lacks a complete one.
    const std::string cases[] = {
        write("garbage.mp4", std::string(5000, '\x5a')),
        write("empty.mp4", ""),
        write("truncated.mp4", whole.substr(0, whole.size() / 3)),
        write("text.mp4", "<html>not found</html>"),
        (m_Dir / "missing.mp4").string(),
    };
    // The intact clip has to pass as well, otherwise a check that refuses everything would satisfy
    // the loop below.
    EXPECT_TRUE(engine::VideoDecoder::IsPlayableMp4(m_Clip));
    for (const std::string& path : cases) {
        std::string error;
        EXPECT_FALSE(engine::VideoDecoder::IsPlayableMp4(path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST_F(VideoPlayerTest, FramesFollowTheGameClockAndLoop) {
    engine::SceneObject& object = m_World.CreateObject("Video");
    auto& player = object.AddComponent<engine::VideoPlayer>();
    int prepared = 0, loops = 0;
    player.Prepared.Subscribe([&] { ++prepared; });
    player.LoopPointReached.Subscribe([&] { ++loops; });
    player.SetUrl("file://" + m_Clip);
    player.Prepare();
    ASSERT_TRUE(player.IsPrepared());
    EXPECT_EQ(prepared, 1);
    player.Play();

    // 10 frames a second in the clip, 40 game frames a second: each video frame stays four frames.
    std::vector<int> shown;
    // Steps add up to 2.0 s, which is 2.5 passes of the 0.8 s clip, hence two loop events with a
    // third pass under way. Entry k of shown is taken after k + 1 steps.
    for (int step = 0; step < 80; ++step) {
        m_World.Step(0.025f);
        shown.push_back(NearestColour(&player.Picture()[(8 * 32 + 16) * 4]));
        EXPECT_EQ(player.FrameIndex() % 4, shown.back());
    }
    // Two seconds of game time: the eight-frame clip has played through twice and looped.
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[4], 1);  // 0.125 s
    EXPECT_EQ(shown[35], 1); // 0.9 s: 0.1 s into the second pass
    EXPECT_TRUE(player.IsPlaying());

    // With the clock stopped the picture stays.
    m_World.Time().SetTimeScale(0.0f);
    const int64_t frozen = player.FrameIndex();
    // On a running clock these ten steps would be 0.25 s, enough to move on by at least two
    // frames.
    for (int step = 0; step < 10; ++step) m_World.Step(0.025f);
    EXPECT_EQ(player.FrameIndex(), frozen);
}

TEST_F(VideoPlayerTest, WithoutLoopingItStopsOnTheLastFrame) {
    auto& player = m_World.CreateObject("Video").AddComponent<engine::VideoPlayer>();
    player.SetLooping(false);
    int loops = 0;
    player.LoopPointReached.Subscribe([&] { ++loops; });
    player.SetUrl(m_Clip);
    player.Play();
    // Three seconds of steps run far past the 0.8 s clip. The end is still announced once through
    // LoopPointReached, and the index stays on 7, the last of frames 0 to 7.
    for (int step = 0; step < 60; ++step) m_World.Step(0.05f);
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.FrameIndex(), 7);
}

TEST_F(VideoPlayerTest, ABadFileReportsAnErrorAndShowsNothing) {
    auto& player = m_World.CreateObject("Video").AddComponent<engine::VideoPlayer>();
    std::ofstream((m_Dir / "bad.mp4").string(), std::ios::binary) << "not a video";
    std::string error;
    player.ErrorReceived.Subscribe([&](const std::string& i_Error) { error = i_Error; });
    player.SetUrl((m_Dir / "bad.mp4").string());
    // Play is called without Prepare, so the failed opening has to surface here, through the event
    // and the player's state.
    player.Play();
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(player.Picture().empty());
}

TEST_F(VideoPlayerTest, ThePictureIsDrawnIntoTheImageBox) {
    auto& player = m_World.CreateObject("Video").AddComponent<engine::VideoPlayer>();
    player.SetUrl(m_Clip);
    player.Prepare();
    const engine::UiPictureBook::Picture* picture = engine::UiPictureBook::Shared().Find(player.PictureName());
    ASSERT_NE(picture, nullptr);
    engine::PixelBuffer frame(100, 60);
    frame.Clear({0, 0, 0, 1});
    // A 64 by 32 box centred on (50, 30) covers x from 18 to 82 and y from 14 to 46. That is why
    // (17, 13) must stay black while (19, 15), just inside the corner, must not.
    engine::UiPainter painter(frame, {{50, 30}, {64, 32}, 0.0f}, {1, 1, 1, 1});
    (*picture)(painter);
    // Inside the box: the clip's first colour; outside it: untouched.
    const auto inside = frame.Pixel(50, 30);
    EXPECT_EQ(NearestColour(inside.data()), 0);
    EXPECT_EQ(frame.Pixel(5, 5), (engine::PixelBuffer::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(frame.Pixel(17, 13), (engine::PixelBuffer::Rgba{0, 0, 0, 255}));
    EXPECT_NE(frame.Pixel(19, 15), (engine::PixelBuffer::Rgba{0, 0, 0, 255}));

    // A new frame on show changes the signature of an otherwise identical drawing.
    const auto sign = [&] {
        // Drawing between the two signature calls yields a value that stands for what was drawn.
        // Box and tint are the same in each call, so a difference can come only from the picture.
        frame.BeginSignature();
        engine::UiPainter signer(frame, {{50, 30}, {64, 32}, 0.0f}, {1, 1, 1, 1});
        (*picture)(signer);
        return frame.EndSignature();
    };
    const uint64_t first = sign();
    EXPECT_EQ(sign(), first);
    player.Play();
    // Three steps make 0.15 s, past the 0.1 s at which the second frame comes on show.
    for (int step = 0; step < 3; ++step) m_World.Step(0.05f);
    EXPECT_NE(sign(), first);
}

} // namespace
