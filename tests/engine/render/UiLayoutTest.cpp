/*
 * Checks where UI rectangles land on the screen, which widget a point hits, and how a press
 * travels to a button. The first fixture builds a canvas of the reference size and offers helpers
 * that hang screens, nodes and buttons under it; tests then ask a UiLayout of some screen size for
 * boxes or hits. Coordinates start at the bottom left with y upwards, and at 540 x 960 one screen
 * pixel is two reference pixels. The pointer tests extend that fixture with a button whose events
 * go into a text log, so both the events and their order can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using namespace engine;

namespace {

// A reference-sized canvas as the content builds it, with screens covering it.
class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<UiRect>().SetSizeDelta(UiLayout::k_ReferenceSize);
    }

    SceneObject& Screen(const char* i_Name, int i_Order) {
        SceneObject& root = Node(i_Name, *canvas, {0, 0}, {1, 1}, {}, {});
        root.AddComponent<UiScreen>().SetSortOrder(i_Order);
        return root;
    }

    SceneObject& Node(const char* i_Name, SceneObject& i_Parent, Vec2 i_Min, Vec2 i_Max, Vec2 i_Position, Vec2 i_Size,
                      Vec2 i_Pivot = {0.5f, 0.5f}) {
        SceneObject& object = world.CreateObject(i_Name, &i_Parent);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.SetAnchorMin(i_Min);
        rect.SetAnchorMax(i_Max);
        rect.SetAnchoredPosition(i_Position);
        rect.SetSizeDelta(i_Size);
        rect.SetPivot(i_Pivot);
        return object;
    }

    // Centre and size are in reference pixels from the parent's bottom-left corner, also when the
    // parent is another button and not a screen.
    UiButton& Button(const char* i_Name, SceneObject& i_Parent, Vec2 i_Centre, Vec2 i_Size) {
        return Node(i_Name, i_Parent, {0, 0}, {0, 0}, i_Centre, i_Size).AddComponent<UiButton>();
    }

    World world;
    SceneObject* canvas = nullptr;
};

// The size is the anchors' span of the parent plus the given size; the pivot point sits at the
// same fraction of that span, moved by the position. For the inset case the width is 1080 - 100 =
// 980, and the left edge is 540 + 10 - 980 / 2 = 60.
struct PlaceCase {
    const char* name;
    Vec2 min, max, position, size, pivot;
    UiBox expected; // in reference pixels, inside the whole reference screen
};

const PlaceCase k_PlaceCases[] = {
    {"stretch", {0, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}, {0, 0, 1080, 1920}},
    {"stretch inset", {0, 0}, {1, 1}, {10, 20}, {-100, -200}, {0.5f, 0.5f}, {60, 120, 980, 1720}},
    {"bottom-left corner", {0, 0}, {0, 0}, {100, 50}, {200, 80}, {0.5f, 0.5f}, {0, 10, 200, 80}},
    {"top-right corner", {1, 1}, {1, 1}, {-100, -50}, {200, 80}, {0.5f, 0.5f}, {880, 1830, 200, 80}},
    {"top-right pivot", {1, 1}, {1, 1}, {0, 0}, {200, 80}, {1, 1}, {880, 1840, 200, 80}},
    {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}, {0, 0}, {540, 960, 200, 80}},
    {"top band", {0, 1}, {1, 1}, {0, 0}, {0, 300}, {0.5f, 1}, {0, 1620, 1080, 300}},
    {"horizontal stretch", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 100}, {0.5f, 0.5f}, {270, 910, 540, 100}},
};

TEST_F(UiLayoutTest, PlacesAnchoredRectanglesAtEveryScale) {
    SceneObject& screen = Screen("S", 0);
    for (const PlaceCase& c : k_PlaceCases) {
        SceneObject& node = Node(c.name, screen, c.min, c.max, c.position, c.size, c.pivot);
        for (float scale : {0.5f, 1.0f}) {
            // Both screen sizes keep the reference's proportions, so there are no bars and each
            // expected number is only multiplied by the scale.
            const UiLayout layout(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
            const UiBox box = layout.BoxOf(node);
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            EXPECT_FLOAT_EQ(box.X, c.expected.X * scale);
            EXPECT_FLOAT_EQ(box.Y, c.expected.Y * scale);
            EXPECT_FLOAT_EQ(box.Width, c.expected.Width * scale);
            EXPECT_FLOAT_EQ(box.Height, c.expected.Height * scale);
        }
    }
}

TEST_F(UiLayoutTest, ChildrenArePlacedInTheirParentsBox) {
    // Its pivot is the bottom-left corner, so it starts at (540 + 100, 960) and ends at (1040,
    // 1160) in reference pixels. Inner hangs 10 inside that far corner, which puts its own corner
    // at (980, 1130), or (490, 565) at half size.
    SceneObject& panel = Node("Panel", Screen("S", 0), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200}, {0, 0});
    SceneObject& inner = Node("Inner", panel, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {1, 1});
    // Objects without a rectangle pass their parent's box on.
    SceneObject& group = world.CreateObject("Group", &panel);
    SceneObject& grouped = Node("Grouped", group, {0, 0}, {1, 1}, {}, {});
    const UiLayout layout(540, 960);
    EXPECT_EQ(layout.BoxOf(panel), (UiBox{320, 480, 200, 100}));
    EXPECT_EQ(layout.BoxOf(inner), (UiBox{490, 565, 25, 10}));
    EXPECT_EQ(layout.BoxOf(grouped), layout.BoxOf(panel));
}

TEST_F(UiLayoutTest, WideScreensHaveBarsAndTallOnesKeepTheirBarsAtTheEdges) {
    const UiLayout wide(1920, 1920);
    EXPECT_FLOAT_EQ(wide.Scale(), 1.0f);
    EXPECT_EQ(wide.ReferenceArea(), (UiBox{420, 0, 1080, 1920}));
    // Taller than 9:16: the reference's width, the screen's whole height.
    const UiLayout tall(540, 1200);
    EXPECT_FLOAT_EQ(tall.Scale(), 0.5f);
    EXPECT_EQ(tall.ReferenceArea(), (UiBox{0, 0, 540, 1200}));
    // A root whose anchors stretch takes the layout's whole area, here 540 x 1200 pixels, so its
    // children reach the real screen edges. The 140 high top bar is 70 pixels, starting at 1200 -
    // 70 = 1130.
    SceneObject& filled = world.CreateObject("Filled");
    UiRect& fill = filled.AddComponent<UiRect>();
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({0, 0});
    SceneObject& screen = Node("S", filled, {0, 0}, {1, 1}, {}, {});
    screen.AddComponent<UiScreen>();
    SceneObject& bottom = Node("Bottom", screen, {0, 0}, {0, 0}, {}, {100, 100}, {0, 0});
    SceneObject& top = Node("TopBar", screen, {0, 1}, {1, 1}, {}, {0, 140}, {0.5f, 1});
    EXPECT_EQ(tall.BoxOf(bottom), (UiBox{0, 0, 50, 50}));
    EXPECT_EQ(tall.BoxOf(top), (UiBox{0, 1130, 540, 70})) << "the top bar stays at the top edge";
    // Only divided by the scale of 0.5. The taller area begins at the screen's bottom, so there is
    // no offset to take off.
    EXPECT_EQ(tall.ToReference({25, 170}), (Vec2{50, 340}));
}

TEST_F(UiLayoutTest, HitTestFindsTheTopmostWidgetThatCanTakeAPress) {
    SceneObject& low = Screen("Low", 5);
    SceneObject& high = Screen("High", 10); // created later but drawn first: a lower sort order
    // Made last but with the lowest order, so its button must lose to PopUp at the point they
    // share.
    SceneObject& base = Screen("Base", 0);
    UiButton& under = Button("Under", low, {500, 500}, {400, 400});
    UiButton& over = Button("Over", low, {500, 500}, {200, 200});
    // Counted from the corner of Under at (300, 300), which puts its centre at (650, 350).
    UiButton& child = Button("Child", under.Object(), {350, 50}, {100, 100}); // right edge, inside Under
    UiButton& popUp = Button("PopUp", high, {900, 1500}, {200, 200});
    UiButton& baseButton = Button("BaseButton", base, {900, 1500}, {100, 100});
    const UiLayout layout(540, 960);
    // Lets the checks use reference pixels; the layout expects screen pixels, which are half of
    // that.
    const auto hit = [&](Vec2 i_Reference) { return layout.HitTest(world, i_Reference * 0.5f); };

    EXPECT_EQ(hit({500, 500}), &over) << "the later sibling lies on top";
    EXPECT_EQ(hit({360, 360}), &under) << "only under covers this point";
    EXPECT_EQ(hit({650, 350}), &child) << "a child lies over its parent";
    EXPECT_EQ(hit({900, 1500}), &popUp) << "the higher sort order lies on top";
    EXPECT_EQ(hit({50, 50}), nullptr);

    // These buttons have no picture, so one that cannot take a press lets it fall through to the
    // button below. Three ways to switch it off are tried in turn.
    over.SetInteractable(false);
    EXPECT_EQ(hit({500, 500}), &under);
    over.SetInteractable(true);
    over.Object().SetActive(false);
    EXPECT_EQ(hit({500, 500}), &under);
    // Disabled before its object is shown again, so the next check depends on the component's
    // switch alone.
    over.SetEnabled(false);
    over.Object().SetActive(true);
    EXPECT_EQ(hit({500, 500}), &under);
    high.SetActive(false);
    EXPECT_EQ(hit({900, 1500}), &baseButton);
}

// What is drawn on top takes the touch: a picture or text over a control keeps the press from it,
// and a press on a control's own picture goes to the control.
TEST_F(UiLayoutTest, WhateverIsDrawnOnTopTakesTheTouch) {
    SceneObject& low = Screen("Low", 0);
    SceneObject& high = Screen("High", 10);
    // Covers 240..840 across and 660..1260 up. The picture and the text on the higher screen lie
    // over parts of it, and Own lies outside it, so a press that Own refuses finds nothing
    // underneath.
    UiButton& under = Button("Under", low, {540, 960}, {600, 600});
    UiButton& own = Button("Own", high, {300, 300}, {200, 200});
    SceneObject& ownFace = Node("Face", own.Object(), {0, 0}, {1, 1}, {}, {});
    ownFace.AddComponent<UiImage>();
    SceneObject& cover = Node("Cover", high, {0, 0}, {0, 0}, {540, 960}, {200, 200});
    UiImage& coverImage = cover.AddComponent<UiImage>();
    SceneObject& text = Node("Text", high, {0, 0}, {0, 0}, {540, 700}, {200, 100});
    UiLabel& label = text.AddComponent<UiLabel>();
    label.SetText("Hello");
    const UiLayout layout(540, 960);
    const auto hit = [&](Vec2 i_Reference) { return layout.HitTest(world, i_Reference * 0.5f); };

    EXPECT_EQ(hit({540, 960}), nullptr) << "a picture over the control takes the press";
    EXPECT_EQ(hit({540, 700}), nullptr) << "so does a text";
    EXPECT_EQ(hit({540, 1200}), &under) << "beside them the control takes it";
    EXPECT_EQ(hit({300, 300}), &own) << "a control's own picture passes the press to it";

    coverImage.SetBlocksPointer(false);
    EXPECT_EQ(hit({540, 960}), &under) << "a picture told to let touches through";
    // Set back to blocking, so that only the transparent colour can be what lets the next press
    // through.
    coverImage.SetBlocksPointer(true);
    coverImage.SetColor(Color::Clear());
    EXPECT_EQ(hit({540, 960}), &under) << "a fully transparent picture is not drawn";
    label.SetText("");
    EXPECT_EQ(hit({540, 700}), &under) << "nor is an empty text";

    // Unlike a bare button, this one has a picture, and that still stops the press although the
    // control refuses it.
    own.SetInteractable(false);
    EXPECT_EQ(hit({300, 300}), nullptr) << "a faded control's picture still takes the press";
    ownFace.SetActive(false);
    EXPECT_EQ(hit({300, 300}), nullptr) << "nothing under it either";
    own.SetInteractable(true);
    ownFace.SetActive(true);

    // Scaled to half about its centre, it takes presses only where it is drawn.
    own.Object().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(hit({300, 300}), &own);
    EXPECT_EQ(hit({230, 230}), nullptr);
    EXPECT_TRUE(layout.Covers(own.Object(), Vec2{300, 300} * 0.5f));
    EXPECT_FALSE(layout.Covers(own.Object(), Vec2{230, 230} * 0.5f));
    own.Object().SetLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(hit({300, 300}), nullptr) << "scaled to nothing it is not there";
    // Turned a quarter about its centre, a tall box takes presses along its width.
    own.Object().SetLocalScale({1, 1, 1});
    own.Object().GetComponent<UiRect>()->SetSizeDelta({40, 200});
    // The box of 40 x 200 now covers 200..400 across and 280..320 up. Without the turn the two
    // checks below would give the opposite results.
    own.Object().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(hit({390, 300}), &own);
    EXPECT_EQ(hit({300, 390}), nullptr);
}

class UiPointerInputTest : public UiLayoutTest {
protected:
    // The base has to run first, since the screen is hung under the canvas it creates. On the
    // layout below the button covers 220..320 across and 430..530 up in screen pixels.
    void SetUp() override {
        UiLayoutTest::SetUp();
        button = &Button("Go", Screen("S", 0), {540, 960}, {200, 200});
        button->Clicked.Subscribe([this] { log.push_back("clicked"); });
        button->Released.Subscribe([this](const UiPointerEvent& e) {
            log.push_back("released at " + std::to_string(static_cast<int>(e.Position.x)));
        });
        button->Dragged.Subscribe([this](const UiPointerEvent& e) {
            log.push_back("dragged " + std::to_string(static_cast<int>(e.Delta.x)) + "," +
                          std::to_string(static_cast<int>(e.Delta.y)));
        });
    }

    UiLayout layout{540, 960}; // half the reference: screen pixels are two reference pixels
    UiButton* button = nullptr;
    std::vector<std::string> log;
};

// Events carry reference pixels: the move by (10, -5) on the screen is logged as 20,-10, and the
// release at x 280 as 560. The log also fixes the order, with the release before the click. Calls
// that reach no widget or change nothing return false and log nothing.
TEST_F(UiPointerInputTest, PressDragAndReleaseReachTheWidgetUnderThePointer) {
    UiPointerInput input(world, layout);
    EXPECT_FALSE(input.Down({10, 10})) << "nothing there";
    EXPECT_FALSE(input.Up({10, 10}));
    ASSERT_TRUE(input.Down({270, 480}));
    EXPECT_FALSE(input.Down({270, 480})) << "one press at a time";
    EXPECT_TRUE(input.Move({280, 475}));
    EXPECT_FALSE(input.Move({280, 475})) << "no movement";
    EXPECT_TRUE(input.Up({280, 475}));
    EXPECT_EQ(log, (std::vector<std::string>{"dragged 20,-10", "released at 560", "clicked"}));
}

TEST_F(UiPointerInputTest, ReleaseAwayFromThePressedWidgetDoesNotClick) {
    UiPointerInput input(world, layout);
    ASSERT_TRUE(input.Down({270, 480}));
    // Column 500 is far outside the button, yet the drag and the release still go to it because it
    // holds the press. Only the click depends on where the pointer is let go.
    input.Move({500, 480});
    EXPECT_TRUE(input.Up({500, 480}));
    EXPECT_EQ(log.back(), "released at 1000");
    EXPECT_EQ(std::count(log.begin(), log.end(), "clicked"), 0);
    EXPECT_EQ(input.PressedWidget(), nullptr);
}

TEST_F(UiPointerInputTest, AWidgetSwitchedOffDuringThePressFreesThePointer) {
    UiPointerInput input(world, layout);
    ASSERT_TRUE(input.Down({270, 480}));
    button->SetEnabled(false);
    EXPECT_FALSE(input.Move({280, 480}));
    button->SetEnabled(true);
    // Succeeds only if the earlier press is gone, since a second press during a held one is
    // refused. Enabling the button again must not bring the old press back.
    EXPECT_TRUE(input.Down({270, 480}));
}

} // namespace
