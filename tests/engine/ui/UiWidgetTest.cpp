/*
 * Tests buttons, text inputs, scroll views and the router that picks a widget by its name, all
 * without drawing anything. The tests call the widgets' own input methods, or the router that
 * passes input on to them, and compare return values and recorded events with the expected ones.
 * Events of buttons and touch areas go into one log shared through the fixture, so a comparison
 * also fixes their order, across widgets too. Two tests clear the log partway to start a new
 * sequence.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/UiTouchArea.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class UiWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }

    UiScreen& Screen(const char* i_Name, int i_Order) {
        auto& screen = world.CreateObject(i_Name).AddComponent<UiScreen>();
        screen.SetSortOrder(i_Order);
        return screen;
    }

    // Records the widget's events as "<tag>.<event>", drags with their delta.
    void Record(UiTouchArea& i_Widget, std::string i_Tag) {
        // The tag is captured by value because the handlers run after Record has returned and its
        // parameter is gone.
        i_Widget.Pressed.Subscribe([this, i_Tag](const UiPointerEvent&) { log.push_back(i_Tag + ".pressed"); });
        i_Widget.Released.Subscribe([this, i_Tag](const UiPointerEvent&) { log.push_back(i_Tag + ".released"); });
        i_Widget.DragBegan.Subscribe([this, i_Tag](const UiPointerEvent&) { log.push_back(i_Tag + ".dragBegan"); });
        // Only the horizontal part is logged, cut to a whole number: a delta of (5, 0) becomes
        // "dragged 5".
        i_Widget.Dragged.Subscribe([this, i_Tag](const UiPointerEvent& e) {
            log.push_back(i_Tag + ".dragged " + std::to_string(static_cast<int>(e.Delta.x)));
        });
        i_Widget.DragEnded.Subscribe([this, i_Tag](const UiPointerEvent&) { log.push_back(i_Tag + ".dragEnded"); });
        if (auto* button = dynamic_cast<UiButton*>(&i_Widget))
            button->Clicked.Subscribe([this, i_Tag] { log.push_back(i_Tag + ".clicked"); });
    }

    World world;
    Names log;
};

struct ClickCase {
    bool interactable;
    bool enabled;
    bool active;
    bool clicks;
};

void PrintTo(const ClickCase& i_Case, std::ostream* o_Out) {
    *o_Out << "interactable " << i_Case.interactable << ", enabled " << i_Case.enabled << ", active " << i_Case.active;
}

class UiButtonClickTest : public UiWidgetTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(UiButtonClickTest, ClickNeedsTheButtonInteractableEnabledAndActive) {
    SceneObject& holder = world.CreateObject("Holder", &Screen("Start", 0).Object());
    auto& button = world.CreateObject("Play", &holder).AddComponent<UiButton>();
    Record(button, "play");
    button.SetInteractable(GetParam().interactable);
    button.SetEnabled(GetParam().enabled);
    // The parent is switched off, not the button, so the case shows that a click also needs the
    // objects above the button to be active.
    holder.SetActive(GetParam().active);

    EXPECT_EQ(button.Click(), GetParam().clicks);
    const Names expected = GetParam().clicks ? Names{"play.pressed", "play.released", "play.clicked"} : Names{};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(button.IsPressed());
}

INSTANTIATE_TEST_SUITE_P(States, UiButtonClickTest,
                         ::testing::Values(ClickCase{true, true, true, true}, ClickCase{false, true, true, false},
                                           ClickCase{true, false, true, false}, ClickCase{true, true, false, false}));

TEST_F(UiWidgetTest, ButtonEventsComeInOrderAndOnlyAnInsideReleaseClicks) {
    auto& button = world.CreateObject("Fire").AddComponent<UiButton>();
    Record(button, "fire");

    EXPECT_FALSE(button.Release()); // nothing pressed
    EXPECT_TRUE(button.Press());
    EXPECT_FALSE(button.Press()); // already pressed
    // A drag without movement is refused and doesn't start dragging, so dragBegan comes with the
    // first real movement, just before that movement's own dragged event.
    EXPECT_FALSE(button.Drag({0, 0}));
    EXPECT_TRUE(button.Drag({5, 0}));
    EXPECT_TRUE(button.Drag({-2, 0}));
    EXPECT_TRUE(button.IsDragging());
    EXPECT_TRUE(button.Release(true));
    EXPECT_EQ(log, (Names{"fire.pressed", "fire.dragBegan", "fire.dragged 5", "fire.dragged -2", "fire.released",
                          "fire.clicked", "fire.dragEnded"}));

    log.clear();
    button.Press();
    button.Release(false);
    EXPECT_EQ(log, (Names{"fire.pressed", "fire.released"}));
    EXPECT_FALSE(button.Drag({1, 0}));
}

TEST_F(UiWidgetTest, ButtonSwitchedOffDuringAPressDoesNotClick) {
    SceneObject& screen = Screen("Duel", 0).Object();
    auto& button = world.CreateObject("Shoot", &screen).AddComponent<UiButton>();
    Record(button, "shoot");

    // Made non-interactable while held: the press still ends, without a click.
    button.Press();
    button.SetInteractable(false);
    button.Release(true);
    // Hidden while held: the press is dropped without events, and the release finds nothing.
    button.SetInteractable(true);
    button.Press();
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.Release(true));
    // A Released handler that hides the screen also stops the click.
    button.Released.Subscribe([&](const UiPointerEvent&) { screen.SetActive(false); });
    EXPECT_FALSE(button.Click());
    // The first two entries are the press that ended without a click, the third is the press
    // dropped by hiding, and the last two come from Click, whose Released handler hid the screen
    // before clicked could fire.
    EXPECT_EQ(log, (Names{"shoot.pressed", "shoot.released", "shoot.pressed", "shoot.pressed", "shoot.released"}));
}

// A limit of 0 means no limit, and length counts characters, not bytes. The typed text is a
// std::string because one case carries a NUL, at which a plain C string would end.
struct TypingCase {
    const char* label;
    std::size_t limit;
    const char* start;
    std::string typed;
    const char* text;
    std::size_t length;
};

void PrintTo(const TypingCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.label; }

class UiTextInputTypingTest : public UiWidgetTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(UiTextInputTypingTest, TypingKeepsToTheLimitAndRefusesControlCharacters) {
    auto& field = world.CreateObject("Name").AddComponent<UiTextInput>();
    field.SetCharacterLimit(GetParam().limit);
    field.SetText(GetParam().start);
    field.Type(GetParam().typed);
    EXPECT_EQ(field.Text(), GetParam().text) << GetParam().label;
    EXPECT_EQ(field.Length(), GetParam().length) << GetParam().label;
}

// Some literals are split because a hex escape takes in every hex digit that follows: \x7f
// directly before d would read as one number. In the second row Bob leaves room for one of the
// four characters, so b is taken and y dropped. In the malformed row the bad bytes vanish and the
// letters around them stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiTextInputTypingTest,
    ::testing::Values(TypingCase{"cut at the limit", 5, "", "Hello world", "Hello", 5},
                      TypingCase{"appends until full", 4, "Bob", "by", "Bobb", 4},
                      TypingCase{"counts characters, not bytes", 3, "", "日本語です", "日本語", 3},
                      TypingCase{"no limit", 0, "", "a long name that goes on", "a long name that goes on", 24},
                      TypingCase{"C0 controls and DEL", 0, "", "a\tb\nc\x7f" "d\r", "abcd", 4},
                      TypingCase{"NUL", 0, "x", std::string("y\0z", 3), "xyz", 3},
                      TypingCase{"C1 control, accent kept", 0, "", "e\xC2\x85\xC3\xA9", "e\xC3\xA9", 2},
                      TypingCase{"malformed bytes", 0, "", "a\xFF" "b\xC0\xAF" "c\xED\xA0\x80" "d\xC3", "abcd", 4},
                      TypingCase{"refused characters take no room", 2, "", "\n\n\nok", "ok", 2}));

TEST_F(UiWidgetTest, TextInputEditsCharactersAndReportsChanges) {
    auto& field = world.CreateObject("Name").AddComponent<UiTextInput>();
    Names changes;
    Names ended;
    field.ValueChanged.Subscribe([&](std::string_view i_Text) { changes.emplace_back(i_Text); });
    field.EditEnded.Subscribe([&](std::string_view i_Text) { ended.emplace_back(i_Text); });
    field.SetCharacterLimit(3);

    // One Type call reports one change with the whole text, not one per character. Zoë fits the
    // limit of 3 although it takes four bytes in UTF-8.
    field.Type("Zoë");
    field.Type("x"); // full: no change, no event
    field.Backspace();
    // Lowering the limit cuts the text at once, from Zo to Z, and reports it as an edit would,
    // hence the third change. The Backspace before it removed both bytes of the ë.
    field.SetCharacterLimit(1);
    field.EndEdit();
    EXPECT_EQ(changes, (Names{"Zoë", "Zo", "Z"}));
    EXPECT_EQ(ended, (Names{"Z"}));
    EXPECT_EQ(field.Length(), 1u);

    // Not interactable: the player's keys do nothing, the game may still set the text.
    field.SetInteractable(false);
    field.Type("q");
    field.Backspace();
    field.EndEdit();
    // SetText works whether or not the field is interactable but still refuses control characters,
    // so the tab goes and A stays.
    field.SetText("\tA");
    EXPECT_EQ(field.Text(), "A");
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(UiWidgetTest, RouterDeliversToTheTopmostWidgetOfTheName) {
    UiScreen& start = Screen("Start", 0);
    UiScreen& popup = Screen("Popup", 10);
    UiScreen& overlay = Screen("Overlay", 0); // same order as Start, made later: above it
    Record(world.CreateObject("Ok", &start.Object()).AddComponent<UiButton>(), "start");
    Record(world.CreateObject("Ok", &popup.Object()).AddComponent<UiButton>(), "popup.lower");
    Record(world.CreateObject("Ok", &popup.Object()).AddComponent<UiButton>(), "popup.upper");
    Record(world.CreateObject("Ok", &overlay.Object()).AddComponent<UiButton>(), "overlay");
    auto& bar = world.CreateObject("PowerBar", &start.Object()).AddComponent<UiTouchArea>();
    Record(bar, "bar");
    UiPointerRouter router(world);
    EXPECT_EQ(router.ShownScreens(), (std::vector<UiScreen*>{&popup, &overlay, &start}));

    // Each Hide uncovers the next screen that holds an Ok, so the three clicks go to popup,
    // overlay and start in turn. Within popup the button created later wins.
    EXPECT_TRUE(router.ClickOn("Ok"));
    popup.Hide();
    EXPECT_TRUE(router.ClickOn("Ok"));
    overlay.Hide();
    EXPECT_TRUE(router.ClickOn("Ok"));
    EXPECT_FALSE(router.ClickOn("Missing"));
    EXPECT_EQ(log, (Names{"popup.upper.pressed", "popup.upper.released", "popup.upper.clicked", "overlay.pressed",
                          "overlay.released", "overlay.clicked", "start.pressed", "start.released", "start.clicked"}));

    // A hold on the power bar: other presses wait, drags follow it, releasing elsewhere is outside.
    log.clear();
    EXPECT_TRUE(router.PressOn("PowerBar"));
    EXPECT_FALSE(router.PressOn("Ok"));
    EXPECT_EQ(router.PressedWidget(), &bar);
    EXPECT_TRUE(router.Drag({3, 0}));
    // Ok only names the place where the finger lifts. The release goes to the bar that holds the
    // press, and Ok gets no event.
    EXPECT_TRUE(router.ReleaseOver("Ok"));
    EXPECT_EQ(router.PressedWidget(), nullptr);
    EXPECT_FALSE(router.Release());
    router.PressOn("Ok");
    router.ReleaseOver("PowerBar");
    EXPECT_EQ(log, (Names{"bar.pressed", "bar.dragBegan", "bar.dragged 3", "bar.released", "bar.dragEnded",
                          "start.pressed", "start.released"}));

    auto& name = world.CreateObject("Name", &start.Object()).AddComponent<UiTextInput>();
    EXPECT_EQ(router.FindWidget<UiTextInput>("Name"), &name);
    EXPECT_EQ(router.FindWidget<UiTextInput>("Ok"), nullptr);
}

TEST_F(UiWidgetTest, ScrollViewFollowsDragsWithinItsContent) {
    auto& view = world.CreateObject("List").AddComponent<UiScrollView>();
    auto& content = world.CreateObject("Items", &view.Object()).AddComponent<UiRect>();
    content.SetAnchoredPosition({10, 20});
    view.SetViewportSize({100, 100});
    view.SetContentSize({150, 300});
    view.SetContent(&content);
    std::vector<Vec2> scrolled;
    view.Scrolled.Subscribe([&](Vec2 i_Offset) { scrolled.push_back(i_Offset); });

    view.Press();
    view.Drag({-20, 50}); // finger left and up: the view moves right and down the content
    EXPECT_EQ(view.Offset(), (Vec2{20, 50}));
    // The content moves against the offset sideways and with it vertically: from its resting place
    // (10, 20), an offset of (20, 50) puts it at (10 - 20, 20 + 50).
    EXPECT_EQ(content.AnchoredPosition(), (Vec2{-10, 70}));
    view.Drag({-100, 500}); // past both ends: held at the content's edge
    // The largest offset is the content size minus the viewport size, (50, 200). The drag would
    // reach (120, 550), so both parts stop at their limit, which the normalized offset gives as 1.
    EXPECT_EQ(view.Offset(), (Vec2{50, 200}));
    EXPECT_EQ(view.NormalizedOffset(), (Vec2{1, 1}));
    view.Drag({0, 10}); // already at the bottom: nothing changes
    view.Release();

    view.SetVertical(false); // the vertical offset goes back to 0
    view.SetContentSize({100, 300}); // nothing left to scroll sideways
    EXPECT_EQ(view.Offset(), (Vec2{0, 0}));
    EXPECT_EQ(content.AnchoredPosition(), (Vec2{10, 20}));
    // Only real changes are reported: the drag at the bottom adds no entry, switching vertical
    // scrolling off gives (50, 0), and the narrower content gives (0, 0).
    EXPECT_EQ(scrolled, (std::vector<Vec2>{{20, 50}, {50, 200}, {50, 0}, {0, 0}}));
}

} // namespace
