// The framework's run-time helpers: the store pages with their events, quitting, and the small
// list, mesh and enumeration functions.
#include <map>
#include <memory>

#include "AnalyticsFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/UrlOpener.h"
#include "services/Utils.h"
#include "services/ePoolType.h"

namespace {

using ZorvikSDKSlim::Utils;

// Gives the helpers a running manager, since their events go through it, and collects the
// addresses they ask to open.
class UtilsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        engine::Platform::SetHeadless(true);
        engine::UrlOpener::SetHeadlessListener([this](const std::string& i_Address) { opened.push_back(i_Address); });
        MakeManager();
        // The social service needs some frames to start, and events logged before that are
        // dropped.
        Run(0.5);
    }
    void TearDown() override {
        engine::UrlOpener::SetHeadlessListener({});
        engine::Platform::SetHeadless(false);
        AnalyticsFixture::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(UtilsTest, StorePagesOpenWithTheirEventAndNothingForAnEmptyId) {
    struct Case {
        void (*Open)(const std::string&, const std::string&);
        const char* Event;
    };
    // Both openers share one signature, so a function pointer puts them through the same checks;
    // only the event name differs.
    for (const Case& c : {Case{&Utils::OpenUrlStore, "OpenStoreURL"}, Case{&Utils::OpenCrossPromoUrlStore, "OpenCrossPromoUrlStore"}}) {
        SCOPED_TRACE(c.Event);
        opened.clear();
        c.Open("", "ignored");
        EXPECT_TRUE(opened.empty());
        c.Open("com.example.dust&run", "ignored");
        ASSERT_EQ(opened.size(), 1u);
        // The ampersand becomes %26; left as it is, it would end the id and begin another query
        // parameter.
        EXPECT_EQ(opened[0], "https://apps.revolverduel.example/details?id=com.example.dust%26run");
        // Copied by value, because the list returned by Calls is gone at the end of this
        // statement.
        const nlohmann::json last = Calls("social_app_events", "app_event").back();
        EXPECT_EQ(last["name"], c.Event);
    }
    EXPECT_EQ(Utils::GetUrlStore("", "x"), "");
    EXPECT_EQ(Utils::GetFuncName("Level"), "Level");
}

TEST_F(UtilsTest, QuitAsksTheFrontEndToEndTheRun) {
    EXPECT_FALSE(world->QuitRequested());
    Utils::QuitApplication();
    EXPECT_TRUE(world->QuitRequested());
}

TEST(UtilsHelpersTest, ListsMapsMeshesFlagsAndEnumerations) {
    engine::World world;
    world.MakeCurrent();
    engine::SceneObject& kept = world.CreateObject("Kept");
    engine::SceneObject& gone = world.CreateObject("Gone");
    // Two references to the doomed object and a plain null surround the one that must survive.
    std::vector<engine::Ref<engine::SceneObject>> list{&gone, &kept, nullptr, &gone};
    world.Destroy(gone);
    // Completes the destruction without a Step, after which the references to the object read as
    // null.
    world.FlushDestroyed();
    Utils::ClearNullInList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Get(), &kept);

    // The two null entries are neighbours, so an erase that skips the following entry would leave
    // one behind.
    std::map<int, const char*> map{{1, "a"}, {2, nullptr}, {3, nullptr}};
    Utils::ClearNullInDic(&map);
    EXPECT_EQ(map.size(), 1u);
    // A null map must be accepted. The types are spelled out because nullptr gives the compiler
    // nothing to deduce them from.
    Utils::ClearNullInDic<int, const char*, std::less<int>>(nullptr);

    std::unique_ptr<std::map<int, int>> sorted;
    // The first call has to create the map; the second, after an insertion, has to empty it.
    Utils::InitAndClearDic(sorted);
    ASSERT_NE(sorted, nullptr);
    (*sorted)[1] = 1;
    Utils::InitAndClearDic(sorted);
    EXPECT_TRUE(sorted->empty());

    engine::Mesh mesh;
    // The mesh has three vertices and no colours yet, so the helper must size the colour list
    // itself.
    mesh.Vertices.resize(3);
    Utils::SetVertexColor(engine::Color(1.0f, 0.0f, 0.0f), mesh);
    ASSERT_EQ(mesh.Colors.size(), 3u);
    EXPECT_EQ(mesh.Colors[2].r, 1.0f);
    EXPECT_EQ(mesh.Colors[2].g, 0.0f);

    bool flag = false;
    Utils::ToggleBool(flag);
    EXPECT_TRUE(flag);
    Utils::ToggleBool(flag);
    EXPECT_FALSE(flag);
    // Checked at compile time, so adding a value to the enumeration stops the build here.
    static_assert(Utils::GetEnumLength<ePoolType>() == 1);
}

} // namespace
