#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "duel/BarrelModel.h"

namespace {

BarrelModel Loaded(std::initializer_list<int> i_Chambers) {
    BarrelModel barrel;
    for (int chamber : i_Chambers) barrel.SetLoaded(chamber, true);
    return barrel;
}

std::string Chambers(const BarrelModel& i_Barrel) {
    std::string out;
    for (int c = 0; c < BarrelModel::k_ChamberCount; ++c) out += i_Barrel.IsLoaded(c) ? '*' : '.';
    return out;
}

// The shot is decided from the model alone: the chamber under the pointer at its angle fires when
// loaded, and is emptied by firing; an empty one clicks and changes nothing.
TEST(BarrelModelTest, TheChamberUnderThePointerDecidesTheShot) {
    struct Case {
        std::initializer_list<int> loaded;
        float angle;
        bool fires;
        const char* after;
    };
    for (const Case& c : {
             Case{{0}, 0.0f, true, "......"},
             Case{{0}, 360.0f * 7, true, "......"},
             Case{{1, 3}, 60.0f, true, "...*.."},
             Case{{1, 3}, -3300.0f, false, ".*.*.."}, // -3300 is 300 degrees: chamber 5
             Case{{5}, -3300.0f, true, "......"},
             Case{{2}, 149.4f, true, "......"},  // nearest chamber is 2
             Case{{2}, 150.0f, true, "......"},  // 2.5 rounds to even
             Case{{3}, 210.0f, false, "...*.."}, // 3.5 rounds to even: chamber 4
             Case{{}, 0.0f, false, "......"},
         }) {
        BarrelModel barrel = Loaded(c.loaded);
        barrel.SetAngle(c.angle);
        SCOPED_TRACE(std::to_string(c.angle) + " " + Chambers(barrel));
        EXPECT_EQ(barrel.FireUnderPointer(), c.fires);
        EXPECT_EQ(Chambers(barrel), c.after);
    }
}

// The drawn stop: a roll at or under the chance stops on the highest loaded chamber, over it on
// the highest empty one, and a spared duelist always misses. The spin's turn ends with the stop
// under the pointer, so firing after it gives the drawn outcome. (Chance is the luck here: no
// bonus per bullet.)
TEST(BarrelModelTest, TheDrawnStopEndsUnderThePointer) {
    struct Case {
        std::initializer_list<int> loaded;
        float roll;
        float chance;
        bool spare;
        bool fail;
        int stop;
        bool fires;
    };
    for (const Case& c : {
             Case{{0}, 30.0f, 30.0f, false, false, 0, true},
             Case{{0}, 30.5f, 30.0f, false, true, 5, false},
             Case{{1, 3}, 0.0f, 50.0f, false, false, 3, true},
             Case{{4, 5}, 99.0f, 50.0f, false, true, 3, false},
             Case{{0, 1}, 0.0f, 100.0f, true, true, 5, false},
             Case{{}, 0.0f, 100.0f, false, false, 0, false},                 // a hit with no bullet clicks
             Case{{0, 1, 2, 3, 4, 5}, 99.0f, 0.0f, false, true, 0, true},    // a miss with all loaded fires
         }) {
        BarrelModel barrel = Loaded(c.loaded);
        SCOPED_TRACE(Chambers(barrel) + " roll " + std::to_string(c.roll));
        barrel.TakeDraw(ShotDraw::Decide(c.roll, barrel.ChamberBits(), c.chance, 0, c.spare), 8);
        EXPECT_EQ(barrel.IsFail(), c.fail);
        EXPECT_EQ(barrel.TargetSpot(), c.stop);
        EXPECT_FLOAT_EQ(barrel.DrawnLuck(), c.roll);
        EXPECT_EQ(barrel.NumSpins(), 8);
        barrel.SetAngle(-barrel.SpinRotation());
        EXPECT_EQ(barrel.ChamberUnderPointer(), c.stop);
        EXPECT_EQ(barrel.FireUnderPointer(), c.fires);
    }
}

TEST(BarrelModelTest, LoadingFillsTheFirstEmptyChamberUntilFull) {
    BarrelModel barrel = Loaded({0, 2});
    EXPECT_EQ(barrel.LoadFirstEmpty(), 1);
    EXPECT_EQ(barrel.LoadFirstEmpty(), 3);
    EXPECT_EQ(barrel.LoadFirstEmpty(), 4);
    EXPECT_EQ(barrel.LoadFirstEmpty(), 5);
    EXPECT_EQ(barrel.LoadFirstEmpty(), -1);
    EXPECT_EQ(barrel.BulletCount(), 6);
    barrel.SetLoaded(6, false);
    barrel.SetLoaded(-1, false);
    EXPECT_EQ(barrel.BulletCount(), 6) << "chambers out of range are ignored";
    barrel.EmptyAll();
    EXPECT_EQ(Chambers(barrel), "......");
}

} // namespace
