#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPool.h"

using namespace engine;

namespace {

TEST(TweenPoolTest, DroppedBlocksServeTheNextRequestOfTheirSize) {
    TweenPool pool;
    void* first = pool.Take(200, alignof(std::max_align_t));
    pool.Give(first, 200, alignof(std::max_align_t));
    EXPECT_EQ(pool.FreeBlocks(), 1u);
    // Same size class (193 to 256 bytes): the same block; another class: a new one.
    void* again = pool.Take(250, alignof(std::max_align_t));
    EXPECT_EQ(again, first);
    void* small = pool.Take(40, alignof(std::max_align_t));
    EXPECT_NE(small, first);
    // Too large to keep: straight back to the heap.
    void* large = pool.Take(4096, alignof(std::max_align_t));
    pool.Give(large, 4096, alignof(std::max_align_t));
    pool.Give(again, 250, alignof(std::max_align_t));
    pool.Give(small, 40, alignof(std::max_align_t));
    EXPECT_EQ(pool.FreeBlocks(), 2u);
}

// A tween made every frame reuses the memory of the one it replaced, and a handle that outlives
// its manager still lets go of its tween safely.
TEST(TweenPoolTest, TweensComeFromThePoolAndMayOutliveTheirManager) {
    World world;
    world.MakeCurrent();
    SceneObject& object = world.CreateObject("o");
    const Tween* previous = nullptr;
    int reused = 0;
    for (int i = 0; i < 10; ++i) {
        Tween& tween = world.Tweens().LocalMove(object, {static_cast<float>(i), 0, 0}, 0.1f);
        reused += &tween == previous ? 1 : 0;
        previous = &tween;
        world.Tweens().Kill(object);
        world.Step(1.0f / 60.0f);
    }
    EXPECT_GE(reused, 8);

    TweenHandle kept;
    {
        auto manager = std::make_unique<TweenManager>();
        kept = manager->LocalMove(object, {1, 2, 3}, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
}

} // namespace
