/*
 * Checks how a MoneyStack shows, reuses, hides and places its pieces, and at what times its throws
 * put them out. The fixture builds one pool of bundles and one of gold, hands both to a MoneyStack
 * and steps the world by hand, so a test can count the active pieces after a known number of
 * frames. Throws run as routines of that world, so past a throw's first piece nothing appears
 * until the world is stepped. Child order matters as much as visibility: the front child of a pool
 * is the next to be put out, the last child the newest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/MoneyConverter.h"
#include "meta/MoneyStack.h"

namespace {

// A pile with small pools of plain pieces, in a world stepped by a fixed 0.05 s: the throws'
// waits (0.1, 0.2, 0.25 s) then fall on frame boundaries.
class MoneyStackTest : public ::testing::Test {
protected:
    static constexpr float k_Frame = 0.05f;
    // The longest throw tested has 20 bundles, so with 24 pieces each step of it shows a new one.
    // In a smaller pool a reused piece would leave the shown count unchanged, and WatchDoubleBet
    // would miss its time.
    static constexpr int k_Bills = 24;
    static constexpr int k_Gold = 4;

    void SetUp() override {
        world.MakeCurrent();
        // Built as a scene is: the pile's creation hook runs once its pools are set.
        world.BeginBatch();
        engine::SceneObject& place = world.CreateObject("MoneyStackPlace");
        bills = &Pool(place, "SmallBills", "Bundle", k_Bills);
        gold = &Pool(place, "BigMoney", "Gold", k_Gold);
        stack = &place.AddComponent<MoneyStack>();
        stack->SmallBills = bills;
        stack->BigMoney = gold;
        world.EndBatch();
    }

    engine::SceneObject& Pool(engine::SceneObject& i_Place, const char* i_Name, const char* i_Piece, int i_Count) {
        engine::SceneObject& pool = world.CreateObject(i_Name, &i_Place);
        // The numbers follow the child order at creation, so a name still tells where a piece
        // began after the pool has been reordered.
        for (int i = 0; i < i_Count; ++i) world.CreateObject(i_Piece + std::to_string(i), &pool);
        return pool;
    }

    // Looks at each piece's own active flag, so the result does not depend on whether the pool or
    // its parent is active.
    static int Shown(const engine::SceneObject& i_Pool) {
        int shown = 0;
        for (std::size_t i = 0; i < i_Pool.ChildCount(); ++i) shown += i_Pool.Child(i).ActiveSelf() ? 1 : 0;
        return shown;
    }
    static std::vector<std::string> Order(const engine::SceneObject& i_Pool) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < i_Pool.ChildCount(); ++i) names.push_back(i_Pool.Child(i).Name());
        return names;
    }

    // The game times, from the call on, at which pieces appear over i_Seconds after a doubled bet
    // (which clears the table first, so every piece shown counts).
    struct Appearances {
        std::vector<double> Bills;
        std::vector<double> Gold;
    };
    // Polls the shown counts after the call and after each step, and notes the game time whenever
    // a count has risen. Times are therefore exact to one frame, which is enough because the waits
    // are multiples of it.
    Appearances WatchDoubleBet(const MoneyConverter& i_Amount, float i_Seconds) {
        Appearances seen;
        const double start = world.Time().GameTime();
        int shownBills = 0;
        int shownGold = 0;
        auto record = [&] {
            const double now = world.Time().GameTime() - start;
            // Runs once for each newly shown piece, so two pieces appearing in the same frame give
            // two equal times.
            for (; shownBills < Shown(*bills); ++shownBills) seen.Bills.push_back(now);
            for (; shownGold < Shown(*gold); ++shownGold) seen.Gold.push_back(now);
        };
        stack->DoubleBet(i_Amount);
        // Needed before the first step: a throw puts its first piece out inside the call itself,
        // which gives the expected time 0.0.
        record();
        // The added half rounds to the nearest frame count. 4 s at 0.05 s is 80 steps, and a
        // quotient slightly below 80 would otherwise be cut to 79.
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame + 0.5f); ++i) {
            world.Step(k_Frame);
            record();
        }
        return seen;
    }
    // Times from i_From, i_Step apart.
    static std::vector<double> Every(double i_From, double i_Step, int i_Count) {
        // For example, Every(0.5, 0.1, 5) gives 0.5, 0.6, 0.7, 0.8 and 0.9.
        std::vector<double> times;
        for (int i = 0; i < i_Count; ++i) times.push_back(i_From + i_Step * i);
        return times;
    }
    static void ExpectTimes(const std::vector<double>& i_Seen, const std::vector<double>& i_Expected) {
        // Stops the comparison before the loop could index past the shorter list. A fatal
        // assertion leaves just this helper, so the calling test goes on with its next check.
        ASSERT_EQ(i_Seen.size(), i_Expected.size());
        for (std::size_t i = 0; i < i_Seen.size(); ++i) EXPECT_NEAR(i_Seen[i], i_Expected[i], 1e-6) << "piece " << i;
    }

    engine::World world;
    engine::SceneObject* bills = nullptr;
    engine::SceneObject* gold = nullptr;
    MoneyStack* stack = nullptr;
};

TEST_F(MoneyStackTest, CreationHidesEveryPiece) {
    EXPECT_EQ(Shown(*bills), 0);
    EXPECT_EQ(Shown(*gold), 0);
}

// The highest non-zero group alone picks the throw. Below a million bundles come 0.2 s apart: 5
// thousand gives 10, the last at 1.8 s, and 150 thousand gives 20, the last at 3.8 s, still inside
// the 4 s watched. From a million up two pieces of gold come first, at 0 and 0.25 s, and the
// bundles follow from 0.5 s on, 0.1 s apart.
TEST_F(MoneyStackTest, DoubleBetThrowsAStakeSizedByTheHighestGroup) {
    struct Case {
        const char* Name;
        MoneyConverter Amount;
        std::vector<double> Gold;
        std::vector<double> Bills;
    };
    //                                 Sx Qi Qa Tr Bi Mi Ki Coins
    const std::vector<Case> cases = {
        {"coins only", MoneyConverter(0, 0, 0, 0, 0, 0, 0, 750), {}, {0.0}},
        {"5 thousand", MoneyConverter(0, 0, 0, 0, 0, 0, 5, 0), {}, Every(0.0, 0.2, 10)},
        {"12 thousand", MoneyConverter(0, 0, 0, 0, 0, 0, 12, 0), {}, Every(0.0, 0.2, 15)},
        {"150 thousand", MoneyConverter(0, 0, 0, 0, 0, 0, 150, 0), {}, Every(0.0, 0.2, 20)},
        {"2 million", MoneyConverter(0, 0, 0, 0, 0, 2, 0, 0), {0.0, 0.25}, Every(0.5, 0.1, 5)},
        {"3 billion", MoneyConverter(0, 0, 0, 0, 3, 0, 0, 0), {0.0, 0.25}, Every(0.5, 0.1, 10)},
        {"4 quadrillion", MoneyConverter(0, 0, 4, 0, 0, 0, 0, 0), {0.0, 0.25}, Every(0.5, 0.1, 15)},
        {"1 sextillion", MoneyConverter(1, 0, 0, 0, 0, 0, 0, 0), {0.0, 0.25}, Every(0.5, 0.1, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Leftovers of an earlier bet are cleared before the throw.
        stack->AddSmallBill();
        stack->AddBigMoney();
        const Appearances seen = WatchDoubleBet(c.Amount, 4.0f);
        ExpectTimes(seen.Gold, c.Gold);
        ExpectTimes(seen.Bills, c.Bills);
    }
}

// The border lies exactly at one billion: 999,999,999 still adds a bundle, one more adds gold. A
// single call adds one piece to one pool, whatever the amount.
TEST_F(MoneyStackTest, AddMoneyPutsGoldFromABillionUpAndNotesBelow) {
    struct Case {
        const char* Name;
        MoneyConverter Amount;
        bool Gold;
    };
    const std::vector<Case> cases = {
        {"10 coins", MoneyConverter(0, 0, 0, 0, 0, 0, 0, 10), false},
        {"999 million", MoneyConverter(0, 0, 0, 0, 0, 999, 999, 999), false},
        {"1 billion", MoneyConverter(0, 0, 0, 0, 1, 0, 0, 0), true},
        {"1 trillion", MoneyConverter(0, 0, 0, 1, 0, 0, 0, 0), true},
        {"1 sextillion", MoneyConverter(1, 0, 0, 0, 0, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties both pools, since the counts below are totals and would include the piece of the
        // case before.
        stack->HideAll();
        stack->AddMoney(c.Amount);
        EXPECT_EQ(Shown(*gold), c.Gold ? 1 : 0);
        EXPECT_EQ(Shown(*bills), c.Gold ? 0 : 1);
    }
}

TEST_F(MoneyStackTest, ASecondNoteThrowReplacesTheFirstAndKeepsWhatIsShown) {
    stack->ThrowSomeMoney(10);
    const engine::RoutineId first = stack->MoneyThorw;
    for (int i = 0; i < 5; ++i) world.Step(k_Frame); // 0.25 s: bundles at 0 and 0.2
    ASSERT_EQ(Shown(*bills), 2);

    stack->ThrowSomeMoney(3);
    EXPECT_FALSE(world.Routines().IsRunning(first));
    EXPECT_NE(stack->MoneyThorw, first);
    EXPECT_TRUE(world.Routines().IsRunning(stack->MoneyThorw));
    EXPECT_EQ(Shown(*bills), 3) << "the bundles already out stay, the new throw adds at once";
    // Three seconds is longer than the first throw would have needed (its tenth bundle was due at
    // 1.8 s). Had it kept running, its eight remaining bundles would have raised the count to 13
    // instead of 5.
    for (int i = 0; i < 60; ++i) world.Step(k_Frame);
    EXPECT_EQ(Shown(*bills), 5) << "only the second throw's three bundles came after the two";
    EXPECT_FALSE(world.Routines().IsRunning(stack->MoneyThorw));
}

// Each kind of throw keeps its own routine id, so starting one replaces a running throw of the
// same kind and leaves the other alone. The gold throw also puts bundles out after its gold, which
// is why the final count of bills is higher than the note throws alone would give.
TEST_F(MoneyStackTest, GoldAndNoteThrowsRunIndependently) {
    stack->ThrowSomeMoney(4);
    const engine::RoutineId notes = stack->MoneyThorw;
    stack->ThrowSomeGold(2);
    EXPECT_TRUE(world.Routines().IsRunning(notes)) << "a gold throw leaves the note throw running";
    stack->ThrowSomeMoney(4);
    EXPECT_TRUE(world.Routines().IsRunning(stack->GoldThorw)) << "and the other way round";
    for (int i = 0; i < 60; ++i) world.Step(k_Frame);
    EXPECT_EQ(Shown(*gold), 2);
    // One bundle from the replaced throw, four from its replacement, two from the gold throw.
    EXPECT_EQ(Shown(*bills), 7);
}

TEST_F(MoneyStackTest, MoreStepsThanPiecesReuseTheOldestAndNeverGrowThePile) {
    std::vector<engine::Vec3> places;
    for (int i = 0; i < k_Bills; ++i) stack->AddSmallBill();
    ASSERT_EQ(Shown(*bills), k_Bills);
    // After a full round the children are in their first order again, so the index in places
    // equals the bundle's number. The check further down relies on this when it cuts the six
    // letters of "Bundle" off a name and uses the rest as the index.
    for (std::size_t i = 0; i < bills->ChildCount(); ++i) places.push_back(bills->Child(i).LocalPosition());
    EXPECT_EQ(Order(*bills).front(), "Bundle0") << "all out, the oldest is next";

    // Each call takes the front child and moves it to the back, so after three calls bundles 0 to
    // 2 stand last and Bundle3 is next.
    for (int i = 0; i < 3; ++i) stack->AddSmallBill();
    EXPECT_EQ(Shown(*bills), k_Bills);
    const std::vector<std::string> order = Order(*bills);
    EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()),
              (std::vector<std::string>{"Bundle0", "Bundle1", "Bundle2"}));
    EXPECT_EQ(order.front(), "Bundle3");
    // Taken again while still out, a piece keeps its place: the heap keeps its shape.
    for (std::size_t i = 0; i < bills->ChildCount(); ++i)
        EXPECT_EQ(bills->Child(i).LocalPosition(), places[static_cast<std::size_t>(std::stoi(order[i].substr(6)))]);

    // Six calls on four pieces go once round and then take Gold0 and Gold1 again, which leaves
    // Gold2 in front.
    for (int i = 0; i < k_Gold + 2; ++i) stack->AddBigMoney();
    EXPECT_EQ(Shown(*gold), k_Gold);
    EXPECT_EQ(Order(*gold), (std::vector<std::string>{"Gold2", "Gold3", "Gold0", "Gold1"}));
}

// Removing undoes the last add: the newest bundle is hidden and moved from the back of the order
// to the front. The next add therefore picks the same bundle, and as two others are shown it gets
// the third place again.
TEST_F(MoneyStackTest, RemoveMoneyTakesTheNewestBundleWhichComesBackFirst) {
    for (int i = 0; i < 3; ++i) stack->AddSmallBill();
    const engine::Vec3 newestPlace = bills->FindChild("Bundle2")->LocalPosition();

    stack->RemoveMoney();
    EXPECT_FALSE(bills->FindChild("Bundle2")->ActiveSelf());
    EXPECT_TRUE(bills->FindChild("Bundle1")->ActiveSelf());
    EXPECT_EQ(Order(*bills).front(), "Bundle2");

    stack->AddSmallBill();
    EXPECT_TRUE(bills->FindChild("Bundle2")->ActiveSelf());
    EXPECT_EQ(bills->FindChild("Bundle2")->LocalPosition(), newestPlace) << "back on top of the heap";
    EXPECT_EQ(Shown(*bills), 3);
}

TEST_F(MoneyStackTest, ShownPiecesFillTheLowestPlacesSoTheHeapGrowsFromTheTable) {
    // Two bundles side by side in a single row, each 0.2 wide and 0.05 high. Place 0 is at x -0.1,
    // place 1 at x 0.1, and place 4 starts the third layer at height 2 * 0.05 = 0.1.
    stack->BillsLayout = {2, 1, {0.2f, 0.05f, 0.1f}};
    for (int i = 0; i < 5; ++i) stack->AddSmallBill();
    auto at = [&](const char* i_Name) { return bills->FindChild(i_Name)->LocalPosition(); };
    // Two per layer, centred on the pool's node, one bundle's height apart.
    EXPECT_EQ(at("Bundle0"), (engine::Vec3{-0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(at("Bundle1"), (engine::Vec3{0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(at("Bundle2"), (engine::Vec3{-0.1f, 0.05f, 0.0f}));
    EXPECT_EQ(at("Bundle4"), (engine::Vec3{-0.1f, 0.1f, 0.0f}));

    // After a cleared table the next throw starts again at the bottom.
    stack->ClearTable();
    EXPECT_EQ(Shown(*bills), 0);
    // The place comes from how many pieces are shown, not from the piece's number: Bundle5 is next
    // in order, yet it lies at the bottom because the table is empty.
    stack->AddSmallBill();
    EXPECT_EQ(at("Bundle5"), (engine::Vec3{-0.1f, 0.0f, 0.0f}));
}

} // namespace
