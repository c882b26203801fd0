/*
 * Checks how a roll, the loaded chambers, luck and mercy settle a shot and the chamber it stops
 * on, and when mercy applies at all. Both tests pass plain values to static functions, so no world
 * or random draw takes part.
 */
#include <gtest/gtest.h>

#include "duel/ShotDraw.h"

namespace {

struct DecideCase {
    const char* Name;
    float Roll;
    uint8_t Chambers;
    float Luck;
    bool Mercy;
    bool Fail;
    int Target;
};

// Bonus 5 per loaded chamber throughout.
TEST(ShotDrawTest, ARollDecidesTheChamberTheSpinStopsOn) {
    // The limit is luck plus 5 per bullet, and a roll equal to it still hits: 30 + 5 = 35, or 30 +
    // 10 = 40 with two bullets. Bit 0 is chamber 0. In these rows a hit stops on the highest
    // loaded chamber and a miss on the highest empty one, or on 0 if there is none.
    const DecideCase cases[] = {
        {"one bullet, roll under luck+bonus", 35.0f, 0b000001, 30.0f, false, false, 0},
        {"one bullet, roll just over", 35.01f, 0b000001, 30.0f, false, true, 5},
        {"two bullets add twice the bonus", 40.0f, 0b000011, 30.0f, false, false, 1},
        {"empty barrel: a hit stops on chamber 0, empty", 0.0f, 0b000000, 100.0f, false, false, 0},
        {"full barrel: a miss stops on chamber 0, loaded", 100.0f, 0b111111, 0.0f, false, true, 0},
        {"mercy misses whatever the roll", 0.0f, 0b000001, 100.0f, true, true, 5},
        {"luck 100 never misses", 100.0f, 0b000001, 100.0f, false, false, 0},
    };
    for (const DecideCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ShotDraw draw = ShotDraw::Decide(c.Roll, c.Chambers, c.Luck, 5, c.Mercy);
        EXPECT_EQ(draw.Fail, c.Fail);
        EXPECT_EQ(draw.TargetSpot, c.Target);
    }
}

TEST(ShotDrawTest, MercyOnlyForABotAimingAtAHumanOfLuck100) {
    // Each refusal below changes one argument of this accepted case.
    EXPECT_TRUE(ShotDraw::MercyApplies(true, true, 100.0f));
    EXPECT_FALSE(ShotDraw::MercyApplies(true, true, 99.0f));
    EXPECT_FALSE(ShotDraw::MercyApplies(false, true, 100.0f));
    EXPECT_FALSE(ShotDraw::MercyApplies(true, false, 100.0f));
}

} // namespace
