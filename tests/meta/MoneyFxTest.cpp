/*
 * Times the burst of money notes that flies to the coin icon, stepping a small world in fixed
 * frames. The fixture builds just the UI the effect needs; tests start a burst at a point and read
 * the notes' scale, position and visibility as time passes. Note i waits 0.01 x i seconds, grows
 * for 0.5 s, moves to a way point for 0.5 s, shrinks, then flies to its target and hides 2 s after
 * the burst began. The shrinking absorbs the delay, which is why staggered notes land together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "content/MoneyPileBuilder.h"
#include "content/UiWidgetFactory.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "meta/MoneyBillUI.h"
#include "meta/MoneyFx.h"
#include "ui/UiManager.h"

namespace {

// Positions read back through a chain of parents may differ in the last bits.
void ExpectAt(engine::Vec3 i_Actual, engine::Vec3 i_Expected) {
    // Floats near 900 lie about 6e-5 apart, so this tolerance covers several roundings yet still
    // catches a visible offset.
    EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-3f);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-3f);
    EXPECT_NEAR(i_Actual.z, i_Expected.z, 1e-3f);
}

// The note burst as the money bar carries it: a screen controller whose coin icon sits on a panel,
// and the effect built beside it. Stepped by 5 ms to time the flights.
class MoneyFxTest : public ::testing::Test {
protected:
    // Half the 0.01 s delay between notes, so neighbouring notes start in different frames and the
    // stagger can be measured.
    static constexpr float k_Frame = 0.005f;
    // An observed change lies within one frame after the moment it happened.
    static constexpr double k_Slack = k_Frame * 1.01;

    void SetUp() override {
        world.MakeCurrent();
        // The batch spans building and wiring, so the coin icon is assigned before it closes and
        // before the first step.
        world.BeginBatch();
        ui = &world.CreateObject("UI").AddComponent<UiManager>();
        UiWidgetFactory widgets(world);
        engine::SceneObject& canvas = widgets.Canvas(ui->Object());
        engine::SceneObject& screen = widgets.Screen("MoneyBarCanvas", canvas, 40, engine::Color::Clear());
        // The coin's parent; landing notes punch the scale of this panel, so the tests watch it
        // rather than the icon.
        panel = &widgets.Node("MoneyPanel", screen, UiWidgetFactory::At({1.0f, 1.0f}, {-250.0f, -70.0f}, {440.0f, 100.0f}));
        engine::SceneObject& coin = widgets.Node("CoinIcon", *panel, UiWidgetFactory::At({0.0f, 0.5f}, {55.0f, 0.0f}, {70.0f, 70.0f}));
        ui->UpperBarCoinIcon = &coin;
        fx = &MoneyPileBuilder::BuildMoneyFx(widgets, screen, coin);
        world.EndBatch();
        world.Step(k_Frame);
    }

    MoneyBillUI& Note(std::size_t i_Index) const { return *fx->MoneyBills.at(i_Index); }
    double Now() { return world.Time().GameTime(); }
    // Advances by whole frames and stops at the first one that reaches i_Time. The 1e-9 margin
    // avoids an extra frame when the clock falls short by less than that.
    void StepUntil(double i_Time) {
        while (Now() < i_Time - 1e-9) world.Step(k_Frame);
    }

    // When one note's flight began to grow it, began and ended shrinking it, and hid it.
    struct Flight {
        // Times count from the start of the burst. Each is set once, at the first frame that shows
        // the change, and stays empty if the change never comes.
        std::optional<double> Grow, ShrinkStart, ShrinkEnd, Hidden;
    };
    // Has to be called after every step, because the stages are recognised in order from the
    // note's current scale: a skipped frame would record a change late.
    static void Observe(const MoneyBillUI& i_Note, double i_Now, Flight& io_Flight) {
        const float scale = i_Note.Object().LocalScale().x;
        if (!io_Flight.Grow && scale > 1.0f + 1e-5f) io_Flight.Grow = i_Now;
        // While growing, the scale is also below its full size, so shrinking counts only once the
        // growing time has passed.
        if (io_Flight.Grow && !io_Flight.ShrinkStart && scale < MoneyBillUI::k_GrownScale - 1e-5f &&
            i_Now > *io_Flight.Grow + MoneyBillUI::k_GrowTime)
            io_Flight.ShrinkStart = i_Now;
        if (io_Flight.ShrinkStart && !io_Flight.ShrinkEnd && scale <= 1.0f + 1e-5f) io_Flight.ShrinkEnd = i_Now;
        if (!io_Flight.Hidden && !i_Note.Object().ActiveSelf()) io_Flight.Hidden = i_Now;
    }

    engine::World world;
    UiManager* ui = nullptr;
    engine::SceneObject* panel = nullptr;
    MoneyFx* fx = nullptr;
};

TEST_F(MoneyFxTest, NotesStartHiddenAndABurstShowsThemAllAtTheStart) {
    ASSERT_EQ(fx->MoneyBills.size(), static_cast<std::size_t>(MoneyPileBuilder::k_Notes));
    for (const auto& bill : fx->MoneyBills) EXPECT_FALSE(bill->Object().ActiveSelf());
    const engine::Vec3 start{300.0f, 900.0f, 0.0f};
    // No step follows before the checks, so even notes with a delay must be visible at the start
    // point at once.
    fx->DoPlayMoneyFx(start);
    for (const auto& bill : fx->MoneyBills) {
        EXPECT_TRUE(bill->Object().ActiveSelf());
        ExpectAt(bill->Object().Position(), start);
    }
}

TEST_F(MoneyFxTest, NotesStartStaggeredAndTheLaterOnesShrinkFaster) {
    // The expected times below are worked out from this delay.
    ASSERT_FLOAT_EQ(fx->Delay, 0.01f);
    const double begin = Now();
    fx->DoPlayMoneyFx({300.0f, 900.0f, 0.0f});
    std::vector<Flight> flights(fx->MoneyBills.size());
    // Runs past the landing at 2 s, so hiding is observed for every note.
    while (Now() < begin + 2.2) {
        world.Step(k_Frame);
        for (std::size_t i = 0; i < flights.size(); ++i) Observe(Note(i), Now() - begin, flights[i]);
    }
    for (std::size_t i = 0; i < flights.size(); ++i) {
        SCOPED_TRACE(i);
        const Flight& f = flights[i];
        // The times are dereferenced below, so a stage that was never seen must end the test here.
        ASSERT_TRUE(f.Grow && f.ShrinkStart && f.ShrinkEnd && f.Hidden);
        // For the last note, i = 9, the delay is 0.09 s: it reaches the way point at 1.09 s,
        // shrinks for 0.41 s until 1.50 s and lands at 2.00 s.
        const double delay = 0.01 * static_cast<double>(i);
        EXPECT_GT(*f.Grow, delay - 1e-6);
        EXPECT_LE(*f.Grow, delay + k_Slack);
        // Grow 0.5 s, move 0.5 s, then shrink for what is left of the move time after the delay.
        EXPECT_NEAR(*f.ShrinkStart - *f.Grow, 1.0, k_Slack);
        EXPECT_NEAR(*f.ShrinkEnd - *f.ShrinkStart, std::fabs(0.5 - delay), k_Slack);
        // So every note of the burst lands together, 2 s after it began.
        EXPECT_NEAR(*f.Hidden, 2.0, k_Slack);
    }
    EXPECT_NEAR(*flights.back().Grow, 0.09, k_Slack) << "the last of ten notes starts 0.09 s after the first";
    EXPECT_NEAR(*flights.back().ShrinkEnd - *flights.back().ShrinkStart, 0.41, k_Slack);
}

TEST_F(MoneyFxTest, NotesCrossTheCentreLineAndLandOnAlternateTargetsWithAPunchOfTheCoinPanel) {
    const engine::Vec3 start{300.0f, 900.0f, 0.0f};
    const MoneyBillUI& even = Note(0);
    const MoneyBillUI& odd = Note(1);
    const engine::Vec3 targetA = even.TargetA->Position();
    const engine::Vec3 targetB = odd.TargetB->Position();
    // With equal targets the position checks could not tell the even note's path from the odd
    // one's.
    ASSERT_NE(targetA, targetB);
    const double begin = Now();
    fx->DoPlayMoneyFx(start);

    // Both notes wait at their way point while they shrink (after 1.0 and 1.01 s).
    StepUntil(begin + 1.25);
    EXPECT_EQ(even.Target.Get(), even.TargetA.Get());
    EXPECT_EQ(odd.Target.Get(), odd.TargetB.Get());
    // The way point lies at half the reference width, whatever the start and target are; its
    // height is midway between the two.
    EXPECT_NEAR(even.Object().Position().x, UiWidgetFactory::k_ReferenceSize.x * 0.5f, 1e-3f);
    EXPECT_NEAR(even.Object().Position().y, (start.y + targetA.y) * 0.5f, 1e-3f);
    EXPECT_NEAR(odd.Object().Position().x, UiWidgetFactory::k_ReferenceSize.x * 0.5f, 1e-3f);
    EXPECT_NEAR(odd.Object().Position().y, (start.y + targetB.y) * 0.5f, 1e-3f);
    EXPECT_FALSE(world.Tweens().IsTweening(*panel));

    // The panel returns to its normal scale, so a check at the end alone would miss the punch. Any
    // frame that is off by more than 1e-3 sets this for good.
    bool punched = false;
    while (Now() < begin + 2.3) {
        world.Step(k_Frame);
        punched = punched || std::fabs(panel->LocalScale().x - 1.0f) > 1e-3f;
    }
    EXPECT_TRUE(punched);
    EXPECT_FALSE(even.Object().ActiveSelf());
    ExpectAt(even.Object().Position(), targetA);
    ExpectAt(odd.Object().Position(), targetB);
    // Back at scale 1, a note can grow from its normal size in the next burst.
    EXPECT_EQ(even.Object().LocalScale(), engine::Vec3::One());
    EXPECT_EQ(panel->LocalScale(), engine::Vec3::One()) << "the punch ends where it started";
}

TEST_F(MoneyFxTest, ABurstDuringABurstStartsTheNotesOver) {
    const double begin = Now();
    fx->DoPlayMoneyFx({300.0f, 900.0f, 0.0f});
    // Interrupts the notes at about the way point, halfway through the first burst.
    StepUntil(begin + 1.0);
    fx->DoPlayMoneyFx({700.0f, 500.0f, 0.0f});
    // The first flights would have ended at 2 s; the notes fly on with the second burst.
    StepUntil(begin + 2.2);
    for (const auto& bill : fx->MoneyBills) EXPECT_TRUE(bill->Object().ActiveSelf());
    // The second burst began at 1 s and so lands at 3 s; the extra 0.1 s leaves room for the last
    // frame.
    StepUntil(begin + 3.1);
    for (const auto& bill : fx->MoneyBills) EXPECT_FALSE(bill->Object().ActiveSelf());
}

TEST_F(MoneyFxTest, ASecondEffectRemovesItselfAndTheFirstPlaysTheBurst) {
    ASSERT_EQ(MoneyFx::Instance.Get(), fx);
    engine::SceneObject& other = world.CreateObject("SecondMoneyFx");
    // Becomes empty when the object is destroyed, so it can be tested after the removal, when the
    // plain reference may no longer be used.
    engine::Ref<engine::SceneObject> otherRef(&other);
    engine::SceneObject& otherNote = world.CreateObject("Note", &other);
    otherNote.SetActive(false);
    MoneyFx& second = other.AddComponent<MoneyFx>();
    second.MoneyBills.emplace_back(&otherNote.AddComponent<MoneyBillUI>());
    // The second effect removes its object by the end of this step.
    world.Step(k_Frame);
    EXPECT_FALSE(otherRef) << "the second effect's object is gone";
    EXPECT_EQ(MoneyFx::Instance.Get(), fx);

    // Plays through the shared instance, to show that the removal left the first effect usable.
    MoneyFx::Instance->DoPlayMoneyFx({300.0f, 900.0f, 0.0f});
    EXPECT_TRUE(Note(0).Object().ActiveSelf());
}

} // namespace
