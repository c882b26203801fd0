#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class AnimationController;
class SceneObject;
} // namespace engine

class CylenderRotator2D;
class OrthographicCamera;

// The arena templates of the game, in the order of the tuning asset's level list: the start
// scene's table (the human and one bot), then the 2-, 3- and 4-duelist arenas. Each holds the
// table and its duelists in sibling order (the human first) with their ragdoll bodies,
// animators, revolvers, name and flag panels, shield drones, bullets and effects.
class ArenaBuilder {
public:
    static constexpr int k_ArenaCount = 4;
    static int DuelistsIn(int i_Arena) { return i_Arena == 0 ? 2 : i_Arena + 1; }

    static std::vector<engine::Template> MakeTemplates();
    // Throws ConfigError naming i_File and the entry when a name of the tuning asset's level list
    // (i_Levels) is not the name of one of these templates: the game would find no arena to build.
    static void CheckLevelNames(const std::vector<std::string>& i_Levels, const std::filesystem::path& i_File);
    // The six-chamber barrel on screen, with its wheel, pointer and selection mark.
    static CylenderRotator2D& AddBarell(engine::SceneObject& i_Parent, const char* i_Name);

private:
    static void BuildArena(engine::SceneObject& i_Root, int i_Duelists);
    static void BuildDuelist(engine::SceneObject& i_Arena, int i_Index, int i_Duelists);
    static std::shared_ptr<const engine::AnimationController> BodyController();
    static std::shared_ptr<const engine::AnimationController> GunController();
};
