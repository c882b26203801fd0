// Cost of the cross-promotion video:
// - decoding the next frame of the built-in clip to an RGBA picture (looping at its end);
// - drawing that picture into the window's video box of a 1080 x 1920 frame;
// - start-up: decoding the built-in clip's base64 text and keeping it as a checked file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "ads/BuiltInPromoClip.h"
#include "engine/core/Base64.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/UiPainter.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoFile.h"

namespace {

namespace fs = std::filesystem;

// The first call decodes the clip and installs it as clip.mp4; the static keeps the path, so later
// calls only return it. The process id in the name keeps simultaneous runs from sharing a folder.
fs::path Folder() {
    static const fs::path s_Folder = [] {
        const fs::path folder = fs::temp_directory_path() / ("rd_bench_video_" + std::to_string(::getpid()));
        const auto bytes = engine::Base64::Decode(BuiltInPromoClip::Base64());
        engine::VideoFile::Install(folder, "clip.mp4", *bytes);
        return folder;
    }();
    return s_Folder;
}

void BM_DecodeFrame(benchmark::State& state) {
    engine::VideoDecoder decoder;
    if (!decoder.Open((Folder() / "clip.mp4").string())) {
        state.SkipWithError(decoder.Error().c_str());
        return;
    }
    std::vector<uint8_t> picture;
    for (auto _ : state) {
        // False is taken as the end of the clip: rewinding and decoding again gives this iteration
        // a picture too, with the rewind inside the timing.
        if (!decoder.NextFrame(picture)) {
            decoder.Rewind();
            decoder.NextFrame(picture);
        }
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_DecodeFrame);

void BM_DrawFrame(benchmark::State& state) {
    engine::VideoDecoder decoder;
    std::vector<uint8_t> picture;
    if (!decoder.Open((Folder() / "clip.mp4").string()) || !decoder.NextFrame(picture)) {
        state.SkipWithError("no frame");
        return;
    }
    engine::PixelBuffer frame(1080, 1920);
    frame.Clear({0.1f, 0.1f, 0.1f, 1.0f});
    // Raised before each draw (1, 2, 3 and so on), so no two draws pass the same id, though the
    // pixels never change.
    uint64_t id = 0;
    for (auto _ : state) {
        engine::UiPainter painter(frame, {{180.0f, 1090.0f}, {198.0f, 352.0f}, 0.0f}, {1, 1, 1, 1});
        painter.Image(picture.data(), decoder.Width(), decoder.Height(), ++id);
        benchmark::DoNotOptimize(frame.Data());
    }
}
BENCHMARK(BM_DrawFrame);

void BM_InstallBuiltInClip(benchmark::State& state) {
    // Fetched before the loop, so installing clip.mp4 is not timed. The loop installs under
    // another name, apart from the file the decoding benchmarks open.
    const fs::path folder = Folder();
    for (auto _ : state) {
        const auto bytes = engine::Base64::Decode(BuiltInPromoClip::Base64());
        benchmark::DoNotOptimize(engine::VideoFile::Install(folder, "videoad.mp4", *bytes));
    }
}
BENCHMARK(BM_InstallBuiltInClip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The error code selects the overload that reports failure instead of throwing, so a folder
    // that cannot be removed still ends in exit code 0.
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
