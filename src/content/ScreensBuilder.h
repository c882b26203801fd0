#pragma once

#include <string>

#include "content/UiWidgetFactory.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiLabel;
class World;
} // namespace engine

class GameManager;
class UiManager;

// Builds the game's screens as an editor would lay them out: under a "Canvas" object, every screen
// root and widget the screen controller names, with their texts on a portrait layout, the screen
// controller itself with each of its references set, and every control connected to the handler
// it stands for. Every screen starts hidden; the controller's start-up shows the first one.
class ScreensBuilder {
public:
    // i_Game gets the human's on-screen barrel, which lies on the duel overlay. Like any second
    // screen controller, one built into a world that already has a live one destroys itself, and
    // its canvas with it, once the build ends.
    static UiManager& Build(engine::World& i_World, engine::SceneObject& i_Parent, GameManager& i_Game);

private:
    // A square button with a picture over a one-line text.
    struct IconButton {
        engine::UiButton& Button;
        engine::UiImage& Picture;
        engine::UiLabel& Text;
    };

    ScreensBuilder(engine::World& i_World, engine::SceneObject& i_Canvas, UiManager& i_Manager, GameManager& i_Game);

    // A hidden screen root held by the screen controller's field.
    engine::SceneObject& Screen(engine::Ref<engine::SceneObject>& o_Field, std::string i_Name, int i_SortOrder,
                                engine::Color i_Backdrop);
    // The centred panel of a pop-up with its title and message; returns the panel.
    engine::SceneObject& Dialog(engine::SceneObject& i_Root, std::string i_Title, std::string i_Message);
    IconButton Icon(std::string i_Name, engine::SceneObject& i_Parent, engine::Vec2 i_Anchor, engine::Vec2 i_Offset,
                    std::string i_Text, std::string i_Sprite);
    void Title(engine::SceneObject& i_Root, std::string i_Text);
    // A translucent card i_Height tall behind a result screen's message, centred i_CentreY above the middle.
    void ResultCard(engine::SceneObject& i_Root, float i_CentreY, float i_Height);

    void BuildTopBar();
    void BuildStartScreen();
    void BuildNameScreen();
    void BuildLevelSelect();
    void BuildBetScreen();
    void BuildTapToStart();
    void BuildDuel();
    void BuildBarrel(engine::SceneObject& i_Duel);
    void BuildPowerBar(engine::SceneObject& i_Duel);
    void BuildPowerUps();
    void BuildBetResults();
    void BuildTournamentBars();
    void BuildTournamentResults();
    // The round-over caption on the round screen, over i_Backdrop; its continue control is i_Continue.
    void BuildRoundCaption(engine::SceneObject& i_Round, engine::UiImage& i_Backdrop, engine::SceneObject& i_Continue);
    // The strip of the three matches with their completed stages.
    void BuildMatchProgress(engine::SceneObject& i_Screen, const UiWidgetFactory::Placement& i_Placement);
    // The panel that shows the trophy, then opens on the reward.
    void BuildMatchWonPanel(engine::SceneObject& i_Screen, const UiWidgetFactory::Placement& i_Placement);
    void BuildMenus();
    void BuildOffers();

    UiWidgetFactory m_Ui;
    engine::SceneObject& m_Canvas;
    UiManager& m_Manager;
    GameManager& m_Game;
};
