/*
 * Pins the exact wording and rounding of the summary line printed for a run, and of the play time
 * inside it.
 */
#include <gtest/gtest.h>

#include "app/RunSummary.h"

namespace {

TEST(RunSummaryTest, LineTellsGamesFramesPlayWallTimeAndTheFactor) {
    struct Case {
        int games;
        long frames;
        double wall;
        const char* line;
    };
    // Play time is frames / 60: 3360000 frames give 56000 s, or 15h33m20s. The factor is cut, not
    // rounded: 56000 / 18.7 = 2994.65 reads 2994x. With no wall time, 16x fits a floor of 1 ms:
    // 0.01667 / 0.001 = 16.67.
    const Case cases[] = {
        {50, 168515, 4.78, "50 games, 168515 frames, 46m49s of play in 4.78 s: 587x real time"},
        {1, 3000, 0.25, "1 game, 3000 frames, 50s of play in 0.25 s: 200x real time"},
        {1000, 3360000, 18.7, "1000 games, 3360000 frames, 15h33m20s of play in 18.70 s: 2994x real time"},
        // Slower than ten times real time keeps a decimal; a run too short to time stays finite.
        {2, 600, 1.6, "2 games, 600 frames, 10s of play in 1.60 s: 6.2x real time"},
        {0, 1, 0.0, "0 games, 1 frame, 0s of play in 0.00 s: 16x real time"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunSummary::Line(c.games, c.frames, 1.0 / 60.0, c.wall), c.line);
}

// Rounding comes before the split into units, so 59.6 becomes 60 and reads 1m00s, never 60s. A
// negative time counts as zero.
TEST(RunSummaryTest, PlayTimeRoundsToWholeSecondsAndCarries) {
    EXPECT_EQ(RunSummary::PlayTime(59.4), "59s");
    EXPECT_EQ(RunSummary::PlayTime(59.6), "1m00s");
    EXPECT_EQ(RunSummary::PlayTime(3599.5), "1h00m00s");
    EXPECT_EQ(RunSummary::PlayTime(-3), "0s");
}

} // namespace
