// One random body shape per duelist: every listed mesh gets the same drawn weight, and the draw
// comes from the game's seeded generator.
#include <gtest/gtest.h>

#include <vector>

#include "duel/RandomizePhysic.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"

namespace {

// Builds a fresh world, draws shapes for three duelists and returns one weight per duelist. It
// compares every shape of both meshes with the first mesh's shape 0, so that one value can stand
// for the whole body.
std::vector<float> Weights(uint64_t i_Seed) {
    engine::World world;
    world.MakeCurrent();
    // Seeded once, ahead of the loop, so the three duelists take successive draws from one
    // sequence; seeding inside the loop would give them all the same weight.
    engine::Random::Seed(i_Seed);
    std::vector<float> weights;
    for (int duelist = 0; duelist < 3; ++duelist) {
        // The mesh list is filled after the component is added, so the batch stays open until the
        // list is complete; the weights are read right after EndBatch, without a world step.
        world.BeginBatch();
        engine::SceneObject& body = world.CreateObject("Duelist");
        RandomizePhysic& build = body.AddComponent<RandomizePhysic>();
        std::vector<engine::DeformableMesh*> meshes;
        for (const char* part : {"Chest", "Pelvis"}) {
            engine::DeformableMesh& mesh = world.CreateObject(part, &body).AddComponent<engine::DeformableMesh>();
            mesh.SetShapes({{"Stout", {1.3f, 1.0f, 1.3f}}, {"Tall", {1.0f, 1.2f, 1.0f}}});
            build.SkinnedMeshes.emplace_back(&mesh);
            meshes.push_back(&mesh);
        }
        // An empty entry in the list must not upset the draw for the real meshes.
        build.SkinnedMeshes.emplace_back(nullptr);
        world.EndBatch();
        const float weight = meshes[0]->ShapeWeight(0);
        EXPECT_GE(weight, 0.0f);
        EXPECT_LE(weight, 100.0f);
        for (const engine::DeformableMesh* mesh : meshes)
            for (int i = 0; i < mesh->ShapeCount(); ++i) EXPECT_EQ(mesh->ShapeWeight(i), weight);
        weights.push_back(weight);
    }
    return weights;
}

TEST(RandomizePhysicTest, EachDuelistGetsOneDrawnWeightOnAllItsMeshesRepeatablyForASeed) {
    const std::vector<float> first = Weights(11);
    EXPECT_EQ(Weights(11), first);
    EXPECT_FALSE(first[0] == first[1] && first[1] == first[2]) << "the duelists were given one shape";
}

} // namespace
