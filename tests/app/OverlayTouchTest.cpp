// Every pop-up and overlay of the shipped game takes the touches that land on it: a tap anywhere
// on it - its panel, its text, its backdrop, the gap between its buttons - reaches one of its own
// controls or nothing, never a control of a screen beneath it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "common/ShippedStartScene.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerInput.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTouchArea.h"
#include "ui/UiManager.h"

namespace {

constexpr int k_Width = 540;
constexpr int k_Height = 960;
constexpr float k_Step = 20.0f; // screen pixels between the tapped points

engine::SceneObject* FindNamed(engine::SceneObject& i_Root, const std::string& i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

// The shipped game on its start screen, for one case.
struct Game {
    Game() {
        world = shipped::StartScene(11, "Tester", 50);
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        Run(1.0f);
    }
    ~Game() {
        world.reset();
        engine::Log::SetEnabled(true);
    }
    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) world->Step(App::k_HeadlessFrame);
    }
    engine::SceneObject& Named(const std::string& i_Name) {
        engine::SceneObject* found = FindNamed(ui->Object(), i_Name);
        if (!found) throw std::runtime_error("no object named " + i_Name);
        return *found;
    }
    // Whether the object lies on the overlay or on a screen drawn over it.
    bool OnOrOver(const engine::SceneObject& i_Object, const engine::SceneObject& i_Overlay) const {
        const std::vector<engine::UiScreen*> order = engine::UiLayout::DrawOrder(*world);
        const auto rank = [&](const engine::SceneObject& o) {
            const engine::UiScreen* screen = o.GetComponentInParent<engine::UiScreen>();
            for (std::size_t i = 0; i < order.size(); ++i)
                if (order[i] == screen) return static_cast<int>(i);
            return -1;
        };
        return &i_Object == &i_Overlay || i_Object.IsDescendantOf(i_Overlay) || rank(i_Object) > rank(i_Overlay);
    }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;
    engine::UiLayout layout{k_Width, k_Height};
};

using Root = engine::Ref<engine::SceneObject> UiManager::*;

struct OverlayCase {
    const char* Name;
    // Brings up what lies beneath, then the overlay; returns the overlay's root.
    std::function<engine::SceneObject&(Game&)> Open;
    // A control or screen beneath that a tap through the overlay would reach; it must be up.
    const char* Beneath;
    // What the overlay draws over the screens beneath, when not the whole screen.
    const char* Region = nullptr;
};

engine::SceneObject& InDuel(Game& t, void (UiManager::*i_Open)(), Root i_Root) {
    t.game->Match = 0;
    t.game->Tournament();
    t.Run(2.0f);
    (t.ui->*i_Open)();
    t.Run(1.0f);
    return *(t.ui->*i_Root);
}

engine::SceneObject& OverStart(Game& t, void (UiManager::*i_Open)(), Root i_Root) {
    t.ui->StartScreenUI();
    t.Run(0.5f);
    (t.ui->*i_Open)();
    t.Run(1.0f);
    return *(t.ui->*i_Root);
}

// The advert and banner overlays follow the ad network frame by frame; shown by hand here, and
// looked at before the next frame would hide them again.
engine::SceneObject& Advert(Game& t, const char* i_Screen) {
    t.ui->TournamentFailedUI();
    t.ui->ShowReviveYesOrNo();
    t.Run(1.0f);
    engine::SceneObject& screen = t.Named(i_Screen);
    screen.SetActive(true);
    return screen;
}

const OverlayCase k_Cases[] = {
    {"shield offer over the duel",
     [](Game& t) -> engine::SceneObject& { return InDuel(t, &UiManager::ShieldYesNo, &UiManager::ShieldYesNoCanvas); },
     "DuelTouchArea"},
    {"extra bullet offer over the duel",
     [](Game& t) -> engine::SceneObject& {
         return InDuel(t, &UiManager::BulletYesNo, &UiManager::ExtraBulettYesNoCanvas);
     },
     "DuelTouchArea"},
    {"revive offer over the lost tournament",
     [](Game& t) -> engine::SceneObject& {
         t.ui->TournamentFailedUI();
         t.Run(0.5f);
         t.ui->ShowReviveYesOrNo();
         t.Run(1.0f);
         return *t.ui->ReviveRewardVideoCanvas;
     },
     "TournamentFailedCanvas"},
    {"store over the start screen",
     [](Game& t) -> engine::SceneObject& { return OverStart(t, &UiManager::OpenShop, &UiManager::ShopCanvas); },
     "TournamentButton"},
    {"try-once offer over the store",
     [](Game& t) -> engine::SceneObject& {
         OverStart(t, &UiManager::OpenShop, &UiManager::ShopCanvas);
         t.ui->ShowTryCanvas();
         t.Run(1.0f);
         return *t.ui->TryItOnceCanvas;
     },
     "ShopCanvas"},
    {"extra cash offer",
     [](Game& t) -> engine::SceneObject& {
         return OverStart(t, &UiManager::RewardVideoPopUp, &UiManager::RewardVideoCanvas);
     },
     nullptr},
    {"prize wheel", [](Game& t) -> engine::SceneObject& { return OverStart(t, &UiManager::HappyWheelUI, &UiManager::HappyWheelCanvas); },
     nullptr},
    {"chests", [](Game& t) -> engine::SceneObject& { return OverStart(t, &UiManager::OpenChestsUI, &UiManager::ChestsCanvas); },
     nullptr},
    {"tournament rewards",
     [](Game& t) -> engine::SceneObject& {
         return OverStart(t, &UiManager::OpenTournamentRewardPanel, &UiManager::TournamentRewardChestCanvas);
     },
     nullptr},
    {"advert over the revive offer", [](Game& t) -> engine::SceneObject& { return Advert(t, "AdvertCanvas"); },
     "ReviveYesButton"},
    {"banner over the revive offer", [](Game& t) -> engine::SceneObject& { return Advert(t, "AdBannerCanvas"); },
     "ReviveRewardVideoCanvas", "AdBanner"},
};

TEST(OverlayTouchTest, EveryTapOnAPopUpOrOverlayStaysOnIt) {
    for (const OverlayCase& c : k_Cases) {
        SCOPED_TRACE(c.Name);
        Game g;
        const engine::UiLayout& layout = g.layout;
        engine::SceneObject& overlay = c.Open(g);
        ASSERT_TRUE(overlay.ActiveInHierarchy());
        if (c.Beneath) {
            ASSERT_TRUE(g.Named(c.Beneath).ActiveInHierarchy()) << "the screen beneath is up";
        }
        const engine::SceneObject& region = c.Region ? g.Named(c.Region) : overlay;
        int ownControls = 0;
        int tapped = 0;
        for (float y = k_Step * 0.5f; y < k_Height; y += k_Step)
            for (float x = k_Step * 0.5f; x < k_Width; x += k_Step) {
                const engine::Vec2 point{x, y};
                if (!layout.Covers(region, point)) continue;
                ++tapped;
                const engine::SceneObject* top = layout.TopmostAt(*g.world, point);
                const engine::UiTouchArea* pressed = layout.HitTest(*g.world, point);
                EXPECT_TRUE(top && g.OnOrOver(*top, overlay))
                    << "a tap at " << x << "," << y << " lands on " << (top ? top->Name() : "nothing") << " beneath";
                if (!pressed) continue;
                EXPECT_TRUE(g.OnOrOver(pressed->Object(), overlay))
                    << "a tap at " << x << "," << y << " on " << (top ? top->Name() : "") << " reaches "
                    << pressed->Object().Name() << " beneath";
                if (pressed->Object().IsDescendantOf(overlay)) ++ownControls;
            }
        EXPECT_GT(tapped, 0) << "the overlay shows something";
        if (!c.Region) {
            EXPECT_GT(ownControls, 0) << "its own controls take their taps";
        }
    }
}

// The gap between Watch and No thanks on the revive offer, tapped through
// the pointer as a finger would, leaves the offer up and the lost screen's controls untouched.
TEST(OverlayTouchTest, TheGapBetweenTheReviveOffersButtonsPressesNothing) {
    Game g;
    UiManager* ui = g.ui;
    g.ui->TournamentFailedUI();
    g.Run(0.5f);
    g.ui->ShowReviveYesOrNo();
    g.Run(1.0f);
    const engine::UiBox yes = g.layout.BoxOf(g.Named("ReviveYesButton"));
    const engine::UiBox no = g.layout.BoxOf(g.Named("ReviveNoButton"));
    ASSERT_LT(yes.Right(), no.X);
    const engine::Vec2 gap{0.5f * (yes.Right() + no.X), yes.Y + 0.5f * yes.Height};
    engine::UiPointerInput pointer(*g.world, g.layout);
    EXPECT_FALSE(pointer.Down(gap));
    pointer.Up(gap);
    g.Run(0.5f);
    EXPECT_TRUE(shipped::Shown(ui->ReviveRewardVideoCanvas));
    EXPECT_TRUE(shipped::Shown(ui->TournamentFailedCanvas));
    EXPECT_FALSE(shipped::Shown(ui->TournamentLevelSelectCanvas)) << "give up was not pressed";
}

} // namespace
