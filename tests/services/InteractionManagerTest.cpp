// The rate-us access point of the shipped scene: it reaches the scene's popup through the registry.
#include <gtest/gtest.h>

#include "common/ShippedStartScene.h"
#include "frame/ManagersBase.h"
#include "services/InteractionManager.h"
#include "services/RateUsPopUp.h"

namespace {

TEST(InteractionManagerTest, ShowsClosesAndThemesTheScenesPopup) {
    auto world = shipped::StartScene(5, "Tester");
    shipped::Run(*world, 0.5f);
    engine::Log::SetEnabled(false);
    InteractionManager* access = Managers::Instance()->InteractionManager.Get();
    ASSERT_NE(access, nullptr);
    RateUsPopUp* popup = access->RateUsPopup.Get();
    ASSERT_NE(popup, nullptr);
    // The popup has to start hidden, or the check after showing it would prove nothing.
    ASSERT_FALSE(popup->IsShown());

    access->ShowRateUsPopup();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->CanvasRoot->ActiveInHierarchy());
    access->CloseRateUsPopup();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->CanvasRoot->ActiveInHierarchy());

    EXPECT_EQ(access->getSchemas().size(), popup->Schemas.size());
    // This changes the access point's own schema; the popup takes it over when onSelectedSchema
    // runs.
    access->SelectedSchema.StarOn = "OtherStar";
    access->onSelectedSchema();
    EXPECT_EQ(popup->SelectedSchema.StarOn, "OtherStar");
    // The world is torn down while the log is still off, which also ends the life of access and
    // popup. The log is then switched on again for the tests that follow.
    world.reset();
    engine::Log::SetEnabled(true);
}

} // namespace
