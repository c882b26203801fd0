// The name screen's field as a player meets it: the stored name is there when the screen opens,
// typed text and the caret are drawn, the character limit shows when it is reached, and a name
// that would show nothing is refused with a sign.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/ShippedStartScene.h"
#include "engine/log/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTextInput.h"
#include "frame/StorageManager.h"
#include "ui/UiManager.h"

namespace {

engine::SceneObject* FindNamed(engine::SceneObject& i_Root, const std::string& i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

class NameFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = shipped::StartScene(9, "Ann");
        ui = UiManager::Instance.Get();
        shipped::Run(*world, 0.5f);
        ui->DisplayNameSelectCanvas();
        shipped::Run(*world, 0.1f);
        field = ui->NameInputField.Get();
        ASSERT_NE(field, nullptr);
    }
    void TearDown() override {
        world.reset();
        engine::Log::SetEnabled(true);
    }
    engine::UiLabel& Named(const char* i_Name) {
        engine::SceneObject* object = FindNamed(*ui->NameSelectCanvas, i_Name);
        EXPECT_NE(object, nullptr) << i_Name;
        return *object->GetComponent<engine::UiLabel>();
    }
    // Light pixels inside the field's box: its text and caret on the dark field.
    int LightPixelsInField() {
        engine::SoftwareRenderer renderer(540, 960);
        const engine::PixelBuffer& frame = renderer.Render(*world);
        const engine::PixelBuffer::Area area = renderer.ToPixels(renderer.Layout().BoxOf(field->Object()));
        int light = 0;
        for (int y = area.Y0; y < area.Y1; ++y)
            for (int x = area.X0; x < area.X1; ++x) {
                const auto p = frame.Pixel(x, y);
                if (p[0] + p[1] + p[2] > 450) ++light;
            }
        return light;
    }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    engine::UiTextInput* field = nullptr;
};

TEST_F(NameFieldTest, OpensWithTheStoredNameAndDrawsTypedTextAndTheCaret) {
    EXPECT_EQ(field->Text(), "Ann");
    EXPECT_EQ(field->TextLabel->Text(), std::string("Ann") + engine::UiTextInput::k_Caret);
    const int withName = LightPixelsInField();
    EXPECT_GT(withName, 100);

    // Emptied, the placeholder shows with the caret in front of it.
    for (int i = 0; i < 3; ++i) field->Backspace();
    EXPECT_EQ(field->TextLabel->Text(), "");
    EXPECT_TRUE(field->Placeholder->Object().ActiveInHierarchy());
    EXPECT_EQ(field->Placeholder->Text(), std::string(engine::UiTextInput::k_Caret) + field->PlaceholderText);
    field->Type("Bartholomew");
    EXPECT_FALSE(field->Placeholder->Object().ActiveInHierarchy());
    EXPECT_EQ(field->TextLabel->Text(), std::string("Bartholomew") + engine::UiTextInput::k_Caret);
    EXPECT_GT(LightPixelsInField(), withName + 100) << "a longer name draws more";

    // Confirmed and reopened: the new name is there to edit.
    ui->SetName();
    ASSERT_TRUE(shipped::Shown(ui->StartScreenCanvas));
    ui->DisplayNameSelectCanvas();
    EXPECT_EQ(field->Text(), "Bartholomew");
}

TEST_F(NameFieldTest, ReachingTheLimitShowsInTheCounter) {
    engine::UiLabel& counter = Named("NameLengthCounter");
    EXPECT_EQ(counter.Text(), "3/12");
    const engine::Color normal = counter.Color();
    int reached = 0;
    field->LimitReached.Subscribe([&] { ++reached; });

    field->Type("Maximilian");  // 3 + 10 = 13: the last character does not fit
    EXPECT_EQ(field->Length(), 12u);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(counter.Text(), "12/12");
    EXPECT_NE(counter.Color(), normal);
    shipped::Run(*world, 0.05f);
    EXPECT_GT(std::abs(counter.Object().LocalScale().x - 1.0f), 0.01f) << "the count jumps when a character is dropped";
    shipped::Run(*world, 0.5f);
    EXPECT_FLOAT_EQ(counter.Object().LocalScale().x, 1.0f);

    // Within the limit nothing is signalled, and the count leaves the alert colour below it.
    field->Backspace();
    EXPECT_EQ(counter.Text(), "11/12");
    EXPECT_EQ(counter.Color(), normal);
    field->Type("x");
    EXPECT_EQ(reached, 1);
}

TEST_F(NameFieldTest, ANameThatShowsNothingIsRefusedWithAHint) {
    engine::UiLabel& hint = Named("NameHint");
    EXPECT_FALSE(hint.Object().ActiveInHierarchy());
    struct Case {
        const char* Name;
        bool Accepted;
    };
    const Case cases[] = {
        {"", false},
        {"\u200B", false},             // zero-width space
        {"\u200E\u200F", false},       // direction marks
        {"   ", false},                // blanks
        {" \u2060\uFEFF\u2067 ", false}, // word joiner, byte order mark, isolate
        {"A\u200B", true},
        {"  Jo ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ui->DisplayNameSelectCanvas();
        field->SetText(c.Name);
        ui->SetName();
        shipped::Run(*world, 0.05f);
        if (c.Accepted) {
            EXPECT_EQ(StorageManager::Instance()->PlayerName(), c.Name);
            EXPECT_TRUE(shipped::Shown(ui->StartScreenCanvas));
            StorageManager::Instance()->SetPlayerName("Ann");
            continue;
        }
        EXPECT_EQ(StorageManager::Instance()->PlayerName(), "Ann");
        EXPECT_TRUE(shipped::Shown(ui->NameSelectCanvas));
        EXPECT_TRUE(hint.Object().ActiveInHierarchy());
        // Typing takes the hint away.
        field->Type("B");
        EXPECT_FALSE(hint.Object().ActiveInHierarchy());
    }
}

} // namespace
