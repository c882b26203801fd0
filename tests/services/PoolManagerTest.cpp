// The object pool: copies made up front, handed out last first, given back disabled at the origin,
// and all of them given back by a game reset; never more copies than asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/GameManagerBase.h"
#include "services/PoolManagerBase.h"

namespace {

using ZorvikSDKSlim::PoolConfig;

// Gives each test its own world with a pool of one type. AvailableObjects lists the copies that
// wait and ActiveObjects those handed out, and the tests compare both with the number of copies
// built.
class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override { world.MakeCurrent(); }

    // A template that counts the copies it builds.
    engine::Template Counted(const char* i_Name, int& io_Built) {
        // The template keeps a reference to the counter, so the counter must live as long as the
        // pool may still build copies.
        return engine::Template(i_Name, [&io_Built](engine::SceneObject&) { ++io_Built; });
    }

    // The pool with its definition set before its start-up runs, as a scene gives it.
    PoolManager& MakePool(const PoolConfig& i_Config) {
        // Start-up is held back until EndBatch. Without the batch the pool would start with no
        // definition and make no copies.
        world.BeginBatch();
        pool = &world.CreateObject("PoolManager").AddComponent<PoolManager>();
        pool->PoolItemsDefinition[ePoolType::PerProject] = i_Config;
        world.EndBatch();
        return *pool;
    }

    // Keeps the pool's own order, in which the last entry is the next to be handed out.
    std::vector<engine::SceneObject*> Available() const {
        std::vector<engine::SceneObject*> found;
        for (const auto& entry : pool->AvailableObjects.at(ePoolType::PerProject).List) found.push_back(entry.Get());
        return found;
    }
    std::size_t ActiveCount() const { return pool->ActiveObjects.at(ePoolType::PerProject).List.size(); }

    engine::World world;
    // Owned by the world and null until MakePool has run, so the helpers that read it need that
    // call first.
    PoolManager* pool = nullptr;
    int built = 0;
};

TEST_F(PoolManagerTest, SetUpMakesTheAskedCopiesDisabledUnderTheTypesHolder) {
    // The fields in order: whether to use the template list, the single template, the template
    // list, and the number of copies.
    MakePool({false, Counted("Bullet", built), {}, 3});
    EXPECT_EQ(built, 3);
    ASSERT_TRUE(pool->PoolHolder);
    EXPECT_EQ(pool->PoolHolder->Name(), "Pool Holder");
    EXPECT_EQ(pool->PoolHolder->Parent(), &pool->Object());
    engine::SceneObject* holder = pool->PoolHolder->FindChild("PerProject");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(pool->PoolHolderType.at(ePoolType::PerProject).Get(), holder);
    ASSERT_EQ(holder->ChildCount(), 3u);
    for (std::size_t q = 0; q < 3; ++q) {
        EXPECT_EQ(holder->Child(q).Name(), "PerProject Pool " + std::to_string(q));
        EXPECT_FALSE(holder->Child(q).ActiveSelf());
    }
    EXPECT_EQ(Available().size(), 3u);
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(PoolManagerTest, HandsOutTheLastMadeFirstAndMakesOneMoreOnlyWhenEmpty) {
    MakePool({false, Counted("Bullet", built), {}, 3});
    const std::vector<engine::SceneObject*> made = Available();
    // Counts down because the pool takes from the end: made[2] comes first, then made[1] and
    // made[0].
    for (int i = 2; i >= 0; --i) {
        engine::SceneObject* copy = pool->Dequeue(ePoolType::PerProject);
        EXPECT_EQ(copy, made[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(copy->ActiveSelf());
    }
    EXPECT_EQ(built, 3) << "the made copies are handed out without building more";
    // The fourth request finds no copy waiting, so one is built on the spot and placed at the
    // given position. Its name ends without a number, unlike those made at set-up.
    engine::SceneObject* extra = pool->Dequeue(ePoolType::PerProject, {1.0f, 2.0f, 3.0f});
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(built, 4);
    EXPECT_EQ(extra->Name(), "PerProject Pool ");
    EXPECT_EQ(extra->Parent(), pool->PoolHolderType.at(ePoolType::PerProject).Get());
    EXPECT_NEAR(extra->Position().y, 2.0f, 1e-5f);
    EXPECT_EQ(ActiveCount(), 4u);
    EXPECT_TRUE(Available().empty());
    // A copy left disabled.
    pool->Queue(ePoolType::PerProject, *extra);
    engine::SceneObject* quiet = pool->DequeueObject(ePoolType::PerProject);
    EXPECT_EQ(quiet, extra);
    EXPECT_FALSE(quiet->ActiveSelf());
    EXPECT_EQ(built, 4);
}

TEST_F(PoolManagerTest, GivingBackDisablesAtTheOriginOnceAndAdoptsStrangers) {
    MakePool({false, Counted("Bullet", built), {}, 1});
    engine::SceneObject* copy = pool->Dequeue(ePoolType::PerProject, {4.0f, 5.0f, 6.0f});
    // Moved out from under the holder, so the parent check below shows that giving back returns it
    // there.
    copy->SetParent(nullptr);
    pool->Queue(ePoolType::PerProject, *copy);
    // A second entry for the same copy would let the pool hand it to two callers at once.
    pool->Queue(ePoolType::PerProject, *copy);
    EXPECT_EQ(Available(), std::vector<engine::SceneObject*>{copy}) << "given back twice, listed once";
    EXPECT_EQ(ActiveCount(), 0u);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_NEAR(copy->Position().x, 0.0f, 1e-5f);
    EXPECT_EQ(copy->Parent(), pool->PoolHolderType.at(ePoolType::PerProject).Get());
    // Set-up named this copy "PerProject Pool 0"; giving it back drops the number.
    EXPECT_EQ(copy->Name(), "PerProject Pool ");

    // The pool never made this object but takes it in all the same. As the last one added, it is
    // also the next one out.
    engine::SceneObject& stranger = world.CreateObject("Stranger");
    pool->Queue(ePoolType::PerProject, stranger);
    EXPECT_EQ(Available().size(), 2u);
    EXPECT_EQ(pool->Dequeue(ePoolType::PerProject), &stranger);
}

TEST_F(PoolManagerTest, AGameResetGivesEveryHandedOutCopyBack) {
    MakePool({false, Counted("Bullet", built), {}, 2});
    std::vector<engine::SceneObject*> out;
    // Only two copies were asked for, so the third request builds one; the reset has to bring that
    // one back too.
    for (int i = 0; i < 3; ++i) out.push_back(pool->Dequeue(ePoolType::PerProject, {1.0f, 1.0f, 1.0f}));
    ZorvikSDKSlim::GameManagerV1::GameManagerBase::OnGameReset.Raise();
    EXPECT_EQ(ActiveCount(), 0u);
    EXPECT_EQ(Available().size(), 3u);
    for (engine::SceneObject* copy : out) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_NEAR(copy->Position().z, 0.0f, 1e-5f);
    }
    // A disabled pool no longer listens.
    pool->Dequeue(ePoolType::PerProject);
    pool->SetEnabled(false);
    ZorvikSDKSlim::GameManagerV1::GameManagerBase::OnGameReset.Raise();
    EXPECT_EQ(ActiveCount(), 1u);
    EXPECT_EQ(built, 3);
}

TEST_F(PoolManagerTest, AListPoolMakesEveryTemplateAndAMissingTemplateGivesNothing) {
    int other = 0;
    // Two copies each of A and B make four. The empty template between them is skipped and does
    // not stop the ones after it.
    MakePool({true, {}, {Counted("A", built), engine::Template(), Counted("B", other)}, 2});
    EXPECT_EQ(built, 2);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(Available().size(), 4u);

    // With no template defined and no copy waiting, the pool can neither reuse nor build, so both
    // forms of Dequeue return null and nothing is listed as active.
    PoolConfig empty;
    pool->PoolItemsDefinition[ePoolType::PerProject] = empty;
    pool->AvailableObjects[ePoolType::PerProject].List.clear();
    EXPECT_EQ(pool->Dequeue(ePoolType::PerProject), nullptr);
    EXPECT_EQ(pool->Dequeue(ePoolType::PerProject, {1.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(ActiveCount(), 0u);
}

TEST_F(PoolManagerTest, ExistingHoldersAreReadBackWithoutMakingCopies) {
    MakePool({false, Counted("Bullet", built), {}, 2});
    // One copy is out when the holders are read back. Reading goes by the holder's children, so
    // this copy counts as waiting again along with the other.
    engine::SceneObject* handed = pool->Dequeue(ePoolType::PerProject);
    pool->CreateFromExistingHolders();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(Available().size(), 2u) << "both copies under the holder are waiting again";
    EXPECT_NE(std::find(Available().begin(), Available().end(), handed), Available().end());
    // A prebake starts over: the old holder leaves the tree at once.
    pool->Prebake();
    // The two copies from set-up plus two new ones. The single child is the new holder, which
    // shows that the old one no longer hangs under the pool.
    EXPECT_EQ(built, 4);
    EXPECT_EQ(pool->Object().ChildCount(), 1u);
    EXPECT_EQ(Available().size(), 2u);
}

// The two lists are the stored form and the map is the working form; the hooks copy one to the
// other.
TEST(SerializedDictionaryTest, ListsFollowTheMapAndALaterDuplicateKeyWins) {
    ZorvikSDKSlim::SerializedDictionary<int, std::string> dictionary;
    dictionary.keyData = {1, 2, 1};
    dictionary.valueData = {"a", "b", "c"};
    // Not in the lists, so loading must remove it: the map is rebuilt, not merged. Key 1 comes
    // twice, and its later value "c" replaces "a".
    dictionary[7] = "stale";
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary, (std::map<int, std::string>{{1, "c"}, {2, "b"}}));
    dictionary[0] = "z";
    // Saving rewrites both lists in the map's key order, so key 0 comes first although it was
    // added last.
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.keyData, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(dictionary.valueData, (std::vector<std::string>{"z", "c", "b"}));
    // A key list longer than the value list loads the pairs it has.
    dictionary.keyData = {5, 6};
    dictionary.valueData = {"five"};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary, (std::map<int, std::string>{{5, "five"}}));
}

} // namespace
