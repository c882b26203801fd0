/*
 * Checks PNG files and screenshots from the outside: pictures are written by the engine, then read
 * back through SDL_image and the file system. The PNG tests hand a PixelBuffer to Png::Write and
 * compare pixels, file sizes and error texts. The recorder tests build screens in a World, call
 * Capture after each change and look at both the returned path and the folder. All tests on the
 * shared fixture use one temporary folder each, which does not exist at the start, so a test that
 * writes a file directly has to create it first.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/core/World.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Png.h"
#include "engine/render/ScreenshotRecorder.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A directory of its own for each test, removed afterwards.
class PngTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rd-render-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id and test name may have left. The
        // folder is not created here, because some tests need it to be missing.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(PngTest, WrittenFileLoadsBackWithTheSamePixels) {
    PixelBuffer image(7, 5);
    image.Clear({0.2f, 0.4f, 0.6f});
    image.Fill({1, 1, 4, 3}, {1.0f, 0.0f, 0.0f, 0.5f});
    fs::create_directories(dir);
    const fs::path path = dir / "frame.png";
    Png::Write(image, path);

    Surface loaded(IMG_Load(path.string().c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    // The loader chooses the surface format from the file. RGBA32 means red, green, blue, alpha in
    // byte order on every machine, which is what makes the byte comparison below valid.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, 7);
    ASSERT_EQ(rgba->h, 5);
    // Rows are compared one by one because SDL may pad them, so its pitch can exceed the 7 * 4 =
    // 28 bytes of pixels.
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                              image.Data() + y * image.Pitch(), static_cast<std::size_t>(image.Pitch())),
                  0)
            << "row " << y;
}

TEST_F(PngTest, AnUnwritablePathIsNamedInTheError) {
    const fs::path path = dir / "missing" / "frame.png";
    try {
        Png::Write(PixelBuffer(2, 2), path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

// A file size limit of i_Bytes for this process while it lives, with the limit's signal ignored,
// so writes beyond it fail as on a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft limit, since an ordinary process cannot raise a hard limit again. The
    // signal has to be ignored before the limit is set: by default SIGXFSZ ends the process, while
    // an ignored one lets the write fail with EFBIG.
    explicit FileSizeLimit(rlim_t i_Bytes) {
        getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Saved;
        limit.rlim_cur = i_Bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Reverse order of the constructor: the limit is lifted while the signal is still ignored.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_SavedHandler);
    }

private:
    rlimit m_Saved{};
    void (*m_SavedHandler)(int) = nullptr;
};

TEST_F(PngTest, AFailedWriteKeepsTheEarlierPictureAndReportsTheCause) {
    fs::create_directories(dir);
    const fs::path path = dir / "frame.png";
    PixelBuffer before(4, 4);
    before.Clear({0.0f, 1.0f, 0.0f});
    Png::Write(before, path);
    const auto size = fs::file_size(path);

    // Noise does not compress, so this picture is far larger than the limit.
    PixelBuffer after(128, 128);
    uint32_t noise = 12345;
    for (int i = 0; i < 128 * 128 * 4; ++i) {
        // The unsigned product wraps at 32 bits, and the top byte is used because the low bits of
        // such a generator repeat in short cycles. The raw picture has 128 * 128 * 4 = 65536
        // bytes, sixteen times the limit.
        noise = noise * 1664525u + 1013904223u;
        after.Data()[i] = static_cast<uint8_t>(noise >> 24);
    }
    try {
        // Lives only inside the try block, so unwinding lifts the limit before the handler runs
        // and the test's own output is not cut short.
        const FileSizeLimit limit(4096);
        Png::Write(after, path);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("File too large"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::file_size(path), size);
    Surface kept(IMG_Load(path.string().c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(kept) << IMG_GetError();
    EXPECT_EQ(kept->w, 4);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"frame.png"}) << "a partial file was left behind";
}

TEST_F(PngTest, AFolderIsReadyOnlyWhenAPictureCanBeWrittenInIt) {
    EXPECT_EQ(ScreenshotRecorder::PrepareDirectory(dir / "new" / "shots"), "");
    EXPECT_TRUE(fs::is_directory(dir / "new" / "shots"));
    EXPECT_TRUE(fs::is_empty(dir / "new" / "shots")) << "the check leaves nothing behind";
    std::ofstream(dir / "file") << "x";
    // A regular file cannot hold a folder. Searching backwards from position 0 matches only at the
    // start, so the reason after the colon may vary between systems.
    EXPECT_EQ(ScreenshotRecorder::PrepareDirectory(dir / "file" / "shots").rfind("cannot be created: ", 0), 0u);
    EXPECT_EQ(ScreenshotRecorder::PrepareDirectory("/proc").rfind("cannot be written: ", 0), 0u);
}

struct NameCase {
    int sequence;
    std::vector<std::string> screens;
    const char* expected;
};

// The number is padded to four digits but not cut, so 12345 keeps all five. Slashes, backslashes
// and spaces become underscores, dots stay, and a plus joins the screens.
TEST(ScreenshotNameTest, SequenceAndScreenNames) {
    const NameCase cases[] = {
        {1, {"StartScreenCanvas"}, "0001_StartScreenCanvas.png"},
        {42, {"InGameCanvas", "MoneyBarCanvas"}, "0042_InGameCanvas+MoneyBarCanvas.png"},
        {7, {}, "0007.png"},
        {12345, {"A"}, "12345_A.png"},
        {3, {"a/b c", "..\\x"}, "0003_a_b_c+.._x.png"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(ScreenshotRecorder::FileName(c.sequence, c.screens), c.expected);
}

class ScreenshotRecorderTest : public PngTest {
protected:
    SceneObject& Screen(const char* i_Name, int i_Order) {
        SceneObject& root = world.CreateObject(i_Name);
        root.AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
        root.AddComponent<UiScreen>().SetSortOrder(i_Order);
        root.AddComponent<UiImage>().SetColor({0.5f, 0.5f, 0.5f});
        return root;
    }

    World world;
};

// Numbers advance only when a picture is written, so the unchanged capture in between uses none
// up. Showing no screen at all counts as a change too and gives a name without a screen part.
TEST_F(ScreenshotRecorderTest, WritesAPictureForEachChangeOfTheShownScreens) {
    SoftwareRenderer renderer(54, 96);
    ScreenshotRecorder recorder(dir / "shots", renderer);
    SceneObject& menu = Screen("Menu", 0);
    SceneObject& bar = Screen("Bar", 5);
    bar.SetActive(false);

    EXPECT_EQ(recorder.Capture(world), dir / "shots" / "0001_Menu.png");
    EXPECT_EQ(recorder.Capture(world), fs::path()) << "nothing changed";
    bar.SetActive(true);
    EXPECT_EQ(recorder.Capture(world), dir / "shots" / "0002_Menu+Bar.png");
    menu.SetActive(false);
    bar.SetActive(false);
    EXPECT_EQ(recorder.Capture(world), dir / "shots" / "0003.png");
    EXPECT_EQ(recorder.Capture(world), fs::path());

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir / "shots")) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"0001_Menu.png", "0002_Menu+Bar.png", "0003.png"}));
    Surface first(IMG_Load((dir / "shots" / "0001_Menu.png").string().c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(first) << IMG_GetError();
    EXPECT_EQ(first->w, 54);
    EXPECT_EQ(recorder.Count(), 3);
}

// With a settle count of 2, the first capture writes, the second finds one unchanged frame and
// returns an empty path, and the third rewrites the file. A new colour alone is no change of
// screens, so the count stays at 1.
TEST_F(ScreenshotRecorderTest, AScreenStillShownAfterTheSettleCountIsDrawnAgainAtRest) {
    SoftwareRenderer renderer(54, 96);
    ScreenshotRecorder recorder(dir / "shots", renderer, 2);
    SceneObject& menu = Screen("Menu", 0);
    const fs::path file = dir / "shots" / "0001_Menu.png";
    ASSERT_EQ(recorder.Capture(world), file);
    // The screen fades to its resting colour after the change was pictured.
    menu.GetComponent<UiImage>()->SetColor({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(recorder.Capture(world), fs::path());
    EXPECT_EQ(recorder.Capture(world), file) << "settled: the same file again";
    EXPECT_EQ(recorder.Capture(world), fs::path()) << "only once";
    Surface settled(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(settled) << IMG_GetError();
    // The middle of the 54 x 96 picture: 48 rows down, then 27 pixels of four bytes.
    const auto* pixel = static_cast<const uint8_t*>(settled->pixels) + 48 * settled->pitch + 27 * 4;
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(recorder.Count(), 1);
}

} // namespace
