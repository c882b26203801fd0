/*
 * Checks how the command line reads the screenshot size, its default and the values it refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(ScreenshotSizeOptionTest, TakesWidthByHeightAndDefaultsToTheSmallPortrait) {
    const CommandLine plain = CommandLine::Parse({});
    EXPECT_EQ(plain.ScreenshotWidth, 540);
    EXPECT_EQ(plain.ScreenshotHeight, 960);
    const CommandLine big = CommandLine::Parse({"--screenshot-size", "1080x1920"});
    EXPECT_EQ(big.ScreenshotWidth, 1080);
    EXPECT_EQ(big.ScreenshotHeight, 1920);
}

TEST(ScreenshotSizeOptionTest, RefusesSizesThatAreNotTwoSidesInRange) {
    // The list covers a missing side, a zero or negative side, trailing text, a side above the
    // limit and no number at all.
    for (const std::string bad : {"1080", "x1920", "1080x", "0x960", "540x-1", "540x960x2", "9000x960", "abc", ""})
        EXPECT_THROW(CommandLine::Parse({"--screenshot-size", bad}), UsageError) << '"' << bad << '"';
    // The option without a value is refused too.
    EXPECT_THROW(CommandLine::Parse({"--screenshot-size"}), UsageError);
}

} // namespace
