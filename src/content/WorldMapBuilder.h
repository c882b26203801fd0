#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

class UiManager;

// Builds the world map into the tournament level-select screen: the overview with one control,
// progress label and bar per continent (scrolled sideways), one continent map per continent with
// an entry per configured country (not-won, selected and won markers, flag, name), and the
// continent back, start and picked-name widgets, all wired into a WorldMap on the root. The
// root's existing "MapBackButton" serves as the overview's back control.
class WorldMapBuilder {
public:
    static void Build(engine::World& i_World, engine::SceneObject& i_LevelSelectRoot, UiManager& i_Ui);
};
