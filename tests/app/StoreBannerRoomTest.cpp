// The store stays usable while a banner takes the bottom of the screen: every control of the store
// is where a press reaches it, on every page of both lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "common/ShippedStartScene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiScreenSize.h"
#include "engine/ui/UiTouchArea.h"
#include "meta/StorePages.h"
#include "ui/UiManager.h"

namespace {

// Searches depth-first and tests a parent before its children, so when a name repeats the first
// match in child order wins. Returns null when nothing in the subtree matches.
engine::SceneObject* FindNamed(engine::SceneObject& i_Root, const std::string& i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

// The shown buttons under i_Root whose centre a press does not reach.
void Unreachable(const engine::World& i_World, const engine::UiLayout& i_Layout, const engine::SceneObject& i_Root,
                 std::vector<std::string>& o_Names) {
    // A hidden branch is skipped whole, so controls that are not on show are never reported as out
    // of reach.
    if (!i_Root.ActiveInHierarchy()) return;
    if (i_Root.GetComponent<engine::UiButton>()) {
        // The centre is taken from the unturned box and then turned, so a rotated button is
        // pressed where it appears.
        const auto [box, turn] = i_Layout.Placed(i_Root);
        const engine::Vec2 centre = turn.Apply({box.X + 0.5f * box.Width, box.Y + 0.5f * box.Height});
        // Whatever else answers the press, or nothing at all, counts as a miss for this button.
        if (i_Layout.HitTest(i_World, centre) != i_Root.GetComponent<engine::UiTouchArea>()) o_Names.push_back(i_Root.Name());
    }
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i) Unreachable(i_World, i_Layout, i_Root.Child(i), o_Names);
}

TEST(StoreBannerRoomTest, EveryStoreControlCanBePressedWhileABannerIsShown) {
    engine::UiScreenSize::Set(1080, 1920);
    engine::UiScreenSize::SetDpi(480);
    auto world = shipped::StartScene(5, "Tester", 5);
    UiManager* ui = UiManager::Instance.Get();
    shipped::Run(*world, 1.0f);
    // Raised before the store opens, so the store comes up with the banner already on screen.
    AdsManager::OnBannerShown.Raise();
    ui->OpenShop();
    shipped::Run(*world, 1.0f);
    ASSERT_TRUE(shipped::Shown(ui->ShopCanvas));
    const engine::UiLayout layout(1080, 1920);
    StorePages* pages = world->FindComponent<StorePages>();
    ASSERT_TRUE(pages);
    for (const char* tab : {"GunsTab", "OutfitsTab"}) {
        FindNamed(*ui->ShopCanvas, tab)->GetComponent<engine::UiButton>()->Clicked.Raise();
        shipped::Run(*world, 0.2f);
        // The count is read after the tab press, so it belongs to the chosen list. With 3 pages
        // the checks run on pages 0, 1 and 2.
        for (int page = 0; page < pages->PageCount(); ++page) {
            SCOPED_TRACE(std::string(tab) + " page " + std::to_string(page + 1));
            std::vector<std::string> unreachable;
            Unreachable(*world, layout, *ui->ShopCanvas, unreachable);
            EXPECT_TRUE(unreachable.empty()) << ::testing::PrintToString(unreachable);
            pages->NextPage();
        }
    }
    // The banner events, the screen size and the log switch live outside the world, so they are
    // put back for later tests in the same process. StartScene turned the log off.
    AdsManager::OnBannerHidden.Raise();
    engine::UiScreenSize::Reset();
    engine::Log::SetEnabled(true);
}

} // namespace
