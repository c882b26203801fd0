/*
 * Steps a World by hand-picked amounts of time and checks where tweens leave plain floats, rects
 * and objects, alongside tests of rect edges, button touch events, mesh copies and the screen
 * size. Most tween tests reach a float through a getter and a setter, let a step or a direct
 * advance move it, and compare it with a value worked out from the elapsed time. GoogleTest builds
 * the fixture anew for each test, so no World carries over. The last test uses static state
 * instead and has to put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreenSize.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, and so are its halves and small multiples, which lets
// positions be compared with plain equality.
constexpr float k_Dt = 0.125f;

class MotionPiecesTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }
    World world;
};

// The follower's setter ignores the value it is given and copies the leader, so it records when it
// ran. One step takes the leader from 0 to 8 * 0.125 = 1, and the follower ends at 1 only if its
// pass comes after the leader's.
TEST_F(MotionPiecesTest, LateTweensMoveAfterTheNormalOnesOfTheSameFrame) {
    auto leader = std::make_shared<float>(0.0f);
    auto follower = std::make_shared<float>(0.0f);
    // Made first, so a single pass in creation order would read the leader's old value.
    world.Tweens()
        .To([follower] { return *follower; }, [follower, leader](float) { *follower = *leader; }, 0.0f, 10.0f)
        .SetUpdate(TweenUpdate::Late);
    world.Tweens().To([leader] { return *leader; }, [leader](float v) { *leader = v; }, 8.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(k_Dt);
    EXPECT_FLOAT_EQ(*leader, 1.0f);
    EXPECT_FLOAT_EQ(*follower, 1.0f);
}

TEST_F(MotionPiecesTest, FixedTweensMoveOnlyByPhysicsSteps) {
    auto value = std::make_shared<float>(0.0f);
    Tween& tween = world.Tweens()
                       .To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                       .SetEase(Ease::Linear)
                       .SetUpdate(TweenUpdate::Fixed);
    EXPECT_EQ(tween.Update(), TweenUpdate::Fixed);
    world.Tweens().Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(*value, 0.0f);
    // The frame loop moves it by each physics step the frame takes.
    world.Time().SetPhysicsStep(0.03125f);
    // A frame of 0.125 s holds four physics steps of 0.03125 s, which together add 0.125 to the
    // value.
    world.Step(k_Dt);
    EXPECT_NEAR(*value, 0.125f, 1e-5f);
    // The first argument drives this tween: 0.125 + 0.25 = 0.375, with the 0.5 unused. The next
    // call overshoots the end, so the value stops at 1 and the tween leaves the active count.
    world.Tweens().AdvanceFixed(0.25f, 0.5f);
    EXPECT_NEAR(*value, 0.375f, 1e-5f);
    world.Tweens().AdvanceFixed(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(*value, 1.0f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(MotionPiecesTest, AnUpdateKindCanIgnoreTheTimeScale) {
    struct Case { bool Ignore; float Expected; };
    // Both cases run in one World and the first tween is still unfinished during the second pass,
    // so each has its own float, kept alive by its lambdas. At scale 0.5 a step is worth 0.0625 s,
    // or the full 0.125 s when the scale is ignored.
    for (Case c : {Case{false, 0.0625f}, Case{true, 0.125f}}) {
        world.Time().SetTimeScale(0.5f);
        auto value = std::make_shared<float>(0.0f);
        world.Tweens()
            .To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetUpdate(TweenUpdate::Normal, c.Ignore);
        world.Step(k_Dt);
        EXPECT_FLOAT_EQ(*value, c.Expected) << c.Ignore;
    }
}

TEST_F(MotionPiecesTest, AnchorPos3DMovesTheAnchoredPositionAndTheLocalDepth) {
    SceneObject& widget = world.CreateObject("Widget");
    UiRect& rect = widget.AddComponent<UiRect>();
    rect.SetAnchoredPosition({10, 20});
    widget.SetLocalPosition({1, 2, 4});
    world.Tweens().AnchorPos3D(rect, {30, 40, 8}, 1.0f).SetEase(Ease::Linear);
    // Four steps make 0.5 s, half the tween: anchored x goes from 10 to 20 and depth from 4 to 6,
    // while local x and y keep 1 and 2.
    for (int i = 0; i < 4; ++i) world.Step(k_Dt);
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{20, 30}));
    EXPECT_EQ(widget.LocalPosition(), (Vec3{1, 2, 6}));
    EXPECT_TRUE(world.Tweens().IsTweening(rect));
}

TEST_F(MotionPiecesTest, EdgeOffsetsFollowPositionSizeAndPivotAndSetOneEdgeAtATime) {
    SceneObject& widget = world.CreateObject("Widget");
    UiRect& rect = widget.AddComponent<UiRect>();
    rect.SetPivot({0.25f, 0.5f});
    rect.SetSizeDelta({100, 40});
    rect.SetAnchoredPosition({10, 0});
    // The lower edge is position minus size times pivot, 10 - 100 * 0.25 = -15 across, and adding
    // the size gives the upper edge, 85.
    EXPECT_EQ(rect.OffsetMin(), (Vec2{-15, -20}));
    EXPECT_EQ(rect.OffsetMax(), (Vec2{85, 20}));
    // Setting one edge holds the other still, so the size has to absorb the change: the width
    // becomes 85 - 0 = 85.
    rect.SetOffsetMin({0, 0});
    EXPECT_EQ(rect.OffsetMax(), (Vec2{85, 20}));
    EXPECT_EQ(rect.SizeDelta(), (Vec2{85, 20}));
    rect.SetOffsetMax({0, 0});
    EXPECT_EQ(rect.OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rect.SizeDelta(), (Vec2{0, 0}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 0}));
}

// A button that writes down, in order, the events and the hooks that follow them.
class HookedButton : public UiButton {
public:
    std::vector<std::string> Log;
    // Events are logged capitalised and hooks in lower case, so one list shows how the two
    // interleave.
    HookedButton() {
        Pressed.Subscribe([this](const UiPointerEvent&) { Log.push_back("Pressed"); });
        Released.Subscribe([this](const UiPointerEvent&) { Log.push_back("Released"); });
        Clicked.Subscribe([this] { Log.push_back("Clicked"); });
        DragBegan.Subscribe([this](const UiPointerEvent&) { Log.push_back("DragBegan"); });
        Dragged.Subscribe([this](const UiPointerEvent&) { Log.push_back("Dragged"); });
        DragEnded.Subscribe([this](const UiPointerEvent&) { Log.push_back("DragEnded"); });
    }

protected:
    void OnPressed(const UiPointerEvent&) override { Log.push_back("pressed hook"); }
    void OnReleased(const UiPointerEvent&) override { Log.push_back("released hook"); }
    void OnDragBegan(const UiPointerEvent&) override { Log.push_back("drag began hook"); }
    void OnDragged(const UiPointerEvent&) override { Log.push_back("dragged hook"); }
    void OnDragEnded(const UiPointerEvent&) override { Log.push_back("drag ended hook"); }
};

TEST_F(MotionPiecesTest, TouchHooksRunRightAfterTheirEvents) {
    HookedButton& button = world.CreateObject("Button").AddComponent<HookedButton>();
    ASSERT_TRUE(button.Press());
    // The first drag after a press reports both the beginning and a move; the second reports a
    // move alone. The release then still clicks, before the drag ends.
    ASSERT_TRUE(button.Drag({3, 0}));
    ASSERT_TRUE(button.Drag({1, 0}));
    ASSERT_TRUE(button.Release(true));
    EXPECT_EQ(button.Log, (std::vector<std::string>{"Pressed", "pressed hook", "DragBegan", "drag began hook",
                                                    "Dragged", "dragged hook", "Dragged", "dragged hook", "Released",
                                                    "released hook", "Clicked", "DragEnded", "drag ended hook"}));
}

TEST_F(MotionPiecesTest, AnOwnCopyOfAMeshLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Mesh>();
    shared->TextureCoordinates = {{0, 0}, {1, 1}};
    MeshFilter& first = world.CreateObject("First").AddComponent<MeshFilter>();
    MeshFilter& second = world.CreateObject("Second").AddComponent<MeshFilter>();
    first.SetSharedMesh(shared);
    second.SetSharedMesh(shared);
    // The filter swaps its shared mesh for the copy and holds it; the returned pointer is just a
    // view of that. A filter without a mesh has nothing to copy and returns null.
    Mesh* own = first.MakeOwnCopy();
    ASSERT_NE(own, nullptr);
    own->TextureCoordinates[1] = {5, 5};
    EXPECT_EQ(shared->TextureCoordinates[1], (Vec2{1, 1}));
    EXPECT_EQ(second.SharedMesh(), shared);
    EXPECT_EQ(first.SharedMesh().get(), own);
    EXPECT_EQ(world.CreateObject("Empty").AddComponent<MeshFilter>().MakeOwnCopy(), nullptr);
}

TEST(UiScreenSizeTest, IsTheReferenceScreenUntilSetAndClampsNegativeSizes) {
    EXPECT_EQ(UiScreenSize::Width(), 1080);
    EXPECT_EQ(UiScreenSize::Height(), 1920);
    UiScreenSize::Set(-5, 1921);
    EXPECT_EQ(UiScreenSize::Width(), 0);
    EXPECT_EQ(UiScreenSize::Height(), 1921);
    // The size is static, so without this reset the values set here would reach later tests in the
    // same process.
    UiScreenSize::Reset();
    EXPECT_EQ(UiScreenSize::Height(), 1920);
}

} // namespace
