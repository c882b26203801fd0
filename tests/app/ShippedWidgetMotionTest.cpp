// The shipped screens' motions by position reach the drawn frame: the power-up buttons slide away
// once granted, and the match-progress cursor travels to the next match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/ShippedStartScene.h"
#include "duel/GameManager.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTouchArea.h"
#include "ui/MatchProgressTween.h"
#include "ui/UiManager.h"

namespace {

// The renderer is built with this size and DrawnPixelsIn clips to it, so both must use the same
// constants.
constexpr int k_Width = 540;
constexpr int k_Height = 960;

// Gives each test a started scene and a renderer. The ui and game pointers refer to objects of
// that scene, so they must not be used once TearDown has destroyed the world.
class ShippedWidgetMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = shipped::StartScene(31, "Tester");
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        Run(0.5f);
    }
    void TearDown() override {
        world.reset();
        engine::Log::SetEnabled(true);
    }
    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) world->Step(App::k_HeadlessFrame);
    }

    // How many pixels inside a box (screen pixels, y up) change when the object's pictures and texts
    // are not drawn: the object's own pixels there. Its motion and state are left alone.
    int DrawnPixelsIn(engine::SceneObject& i_Object, const engine::UiBox& i_Box) {
        // Kept as a copy, so that the second render cannot change it.
        const engine::PixelBuffer with = renderer.Render(*world);
        std::vector<engine::Component*> drawn;
        std::vector<engine::UiImage*> images;
        std::vector<engine::UiLabel*> labels;
        i_Object.GetComponentsInChildren(images);
        i_Object.GetComponentsInChildren(labels);
        drawn.insert(drawn.end(), images.begin(), images.end());
        drawn.insert(drawn.end(), labels.begin(), labels.end());
        // The world is not stepped between the two renders, so the missing pictures and texts are
        // the only difference between them.
        for (engine::Component* c : drawn) c->SetEnabled(false);
        const engine::PixelBuffer& without = renderer.Render(*world);
        for (engine::Component* c : drawn) c->SetEnabled(true);
        const engine::PixelBuffer::Area area = renderer.ToPixels(i_Box);
        int changed = 0;
        // A box on its way off the screen lies partly outside the frame, so the loops are clipped
        // to the pixels that exist.
        for (int y = std::max(0, area.Y0); y < std::min(k_Height, area.Y1); ++y)
            for (int x = std::max(0, area.X0); x < std::min(k_Width, area.X1); ++x) {
                const auto a = with.Pixel(x, y);
                const auto b = without.Pixel(x, y);
                // The three channel differences are added up and must exceed 24: a change of 8 in
                // each gives 24 and does not count, while 9, 8 and 8 give 25 and do.
                if (std::abs(int{a[0]} - int{b[0]}) + std::abs(int{a[1]} - int{b[1]}) + std::abs(int{a[2]} - int{b[2]}) > 24)
                    ++changed;
            }
        return changed;
    }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;
    engine::SoftwareRenderer renderer{k_Width, k_Height};
};

// Follows each button through three moments: at rest, 0.2 s into its slide, and after its end.
// Both the layout box and the drawn pixels are checked, as a box could move without the picture
// following.
TEST_F(ShippedWidgetMotionTest, AGrantedPowerUpSlidesOffTheScreenAndComesBackForTheNextTurn) {
    game->Match = 0;
    game->Tournament();
    Run(2.0f); // the buttons have slid in
    ASSERT_TRUE(shipped::Shown(ui->PowerUpsCanvas));
    struct SlideCase {
        const char* Name;
        // A pointer to member, so the table names the button and the loop looks it up in the
        // current manager.
        engine::Ref<engine::SceneObject> UiManager::*Button;
        std::function<void(UiManager&)> Hide;
        float Direction; // +1 off the right edge, -1 off the left
    };
    const SlideCase cases[] = {
        {"extra bullet", &UiManager::ExtraBulletButton, [](UiManager& u) { u.HideExtraBulletButton(); }, 1.0f},
        {"shield", &UiManager::ShieldButton, [](UiManager& u) { u.HideShieldButton(); }, -1.0f},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::SceneObject& button = *(ui->*c.Button);
        ASSERT_TRUE(button.ActiveInHierarchy());
        const engine::UiBox start = renderer.Layout().BoxOf(button);
        const engine::Vec2 anchored = button.GetComponent<engine::UiRect>()->AnchoredPosition();
        const int standing = DrawnPixelsIn(button, start);
        // The later check asks for less than half of this count, which would mean little if hardly
        // anything had been drawn to begin with.
        ASSERT_GT(standing, 1000) << "drawn where it stands";

        c.Hide(*ui);
        Run(0.2f);
        const engine::UiBox moving = renderer.Layout().BoxOf(button);
        // Multiplying by the direction makes a move the right way positive on both sides: a shift
        // of -80 with direction -1 gives 80, which must exceed half the button's width.
        EXPECT_GT((moving.X - start.X) * c.Direction, 0.5f * start.Width) << "on its way it has left its place";
        EXPECT_LT(DrawnPixelsIn(button, start), standing / 2) << "most of it is no longer drawn where it stood";
        EXPECT_GT(DrawnPixelsIn(button, moving), 0) << "it is drawn on its way";
        // Taps the middle of the old place. Another widget may well answer there, so only the
        // button itself is ruled out.
        const engine::UiTouchArea* pressed =
            renderer.Layout().HitTest(*world, {start.X + start.Width * 0.5f, start.Y + start.Height * 0.5f});
        EXPECT_TRUE(pressed == nullptr || &pressed->Object() != &button)
            << "a tap where it stood no longer reaches it";

        Run(1.0f);
        EXPECT_FALSE(button.ActiveSelf()) << "switched off at the end of its slide";
        // The position is restored while the button is off, so it does not stand off the screen
        // when it is next switched on.
        EXPECT_EQ(button.GetComponent<engine::UiRect>()->AnchoredPosition(), anchored) << "and put back in its place";
        button.SetActive(true);
    }
}

TEST_F(ShippedWidgetMotionTest, TheMatchProgressCursorTravelsToTheNextMatch) {
    MatchProgressTween* progress = world->FindComponent<MatchProgressTween>(true);
    ASSERT_NE(progress, nullptr);
    // Three backgrounds are needed, as the loop reads the one after the current match, up to index
    // 2.
    ASSERT_TRUE(progress->Cursor && progress->Backgrounds.size() == 3);
    engine::SceneObject& cursor = *progress->Cursor;
    // Stops before the final, which has no next match to travel to.
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        game->Match = match;
        ui->TournamentMatchWinUI();
        Run(2.0f);
        // Both places are measured after the run, and the cursor's own pixels are then counted in
        // each.
        const engine::UiBox won = renderer.Layout().BoxOf(progress->Backgrounds[match]->Object());
        const engine::UiBox next = renderer.Layout().BoxOf(progress->Backgrounds[match + 1]->Object());
        EXPECT_GT(DrawnPixelsIn(cursor, next), 20) << "the cursor is drawn on the next match";
        EXPECT_EQ(DrawnPixelsIn(cursor, won), 0) << "and no longer on the one just won";
        // Closes the panel and lets the world step, so the next round opens it afresh.
        ui->DisableAllCanvases();
        Run(0.1f);
    }
}

} // namespace
