/*
 * Proves that the promo clip embedded as Base64 text still decodes to the expected picture. The
 * text is turned into bytes and written to a temporary file, VideoDecoder reads it frame by frame,
 * and the reference frame is compared with a PNG stored beside the tests.
 */
#include "ads/BuiltInPromoClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Base64.h"
#include "engine/video/VideoDecoder.h"

namespace {

namespace fs = std::filesystem;

// The picture the game drew for the clip's reference frame, as RGBA rows.
std::vector<uint8_t> LoadReference(int& o_Width, int& o_Height) {
    // The path comes from the source file's location, so the source tree must be present when the
    // test runs.
    const fs::path path = fs::path(__FILE__).parent_path() / "data" / "promo_clip_reference.png";
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    // An empty result reports failure and leaves the sizes untouched; the caller must check it
    // first.
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    o_Width = rgba->w;
    o_Height = rgba->h;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rgba->w * rgba->h * 4));
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y * rgba->w * 4)], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w * 4));
    SDL_FreeSurface(rgba);
    return pixels;
}

TEST(BuiltInPromoClipTest, ItsFrameIsThePictureTheGameDrew) {
    const auto bytes = engine::Base64::Decode(BuiltInPromoClip::Base64());
    ASSERT_TRUE(bytes.has_value());
    // The process id keeps test runs at the same time from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("rd_builtin_clip_" + std::to_string(::getpid()) + ".mp4");
    { std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size())); }

    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.string())) << decoder.Error();
    EXPECT_DOUBLE_EQ(decoder.FrameRate(), BuiltInPromoClip::FramesPerSecond());
    std::vector<uint8_t> frame;
    int frames = 0;
    std::vector<uint8_t> wanted;
    while (decoder.NextFrame(frame)) {
        // NextFrame reuses the buffer, so the wanted frame is copied before the next one replaces
        // it.
        if (frames == BuiltInPromoClip::ReferenceFrame()) wanted = frame;
        ++frames;
    }
    decoder.Close();
    fs::remove(file);
    EXPECT_GE(frames, 8) << "a few seconds of video";

    int width = 0, height = 0;
    const std::vector<uint8_t> reference = LoadReference(width, height);
    ASSERT_FALSE(reference.empty()) << IMG_GetError();
    ASSERT_EQ(width, 144);
    ASSERT_EQ(height, 256);
    // Equal sizes, here 144 * 256 * 4 = 147456 bytes, are needed because both buffers are read
    // with the same index below.
    ASSERT_EQ(wanted.size(), reference.size());

    // Within the codec's loss: a high peak signal-to-noise ratio over the colour channels. Another
    // picture of the game (its neighbour in the clip) falls well below this.
    const auto psnr = [&](const std::vector<uint8_t>& i_Decoded) {
        double squares = 0;
        std::size_t samples = 0;
        for (std::size_t i = 0; i < reference.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c) {
                const double d = double(i_Decoded[i + c]) - double(reference[i + c]);
                squares += d * d;
                ++samples;
            }
        // The tiny term avoids a division by zero for identical pictures, which score about 138.
        // The limit of 30 allows a mean squared error of about 65, roughly 8 levels per channel.
        return 10.0 * std::log10(255.0 * 255.0 / (squares / double(samples) + 1e-9));
    };
    EXPECT_GT(psnr(wanted), 30.0);
}

} // namespace
