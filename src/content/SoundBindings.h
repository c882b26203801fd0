#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

class CylenderRotator2D;
class Managers;
class PlayerController;
class UiManager;

// The sounds and haptics of the scenes, bound as an editor would: the sound service with its
// music, game-effects and interface sources and the haptics service under the registry, a click on
// every control, and the cues of the duel (load, spin, shot) and of the money count-ups.
class SoundBindings {
public:
    static constexpr float k_MusicVolume = 0.45f;

    // The services under i_Root, the music started, clicks on the controls under i_Ui's object, and
    // the cues of the shared barrel and of the money-bill burst.
    static void BindStartScene(engine::World& i_World, engine::SceneObject& i_Root, Managers& i_Managers, UiManager& i_Ui);
    // A duelist of an arena template: the shot when its muzzle flash shows, and for a bot the load of
    // its own barrel.
    static void BindDuelist(PlayerController& i_Duelist);

private:
    // A bullet loaded into any chamber; with i_Spin also the ratchet while the pointer shows.
    static void BindBarell(CylenderRotator2D& i_Barell, bool i_Spin);
    static void BindButtons(engine::SceneObject& i_UiRoot);
};
