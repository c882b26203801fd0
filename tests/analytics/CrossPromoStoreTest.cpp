/*
 * Opens the cross-promotion store page with an empty id and with one full of reserved characters,
 * and checks that only the second yields an address and a logged event.
 */
#include "AnalyticsFixture.h"

#include "engine/core/UrlOpener.h"
#include "services/Utils.h"

namespace {

TEST_F(AnalyticsFixture, TheCrossPromoStorePageIsEncodedLoggedAndSkippedForAnEmptyId) {
    std::vector<std::string> opened;
    const bool wasHeadless = engine::Platform::IsHeadless();
    engine::Platform::SetHeadless(true);
    engine::UrlOpener::SetHeadlessListener([&](const std::string& i_Address) { opened.push_back(i_Address); });
    MakeManager();
    Run(1.0); // the services have started
    ZorvikSDKSlim::Utils::OpenCrossPromoUrlStore("", "123");
    ZorvikSDKSlim::Utils::OpenCrossPromoUrlStore("a b&c=d#e", "");
    Run(0.5);
    engine::UrlOpener::SetHeadlessListener({});
    engine::Platform::SetHeadless(wasHeadless);

    ASSERT_EQ(opened.size(), 1u);
    // Space, ampersand, equals sign and hash become %20, %26, %3D and %23, so the id stays one
    // query value.
    EXPECT_EQ(opened[0], std::string(ZorvikSDKSlim::Utils::k_StorePageBase) + "a%20b%26c%3Dd%23e");
    const auto events = Calls("social_app_events", "app_event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "OpenCrossPromoUrlStore");
    int logged = 0;
    for (const auto& event : events) logged += event["name"] == "OpenCrossPromoUrlStore" ? 1 : 0;
    EXPECT_EQ(logged, 1);
}

} // namespace
