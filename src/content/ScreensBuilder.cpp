#include "content/ScreensBuilder.h"

#include "content/IconSprites.h"
#include "content/WorldMapBuilder.h"

#include "content/ItemLooks.h"
#include "content/MoneyPileBuilder.h"
#include "content/RewardScreensBuilder.h"
#include "content/StoreBuilder.h"

#include <cmath>
#include <utility>
#include <vector>

#include "duel/CylenderRotator2D.h"
#include "duel/GameManager.h"
#include "duel/PowerBarPointer.h"
#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/UiTouchArea.h"
#include "ui/MatchProgressTween.h"
#include "ui/MatchWonTween.h"
#include "ui/RoundWinTween.h"
#include "ui/TextFieldFeedback.h"
#include "ui/UiFlagImage.h"
#include "ui/MenuManagerBase.h"
#include "ui/UiManager.h"

#include "content/ScreenPalette.h"

namespace {

using namespace screen_palette;
using engine::Color;
using engine::Vec2;
using Placement = UiWidgetFactory::Placement;


constexpr Vec2 k_WideButton{760.0f, 180.0f};
// The result screens' controls, stacked under the player's plate.
constexpr Vec2 k_ResultButton{760.0f, 155.0f};
constexpr Vec2 k_MainButton{800.0f, 200.0f};
constexpr Vec2 k_ModeButton{480.0f, 180.0f};
constexpr Vec2 k_StepButton{160.0f, 160.0f};
constexpr Vec2 k_DialogButton{400.0f, 160.0f};
constexpr Vec2 k_IconSize{200.0f, 200.0f};
// The bottom row of round buttons on the start screen.
constexpr float k_IconRowY = 170.0f;
constexpr float k_IconRowStep = 210.0f;

constexpr int k_TitleFont = 96;

// The menu screen the start screen's gear opens.
constexpr const char* k_SettingsScreen = "Screen_Settings";

// Backdrops: the duel table shows through the shaded ones, the menus cover it.
constexpr Color k_Clear = Color::Clear();
constexpr Color k_Shade{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color k_Dim{0.0f, 0.0f, 0.0f, 0.6f};
// Behind a caption over the duel table: a translucent band rather than a fill of the whole screen.
constexpr Color k_CaptionBand{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color k_PopUpDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color k_Menu{0.09f, 0.10f, 0.14f, 0.97f};

constexpr Color k_Primary{0.85f, 0.27f, 0.20f};
constexpr Color k_Secondary{0.22f, 0.48f, 0.85f};
constexpr Color k_Alert{0.90f, 0.15f, 0.15f};
constexpr Color k_Steel{0.55f, 0.57f, 0.62f};

// The on-screen barrel's cylinder; its chambers lie where its picture has their holes.
constexpr float k_CylinderSize = 320.0f;
constexpr float k_ChamberRadius = IconSprites::k_ChamberDistance * k_CylinderSize;
constexpr float k_ChamberSize = IconSprites::k_ChamberSize * k_CylinderSize;

using engine::SoftwareRenderer;

Placement At(Vec2 i_Anchor, Vec2 i_Offset, Vec2 i_Size) { return UiWidgetFactory::At(i_Anchor, i_Offset, i_Size); }

// A band across the whole width of the parent, its top edge i_FromTop below the parent's top.
Placement TopBand(float i_FromTop, float i_Height) {
    return Placement{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -i_FromTop}, {0.0f, i_Height}, {0.5f, 1.0f}};
}

// A translucent band across the whole width behind a caption placed at i_Caption.
void CaptionBand(UiWidgetFactory& i_Ui, engine::SceneObject& i_Root, const Placement& i_Caption) {
    Placement band = i_Caption;
    band.AnchorMin.x = 0.0f;
    band.AnchorMax.x = 1.0f;
    band.Size.x = 0.0f;
    i_Ui.Image("CaptionBand", i_Root, band, k_CaptionBand);
}

// Lets a press on the pictures and texts of a subtree through to what lies under them.
void LetTouchesThrough(engine::SceneObject& i_Root) {
    std::vector<engine::UiImage*> images;
    i_Root.GetComponentsInChildren(images, true);
    for (engine::UiImage* image : images) image->SetBlocksPointer(false);
    std::vector<engine::UiLabel*> labels;
    i_Root.GetComponentsInChildren(labels, true);
    for (engine::UiLabel* label : labels) label->SetBlocksPointer(false);
}

void Wire(engine::UiButton& i_Button, UiManager& i_Ui, void (UiManager::*i_Handler)()) {
    i_Button.Clicked.Subscribe(&i_Ui, i_Handler);
}

// A hold-to-repeat control: its press calls the trigger with true, its release with false.
void WireHold(engine::UiButton& i_Button, UiManager& i_Ui, void (UiManager::*i_Trigger)(bool)) {
    engine::Ref<UiManager> ui(&i_Ui);
    i_Button.Pressed.Subscribe([ui, i_Trigger](const engine::UiPointerEvent&) {
        if (UiManager* live = ui.Get()) (live->*i_Trigger)(true);
    });
    i_Button.Released.Subscribe([ui, i_Trigger](const engine::UiPointerEvent&) {
        if (UiManager* live = ui.Get()) (live->*i_Trigger)(false);
    });
}

} // namespace

ScreensBuilder::ScreensBuilder(engine::World& i_World, engine::SceneObject& i_Canvas, UiManager& i_Manager,
                               GameManager& i_Game)
    : m_Ui(i_World), m_Canvas(i_Canvas), m_Manager(i_Manager), m_Game(i_Game) {}

UiManager& ScreensBuilder::Build(engine::World& i_World, engine::SceneObject& i_Parent, GameManager& i_Game) {
    // Every picture the screens name is drawn by code.
    IconSprites::Register();
    ItemLooks::Register(engine::UiPictureBook::Shared());
    // The hooks of everything built run together once the tree is complete, as for a loaded scene.
    i_World.BeginBatch();
    engine::SceneObject& canvas = UiWidgetFactory(i_World).Canvas(i_Parent);
    UiManager& manager = canvas.AddComponent<UiManager>();
    ScreensBuilder builder(i_World, canvas, manager, i_Game);
    // Later screens lie over earlier ones of the same sort order.
    builder.BuildDuel();
    builder.BuildStartScreen();
    builder.BuildTapToStart();
    builder.BuildNameScreen();
    builder.BuildLevelSelect();
    builder.BuildBetScreen();
    builder.BuildBetResults();
    builder.BuildTournamentResults();
    builder.BuildMenus();
    builder.BuildTournamentBars();
    builder.BuildPowerUps();
    builder.BuildOffers();
    builder.BuildTopBar();
    i_World.EndBatch();
    return manager;
}

// ---------------------------------------------------------------------------------------------
// Helpers

engine::SceneObject& ScreensBuilder::Screen(engine::Ref<engine::SceneObject>& o_Field, std::string i_Name,
                                            int i_SortOrder, Color i_Backdrop) {
    engine::SceneObject& root = m_Ui.Screen(std::move(i_Name), m_Canvas, i_SortOrder, i_Backdrop);
    root.SetActive(false);
    o_Field = &root;
    return root;
}

void ScreensBuilder::Title(engine::SceneObject& i_Root, std::string i_Text) {
    const Placement place = At(k_Top, {0.0f, -300.0f}, {1000.0f, 160.0f});
    CaptionBand(m_Ui, i_Root, place);
    m_Ui.Label("Title", i_Root, place, std::move(i_Text), k_TitleFont, k_Gold);
}

void ScreensBuilder::ResultCard(engine::SceneObject& i_Root, float i_CentreY, float i_Height) {
    // Under a result's message and figures, so they read over the table behind.
    m_Ui.Panel("ResultCard", i_Root, At(k_Center, {0.0f, i_CentreY}, {940.0f, i_Height}),
               Color{k_Panel.r, k_Panel.g, k_Panel.b, 0.88f});
}

engine::SceneObject& ScreensBuilder::Dialog(engine::SceneObject& i_Root, std::string i_Title, std::string i_Message) {
    engine::SceneObject& panel = m_Ui.Panel("Panel", i_Root, At(k_Center, {}, {920.0f, 760.0f}), k_Panel).Object();
    m_Ui.Label("Title", panel, At(k_Top, {0.0f, -90.0f}, {860.0f, 120.0f}), std::move(i_Title), 72, k_Gold);
    m_Ui.Label("Message", panel, At(k_Center, {0.0f, 150.0f}, {840.0f, 120.0f}), std::move(i_Message), 44);
    return panel;
}

ScreensBuilder::IconButton ScreensBuilder::Icon(std::string i_Name, engine::SceneObject& i_Parent, Vec2 i_Anchor,
                                                Vec2 i_Offset, std::string i_Text, std::string i_Sprite) {
    engine::UiImage& face = m_Ui.Panel(std::move(i_Name), i_Parent, At(i_Anchor, i_Offset, k_IconSize), k_Panel);
    engine::UiButton& button = face.Object().AddComponent<engine::UiButton>();
    engine::UiImage& picture =
        m_Ui.Picture("Picture", face.Object(), At(k_Center, {0.0f, 30.0f}, {112.0f, 112.0f}), std::move(i_Sprite));
    engine::UiLabel& text =
        m_Ui.Label("Text", face.Object(), At(k_Bottom, {0.0f, 46.0f}, {186.0f, 50.0f}), std::move(i_Text), k_SmallFont);
    return {button, picture, text};
}

// ---------------------------------------------------------------------------------------------
// Always shown: the balance

void ScreensBuilder::BuildTopBar() {
    engine::SceneObject& root = m_Ui.Screen("MoneyBarCanvas", m_Canvas, 40, k_Clear);
    engine::SceneObject& bar = m_Ui.Image("MoneyBar", root, TopBand(0.0f, 140.0f), k_Panel).Object();
    // The money-bill effect punches the coin's parent, so the coin and the balance share a panel.
    engine::SceneObject& panel =
        m_Ui.Picture("MoneyPanel", bar, At({1.0f, 0.5f}, {-250.0f, 0.0f}, {440.0f, 100.0f}), SoftwareRenderer::k_Pill,
                     k_Field)
            .Object();
    m_Manager.UpperBarCoinIcon =
        &m_Ui.Picture("CoinIcon", panel, At({0.0f, 0.5f}, {55.0f, 0.0f}, {80.0f, 80.0f}), IconSprites::k_Coin).Object();
    m_Manager.OwnedMoney = &m_Ui.Label(
        "OwnedMoney", panel, Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {50.0f, 0.0f}, {-100.0f, 0.0f}}, "$0", 56, k_Gold);
    engine::UiLabel& spent = m_Ui.Label("MoneyReductionTween", bar,
                                        At({1.0f, 0.0f}, {-250.0f, -45.0f}, {440.0f, 80.0f}), "", k_BodyFont, k_Alert);
    spent.Object().SetActive(false);
    m_Manager.MoneyReductionTween = &spent;
    MoneyPileBuilder::BuildMoneyFx(m_Ui, root, *m_Manager.UpperBarCoinIcon);
}

// ---------------------------------------------------------------------------------------------
// Start screen and its button rows

void ScreensBuilder::BuildStartScreen() {
    engine::SceneObject& root = Screen(m_Manager.StartScreenCanvas, "StartScreenCanvas", 0, k_Clear);
    m_Ui.Label("Title", root, At(k_Top, {0.0f, -360.0f}, {1000.0f, 180.0f}), "Revolver Duel", 120, k_Gold);
    // The table shows between the title and the icon row: the mode buttons sit side by side under
    // the bot's plate, the rest under the player's, so neither plate is hidden.
    Wire(m_Ui.Button("TournamentButton", root, At(k_Center, {-255.0f, 260.0f}, k_ModeButton), "Tournament", k_Primary, 64),
         m_Manager, &UiManager::SelectedTournamentMode);
    Wire(m_Ui.Button("BetDuelButton", root, At(k_Center, {255.0f, 260.0f}, k_ModeButton), "Bet duel", k_Secondary, 64),
         m_Manager, &UiManager::SelectedPVPMode);
    // No opponent-count selector here: a bet duel is one bot after the bet screen, a tournament
    // match the world map's, and the selector's own overlay leads to neither.
    // Opens the extra-cash offer.
    Wire(m_Ui.Button("FreeCashButton", root, At(k_Center, {0.0f, -475.0f}, {600.0f, 150.0f}), "Free cash", k_Confirm, 56),
         m_Manager, &UiManager::RewardVideoPopUp);

    const IconButton chest =
        Icon("ChestButton", root, k_Bottom, {-2.0f * k_IconRowStep, k_IconRowY}, "Chests", IconSprites::k_Chest);
    Wire(chest.Button, m_Manager, &UiManager::OpenChestsUI);
    m_Manager.ChestButtonImage = &chest.Picture;
    engine::SceneObject& mark = m_Ui.Picture("ChestExclamationMark", chest.Button.Object(),
                                             At({1.0f, 1.0f}, {-24.0f, -24.0f}, {64.0f, 64.0f}), SoftwareRenderer::k_Disc,
                                             k_Alert)
                                    .Object();
    m_Ui.Label("Text", mark, UiWidgetFactory::Fill(), "!", 44);
    mark.SetActive(false);
    m_Manager.ChestExclamationMark = &mark;
    Wire(Icon("NameButton", root, k_Bottom, {2.0f * k_IconRowStep, k_IconRowY}, "Name", IconSprites::k_Profile).Button,
         m_Manager,
         &UiManager::DisplayNameSelectCanvas);

    // The settings card opens from a gear at the left end of the balance bar: a screen of its own
    // inside the start screen, drawn over the bar, so it shows and hides with the start screen.
    engine::SceneObject& gearScreen = m_Ui.Screen("SettingsButtonCanvas", root, 41, k_Clear);
    engine::SceneObject& gear = m_Ui.Node("SettingsButton", gearScreen, At({0.0f, 1.0f}, {95.0f, -75.0f}, {150.0f, 150.0f}));
    m_Ui.Picture("Picture", gear, At(k_Center, {0.0f, 0.0f}, {100.0f, 100.0f}), IconSprites::k_Gear,
                 Color{0.85f, 0.87f, 0.92f});
    gear.AddComponent<engine::UiButton>().Clicked.Subscribe([] {
        if (!MenuManager::IsInstanceNull()) MenuManager::Instance()->OpenMenuScreen(k_SettingsScreen);
    });

    engine::SceneObject& spinAndTrophy =
        Screen(m_Manager.SpinAndTrophyButtonCanvas, "SpinAndTrophyButtonCanvas", 1, k_Clear);
    const IconButton wheel =
        Icon("WheelButton", spinAndTrophy, k_Bottom, {-k_IconRowStep, k_IconRowY}, "Wheel", IconSprites::k_Wheel);
    Wire(wheel.Button, m_Manager, &UiManager::HappyWheelUI);
    m_Manager.HappyWheelButtonImage = &wheel.Picture;
    m_Manager.HappyWheelButtonTimer = &wheel.Text;
    const IconButton trophy =
        Icon("TrophyButton", spinAndTrophy, k_Bottom, {k_IconRowStep, k_IconRowY}, "0/0", IconSprites::k_Trophy);
    Wire(trophy.Button, m_Manager, &UiManager::OpenTournamentRewardPanel);
    m_Manager.TournamentProgressButtonText = &trophy.Text;

    engine::SceneObject& shopButton = Screen(m_Manager.ShopButtonCanvas, "ShopButtonCanvas", 1, k_Clear);
    Wire(Icon("ShopButton", shopButton, k_Bottom, {0.0f, k_IconRowY}, "Shop", IconSprites::k_Store).Button, m_Manager,
         &UiManager::OpenShop);
}

void ScreensBuilder::BuildTapToStart() {
    // The duelist-count selector, shown after the count was changed.
    engine::SceneObject& root = Screen(m_Manager.TapToStartCanvas, "TapToStartCanvas", 0, k_Shade);
    // Under the player's plate, clear of the bots' plates around the table.
    m_Ui.Label("OpponentsCaption", root, At(k_Center, {0.0f, -145.0f}, {800.0f, 80.0f}), "Opponents", 56);
    Wire(m_Ui.Button("SelectorMinusButton", root, At(k_Center, {-280.0f, -290.0f}, k_StepButton), "-", k_Neutral, 80),
         m_Manager, &UiManager::EnemyMinus);
    m_Manager.NumberOfEnemiesText =
        &m_Ui.Label("NumberOfEnemiesText", root, At(k_Center, {0.0f, -290.0f}, {300.0f, 160.0f}), "", 110, k_Gold);
    Wire(m_Ui.Button("SelectorPlusButton", root, At(k_Center, {280.0f, -290.0f}, k_StepButton), "+", k_Neutral, 80),
         m_Manager, &UiManager::EnemyPlus);
    Wire(m_Ui.Button("TapToStartButton", root, At(k_Center, {0.0f, -500.0f}, k_MainButton), "Tap to start", k_Confirm,
                     72),
         m_Manager, &UiManager::StartGame);
}

void ScreensBuilder::BuildNameScreen() {
    engine::SceneObject& root = Screen(m_Manager.NameSelectCanvas, "NameSelectCanvas", 0, k_Menu);
    Title(root, "Choose your name");
    m_Ui.Label("NameCaption", root, At(k_Center, {0.0f, 430.0f}, {800.0f, 80.0f}), "Your name", k_BodyFont);
    engine::SceneObject& field =
        m_Ui.Panel("NameInputField", root, At(k_Center, {0.0f, 320.0f}, {800.0f, 140.0f}), k_Field).Object();
    engine::UiTextInput& input = field.AddComponent<engine::UiTextInput>();
    input.SetCharacterLimit(12);
    m_Manager.NameInputField = &input;
    // The field shows its text with the caret, and a dim placeholder while it is empty.
    const Placement inside{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-60.0f, -20.0f}};
    input.PlaceholderText = "Type your name";
    input.Placeholder = &m_Ui.Label("Placeholder", field, inside, input.PlaceholderText, 60, Color{0.55f, 0.57f, 0.62f});
    input.TextLabel = &m_Ui.Label("Text", field, inside, "", 60);
    // Under the field: how much of the limit is used, and why a confirm was refused.
    TextFieldFeedback& feedback = root.AddComponent<TextFieldFeedback>();
    feedback.Field = &input;
    feedback.Counter =
        &m_Ui.Label("NameLengthCounter", root, At(k_Center, {330.0f, 215.0f}, {140.0f, 50.0f}), "0/12", k_SmallFont);
    feedback.LimitColor = k_Alert;
    feedback.Hint = &m_Ui.Label("NameHint", root, At(k_Center, {-70.0f, 215.0f}, {640.0f, 50.0f}), "Type a name first",
                                k_SmallFont, k_Alert);

    m_Ui.Label("CountryCaption", root, At(k_Center, {0.0f, 140.0f}, {800.0f, 80.0f}), "Your country", k_BodyFont);
    Wire(m_Ui.Button("PreviousCountryButton", root, At(k_Center, {-390.0f, -20.0f}, k_StepButton), "<", k_Neutral, 80),
         m_Manager, &UiManager::PreviousCountry);
    m_Manager.PlayerCountryFlagSelect = &m_Ui.Image<UiFlagImage>(
        "PlayerCountryFlagSelect", root, At(k_Center, {0.0f, -20.0f}, {300.0f, 200.0f}), Color::White());
    Wire(m_Ui.Button("NextCountryButton", root, At(k_Center, {390.0f, -20.0f}, k_StepButton), ">", k_Neutral, 80),
         m_Manager, &UiManager::NextCountry);
    m_Manager.PlayerCountryNameSelectText =
        &m_Ui.Label("PlayerCountryNameSelectText", root, At(k_Center, {0.0f, -190.0f}, {700.0f, 100.0f}), "", 60);
    Wire(m_Ui.Button("ConfirmNameButton", root, At(k_Center, {0.0f, -450.0f}, k_WideButton), "Confirm", k_Confirm),
         m_Manager, &UiManager::SetName);
}

void ScreensBuilder::BuildLevelSelect() {
    // The world map fills this screen with its continents and countries.
    engine::SceneObject& root = Screen(m_Manager.TournamentLevelSelectCanvas, "TournamentLevelSelectCanvas", 0, k_Menu);
    Title(root, "Choose a country");
    Wire(m_Ui.Button("MapBackButton", root, At(k_Bottom, {0.0f, k_IconRowY}, {600.0f, 160.0f}), "Back", k_Neutral),
         m_Manager, &UiManager::StartScreenUI);
    WorldMapBuilder::Build(root.GetWorld(), root, m_Manager);
}

void ScreensBuilder::BuildBetScreen() {
    // A light shade only: the pile on the table grows and shrinks with the bet, left of the middle.
    engine::SceneObject& root = Screen(m_Manager.BetCanvas, "BetCanvas", 0, Color{0.0f, 0.0f, 0.0f, 0.3f});
    Title(root, "Place your bet");
    // The controls lie under the player's plate, so the bot, both plates and the pile stay in view.
    m_Ui.Label("BetCaption", root, At(k_Center, {0.0f, -130.0f}, {800.0f, 70.0f}), "Your bet", k_BodyFont);
    m_Manager.BetAmount =
        &m_Ui.Label("BetAmount", root, At(k_Center, {0.0f, -215.0f}, {900.0f, 110.0f}), "$0", 96, k_Gold);
    // The step controls repeat while held.
    const Vec2 step{210.0f, 150.0f};
    WireHold(m_Ui.Button("MoneyFastMinusButton", root, At(k_Center, {-375.0f, -370.0f}, step), "-10%", k_Neutral, 52),
             m_Manager, &UiManager::MoneyFastMinusTrigger);
    WireHold(m_Ui.Button("MoneyMinusButton", root, At(k_Center, {-125.0f, -370.0f}, step), "-", k_Neutral, 80),
             m_Manager, &UiManager::MoneyMinusTrigger);
    WireHold(m_Ui.Button("MoneyPlusButton", root, At(k_Center, {125.0f, -370.0f}, step), "+", k_Neutral, 80),
             m_Manager, &UiManager::MoneyPlusTrigger);
    WireHold(m_Ui.Button("MoneyFastPlusButton", root, At(k_Center, {375.0f, -370.0f}, step), "+10%", k_Neutral, 52),
             m_Manager, &UiManager::MoneyFastPlusTrigger);
    Wire(m_Ui.Button("AllInButton", root, At(k_Center, {300.0f, -555.0f}, {360.0f, 150.0f}), "All in", k_Primary),
         m_Manager, &UiManager::MoneyAllIn);
    m_Ui.Label("WinCaption", root, At(k_Center, {-200.0f, -510.0f}, {480.0f, 60.0f}), "To win", k_BodyFont);
    m_Manager.BetAmountBetCanvas = &m_Ui.Label(
        "BetAmountBetCanvas", root, At(k_Center, {-200.0f, -590.0f}, {480.0f, 100.0f}), "$0", 80, k_Gold);
    Wire(m_Ui.Button("StartDuelButton", root, At(k_Center, {0.0f, -760.0f}, k_MainButton), "Start duel", k_Confirm, 72),
         m_Manager, &UiManager::StartGame);
}

// ---------------------------------------------------------------------------------------------
// The duel

void ScreensBuilder::BuildDuel() {
    engine::SceneObject& root = Screen(m_Manager.InGameCanvas, "InGameCanvas", 0, k_Clear);
    // The whole screen takes the press that fills the power bar and the tap that shoots.
    engine::UiTouchArea& touch =
        m_Ui.Node("DuelTouchArea", root, UiWidgetFactory::Fill()).AddComponent<engine::UiTouchArea>();
    UiManager* manager = &m_Manager;
    touch.Pressed.Subscribe(
        [manager](const engine::UiPointerEvent& i_Pointer) { manager->SetPointerDown(true, i_Pointer.Position); });
    touch.Released.Subscribe([manager](const engine::UiPointerEvent&) { manager->SetPointerUp(true); });

    // From the top: the caption between the balance and the tournament bar (over the wall, clear of
    // the duelists' plates), the amount to win, the countdown, the barrel with the power-up buttons
    // beside it, the power bar and the prompt.
    m_Manager.RoundText = &m_Ui.Label("RoundText", root, At(k_Top, {0.0f, -215.0f}, {900.0f, 110.0f}), "", 80);
    engine::SceneObject& badge =
        m_Ui.Picture("InGameWinAmount", root, At(k_Top, {0.0f, -365.0f}, {560.0f, 110.0f}), SoftwareRenderer::k_Pill,
                     k_Panel)
            .Object();
    m_Ui.Label("Caption", badge, At({0.0f, 0.5f}, {110.0f, 0.0f}, {200.0f, 100.0f}), "To win", 44);
    m_Manager.BetAmountInGame =
        &m_Ui.Label("BetAmountInGame", badge, At({1.0f, 0.5f}, {-170.0f, 0.0f}, {320.0f, 100.0f}), "$0", 60, k_Gold);
    m_Manager.InGameWinAmount = &badge;

    BuildBarrel(root);
    BuildPowerBar(root);

    const Placement promptPlace = At(k_Bottom, {0.0f, 120.0f}, {960.0f, 130.0f});
    const auto addPrompt = [&](engine::Ref<engine::SceneObject>& o_Field, std::string i_Name, std::string i_Text) {
        engine::SceneObject& label = m_Ui.Label(std::move(i_Name), root, promptPlace, std::move(i_Text), 64).Object();
        label.SetActive(false);
        o_Field = &label;
    };
    addPrompt(m_Manager.TapToLoad, "TapToLoad", "Tap to load");
    addPrompt(m_Manager.SwipeToRoll, "SwipeToRoll", "Hold, then release to spin");
    addPrompt(m_Manager.GetReady, "GetReady", "Get ready");
    addPrompt(m_Manager.TapToShoot, "TapToShoot", "Tap to shoot!");

    engine::SceneObject& countdown =
        m_Ui.Picture("CountDownHolder", root, At(k_Center, {0.0f, 135.0f}, {190.0f, 190.0f}), SoftwareRenderer::k_Disc,
                     k_Dim)
            .Object();
    m_Manager.CountdownText = &m_Ui.Label("CountdownText", countdown, UiWidgetFactory::Fill(), "3", 150, k_Gold);
    countdown.SetActive(false);
    m_Manager.CountDownHolder = &countdown;

    engine::SceneObject& timer =
        m_Ui.Picture("DuelTimer", root, At({1.0f, 1.0f}, {-110.0f, -835.0f}, {140.0f, 140.0f}), SoftwareRenderer::k_Disc,
                     k_Panel)
            .Object();
    timer.SetActive(false);
    m_Manager.DuelTimer = &timer;
    // Everything the duel shows lies over its touch area: a hold on the barrel, the power bar or a
    // prompt fills the bar as a hold anywhere else does.
    LetTouchesThrough(root);
}

void ScreensBuilder::BuildBarrel(engine::SceneObject& i_Duel) {
    engine::SceneObject& holder = m_Ui.Node("Barell", i_Duel, At(k_Bottom, {0.0f, 520.0f}, {360.0f, 360.0f}));
    CylenderRotator2D& barrel = holder.AddComponent<CylenderRotator2D>();
    engine::SceneObject& cylinder =
        m_Ui.Picture("Cylinder", holder, At(k_Center, {}, {k_CylinderSize, k_CylinderSize}), IconSprites::k_Cylinder)
            .Object();
    barrel.Barell = cylinder.GetComponent<engine::UiRect>();
    // Chamber i stands under the pointer (straight up) when the cylinder has turned i x 60 degrees
    // counter-clockwise, so it starts that far clockwise from the top. A chamber shows its
    // cartridge while loaded, and the cylinder's hole shows through while it is empty; all start empty.
    for (int i = 0; i < CylenderRotator2D::k_ChamberCount; ++i) {
        const float radians =
            (90.0f - CylenderRotator2D::k_ChamberDegrees * static_cast<float>(i)) * engine::k_DegToRad;
        const Vec2 offset{k_ChamberRadius * std::cos(radians), k_ChamberRadius * std::sin(radians)};
        m_Ui.Picture("Chamber" + std::to_string(i), cylinder, At(k_Center, offset, {k_ChamberSize, k_ChamberSize}),
                     IconSprites::k_Cartridge)
            .Object()
            .SetActive(false);
    }
    barrel.BarellSelectSpot =
        &m_Ui.Picture("BarellSelectSpot", holder, At(k_Center, {0.0f, k_ChamberRadius}, {112.0f, 112.0f}),
                      SoftwareRenderer::k_Ring, {1.0f, 1.0f, 1.0f, 0.85f})
             .Object();
    // Over the top chamber, pointing down at it.
    engine::SceneObject& pointer =
        m_Ui.Picture("BarellPointer", holder, At(k_Center, {0.0f, 205.0f}, {70.0f, 70.0f}), IconSprites::k_Pointer,
                     k_Alert)
            .Object();
    pointer.SetActive(false);
    barrel.Pointer = pointer.GetComponent<engine::UiRect>();

    holder.SetActive(false);
    m_Manager.Barell = &holder;
    m_Game.Barell = &barrel;
}

void ScreensBuilder::BuildPowerBar(engine::SceneObject& i_Duel) {
    engine::SceneObject& frame =
        m_Ui.Picture("PowerBar", i_Duel, At(k_Bottom, {0.0f, 270.0f}, {820.0f, 80.0f}), SoftwareRenderer::k_Pill, k_Field)
            .Object();
    engine::UiImage& fill = m_Ui.Picture("RollPowerBar", frame, Placement{{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {-16.0f, -16.0f}},
                                         SoftwareRenderer::k_Pill, k_Gold);
    fill.SetFillAmount(0.0f);
    m_Manager.RollPowerBar = &fill;
    // The needle travels between the two ends of the fill.
    engine::SceneObject& min = m_Ui.Node("PowerBarMin", frame, At({0.0f, 0.5f}, {8.0f, 0.0f}, {4.0f, 4.0f}));
    engine::SceneObject& max = m_Ui.Node("PowerBarMax", frame, At({1.0f, 0.5f}, {-8.0f, 0.0f}, {4.0f, 4.0f}));
    engine::UiImage& needle =
        m_Ui.Picture("PowerBarPointer", frame, At({0.0f, 0.5f}, {8.0f, 0.0f}, {32.0f, 124.0f}), IconSprites::k_Needle);
    PowerBarPointer& pointer = needle.Object().AddComponent<PowerBarPointer>();
    pointer.Min = &min;
    pointer.Max = &max;
    m_Manager.Pointer = &pointer;
}

void ScreensBuilder::BuildPowerUps() {
    // The shield slides away to the left and the extra bullet to the right once granted.
    engine::SceneObject& root = Screen(m_Manager.PowerUpsCanvas, "PowerUpsCanvas", 10, k_Clear);
    const IconButton shield = Icon("ShieldButton", root, k_BottomLeft, {150.0f, 520.0f}, "Shield", IconSprites::k_Shield);
    Wire(shield.Button, m_Manager, &UiManager::ShieldYesNo);
    m_Manager.ShieldButton = &shield.Button.Object();
    const IconButton bullet = Icon("ExtraBulletButton", root, k_BottomRight, {-150.0f, 520.0f}, "+1 bullet", IconSprites::k_Bullet);
    Wire(bullet.Button, m_Manager, &UiManager::BulletYesNo);
    m_Manager.ExtraBulletButton = &bullet.Button.Object();
}

// ---------------------------------------------------------------------------------------------
// Bet duel results

void ScreensBuilder::BuildBetResults() {
    engine::SceneObject& won = Screen(m_Manager.GameWonCanvas, "GameWonCanvas", 0, k_Clear);
    Title(won, "You won!");
    // The table above stays in view: the result lies under the player's plate.
    m_Ui.Label("WinCaption", won, At(k_Center, {0.0f, -130.0f}, {800.0f, 70.0f}), "Your winnings", k_BodyFont);
    // The money bills fly from under this label, so it holds no children of its own.
    m_Manager.WinAmountText =
        &m_Ui.Label("WinAmountText", won, At(k_Center, {0.0f, -225.0f}, {900.0f, 130.0f}), "$0", 110, k_Gold);
    engine::UiButton& claim =
        m_Ui.Button("ClaimButton", won, At(k_Center, {0.0f, -400.0f}, k_ResultButton), "Claim", k_Confirm);
    Wire(claim, m_Manager, &UiManager::PvpLevelCompletedClaim);
    m_Manager.ClaimButton = &claim.Object();
    engine::UiButton& triple =
        m_Ui.Button("TripleButton", won, At(k_Center, {0.0f, -575.0f}, k_ResultButton), "Claim x3", k_Secondary);
    Wire(triple, m_Manager, &UiManager::TripleEarning);
    m_Manager.TripleButton = &triple.Object();
    engine::UiButton& twice = m_Ui.Button("DoubleButton", won, At(k_Center, {0.0f, -750.0f}, k_ResultButton),
                                          "Double or nothing", k_Primary, 60);
    Wire(twice, m_Manager, &UiManager::Double);
    m_Manager.DoubleButton = &twice.Object();

    engine::SceneObject& lost = Screen(m_Manager.GameLostCanvas, "GameLostCanvas", 0, k_Clear);
    Title(lost, "You lost");
    ResultCard(lost, -150.0f, 140.0f);
    m_Ui.Label("Message", lost, At(k_Center, {0.0f, -150.0f}, {900.0f, 90.0f}), "Your bet is gone", k_BodyFont);
    engine::UiButton& revive =
        m_Ui.Button("PVPReviveButton", lost, At(k_Center, {0.0f, -370.0f}, k_WideButton), "Revive", k_Confirm);
    Wire(revive, m_Manager, &UiManager::ShowReviveYesOrNo);
    m_Manager.PVPReviveButton = &revive.Object();
    Wire(m_Ui.Button("PvpGiveUpButton", lost, At(k_Center, {0.0f, -580.0f}, k_WideButton), "Give up", k_Neutral),
         m_Manager, &UiManager::TapToRestartLevel);

    engine::SceneObject& draw = Screen(m_Manager.GameDrawCanvas, "GameDrawCanvas", 0, k_Clear);
    Title(draw, "Draw");
    ResultCard(draw, -205.0f, 270.0f);
    m_Ui.Label("Message", draw, At(k_Center, {0.0f, -140.0f}, {900.0f, 90.0f}), "Everyone is still standing",
               k_BodyFont);
    m_Manager.RoundTextDrawPanel =
        &m_Ui.Label("RoundTextDrawPanel", draw, At(k_Center, {0.0f, -265.0f}, {900.0f, 120.0f}), "", 90);
    Wire(m_Ui.Button("DrawNextRoundButton", draw, At(k_Center, {0.0f, -480.0f}, k_WideButton), "Next round", k_Primary),
         m_Manager, &UiManager::NextRound);

    engine::SceneObject& survivors = Screen(m_Manager.GameDrawSurvivorsCanvas, "GameDrawSurvivorsCanvas", 0, k_Clear);
    Title(survivors, "Survivors");
    ResultCard(survivors, -225.0f, 310.0f);
    m_Ui.Label("Message", survivors, At(k_Center, {0.0f, -140.0f}, {900.0f, 90.0f}), "Still standing", k_BodyFont);
    m_Manager.NumberOfSurviorsText =
        &m_Ui.Label("NumberOfSurviorsText", survivors, At(k_Center, {0.0f, -280.0f}, {600.0f, 170.0f}), "", 130, k_Gold);
    Wire(m_Ui.Button("SurvivorsNextRoundButton", survivors, At(k_Center, {0.0f, -500.0f}, k_WideButton), "Next round",
                     k_Primary),
         m_Manager, &UiManager::NextRound);
}

// ---------------------------------------------------------------------------------------------
// Tournament

void ScreensBuilder::BuildTournamentBars() {
    engine::SceneObject& header = Screen(m_Manager.TournamentHeaderCanvas, "TournamentHeaderCanvas", 5, k_Clear);
    engine::SceneObject& band = m_Ui.Image("Header", header, TopBand(150.0f, 130.0f), k_Panel).Object();
    m_Ui.Label("Caption", band, UiWidgetFactory::Fill(), "Tournament", 72, k_Gold);

    engine::SceneObject& top = Screen(m_Manager.TournamentTopUICanvas, "TournamentTopUICanvas", 5, k_Clear);
    engine::SceneObject& bar = m_Ui.Image("TopBar", top, TopBand(290.0f, 150.0f), k_Panel).Object();
    const Vec2 flag{150.0f, 100.0f};
    m_Manager.LeftFlag =
        &m_Ui.Image<UiFlagImage>("LeftFlag", bar, At({0.0f, 0.5f}, {110.0f, 0.0f}, flag), Color::White());
    m_Manager.RightFlag =
        &m_Ui.Image<UiFlagImage>("RightFlag", bar, At({1.0f, 0.5f}, {-110.0f, 0.0f}, flag), Color::White());
    m_Manager.CountryNameTopUI =
        &m_Ui.Label("CountryNameTopUI", bar, At(k_Center, {0.0f, 30.0f}, {640.0f, 70.0f}), "", 52);
    m_Manager.MatchTextTournamentTop =
        &m_Ui.Label("MatchTextTournamentTop", bar, At(k_Center, {-120.0f, -35.0f}, {380.0f, 60.0f}), "", 40, k_Gold);
    m_Manager.RoundTextTournamentTop =
        &m_Ui.Label("RoundTextTournamentTop", bar, At(k_Center, {170.0f, -35.0f}, {300.0f, 60.0f}), "", 40, k_Gold);
}

void ScreensBuilder::BuildTournamentResults() {
    // These lie under the tournament header and top bar, so their content starts lower down.
    engine::SceneObject& round = Screen(m_Manager.TournamentRoundCanvas, "TournamentRoundCanvas", 0, k_Clear);
    // A card under the round's captions and flags, so they read over the busy table.
    // It lies under the player's plate, so every duelist's plate stays in view above it.
    m_Ui.Panel("RoundCard", round, At(k_Center, {0.0f, -360.0f}, {1000.0f, 500.0f}),
               Color{k_Panel.r, k_Panel.g, k_Panel.b, 0.9f});
    m_Manager.RoundWinMatchText =
        &m_Ui.Label("RoundWinMatchText", round, At(k_Center, {0.0f, -150.0f}, {900.0f, 70.0f}), "", 56);
    // The caption's backdrop lies under the round text.
    engine::UiImage& roundBackdrop =
        m_Ui.Panel("RoundTextBG", round, At(k_Center, {0.0f, -245.0f}, {700.0f, 110.0f}), k_Panel);
    m_Manager.RoundTextTournament =
        &m_Ui.Label("RoundTextTournament", round, At(k_Center, {0.0f, -245.0f}, {900.0f, 110.0f}), "", 90, k_Gold);
    m_Manager.CountryNameTextRoundWin =
        &m_Ui.Label("CountryNameTextRoundWin", round, At(k_Center, {0.0f, -345.0f}, {900.0f, 70.0f}), "", 56);
    const Vec2 flag{200.0f, 130.0f};
    m_Manager.LeftFlagRoundWin =
        &m_Ui.Image<UiFlagImage>("LeftFlagRoundWin", round, At(k_Center, {-230.0f, -460.0f}, flag), Color::White());
    m_Ui.Label("Versus", round, At(k_Center, {0.0f, -460.0f}, {160.0f, 100.0f}), "vs", 60);
    m_Manager.RightFlagRoundWin =
        &m_Ui.Image<UiFlagImage>("RightFlagRoundWin", round, At(k_Center, {230.0f, -460.0f}, flag), Color::White());
    engine::UiButton& next =
        m_Ui.Button("RoundNextButton", round, At(k_Center, {0.0f, -740.0f}, k_ResultButton), "Next round", k_Primary);
    Wire(next, m_Manager, &UiManager::NextRound);
    BuildRoundCaption(round, roundBackdrop, next.Object());

    const Placement caption = At(k_Center, {0.0f, 250.0f}, {1000.0f, 160.0f});
    // The trophy and the reward take the whole screen over a dimmed table.
    engine::SceneObject& matchWon = Screen(m_Manager.TournamentMatchWinCanvas, "TournamentMatchWinCanvas", 0, k_Dim);
    BuildMatchProgress(matchWon, At(k_Center, {0.0f, 430.0f}, {960.0f, 140.0f}));
    CaptionBand(m_Ui, matchWon, caption);
    m_Ui.Label("Title", matchWon, caption, "Match won!", 110, k_Gold);
    BuildMatchWonPanel(matchWon, At(k_Center, {0.0f, -80.0f}, {900.0f, 460.0f}));
    Wire(m_Ui.Button("NextMatchButton", matchWon, At(k_Center, {0.0f, -540.0f}, k_WideButton), "Next match", k_Primary),
         m_Manager, &UiManager::TournamentNextMatch);

    engine::SceneObject& won = Screen(m_Manager.TournamentWinCanvas, "TournamentWinCanvas", 0, k_Dim);
    CaptionBand(m_Ui, won, caption);
    m_Ui.Label("Title", won, caption, "Tournament won!", 110, k_Gold);
    Wire(m_Ui.Button("TournamentContinueButton", won, At(k_Center, {0.0f, -300.0f}, k_WideButton), "Continue",
                     k_Confirm),
         m_Manager, &UiManager::TournamentComplete);
    // Or the reward chests first, which then go on to the world map.
    RewardScreensBuilder(m_Ui, m_Manager).BuildSpecialRewardChests(m_Canvas, won, At(k_Center, {0.0f, -80.0f}, k_WideButton));

    // Under the player's plate, so the table and who fell stay in view above.
    engine::SceneObject& failed = Screen(m_Manager.TournamentFailedCanvas, "TournamentFailedCanvas", 0, k_Clear);
    const Placement lostCaption = At(k_Center, {0.0f, -150.0f}, {1000.0f, 140.0f});
    CaptionBand(m_Ui, failed, lostCaption);
    m_Ui.Label("Title", failed, lostCaption, "You lost", 100, k_Gold);
    engine::UiButton& revive =
        m_Ui.Button("TournamentReviveButton", failed, At(k_Center, {0.0f, -370.0f}, k_WideButton), "Revive", k_Confirm);
    Wire(revive, m_Manager, &UiManager::ShowReviveYesOrNo);
    m_Manager.TournamentReviveButton = &revive.Object();
    Wire(m_Ui.Button("TournamentGiveUpButton", failed, At(k_Center, {0.0f, -580.0f}, k_WideButton), "Give up",
                     k_Neutral),
         m_Manager, &UiManager::TournamentFailedRestart);
}

void ScreensBuilder::BuildRoundCaption(engine::SceneObject& i_Round, engine::UiImage& i_Backdrop,
                                       engine::SceneObject& i_Continue) {
    // The caption runs each time the round screen is shown, so it lives on the screen root.
    RoundWinTween& caption = i_Round.AddComponent<RoundWinTween>();
    caption.RoundText = m_Manager.RoundTextTournament;
    caption.RoundTextBG = &i_Backdrop;
    engine::SceneObject& complete = m_Ui.Node("RoundComplete", i_Round, At(k_Center, {0.0f, -565.0f}, {700.0f, 80.0f}));
    caption.Checkmark =
        &m_Ui.Picture("Checkmark", complete, At({0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f}), IconSprites::k_Check, k_Confirm);
    caption.CompleteText =
        &m_Ui.Label("CompleteText", complete, At(k_Center, {50.0f, 0.0f}, {580.0f, 90.0f}), "Round complete", 60);
    caption.StartColorRoundText = Color{k_Gold.r, k_Gold.g, k_Gold.b, 0.0f};
    caption.EndColorRoundText = k_Gold;
    caption.StartColorRoundTextBG = Color{k_Panel.r, k_Panel.g, k_Panel.b, 0.0f};
    caption.EndColorRoundTextBG = k_Panel;
    caption.StartColorCompleteText = Color{k_Confirm.r, k_Confirm.g, k_Confirm.b, 0.0f};
    caption.EndColorCompleteText = k_Confirm;
    caption.TapToContinueButton = &i_Continue;
}

void ScreensBuilder::BuildMatchProgress(engine::SceneObject& i_Screen, const Placement& i_Placement) {
    // The strip takes its child s + 1 as stage s, so the poles come first and the cursor last.
    engine::SceneObject& strip = m_Ui.Node("MatchProgress", i_Screen, i_Placement);
    MatchProgressTween& progress = strip.AddComponent<MatchProgressTween>();
    progress.CompleteColor = k_Confirm;
    progress.CurrentColor = k_Gold;
    progress.UnActiveColor = k_Neutral;

    constexpr float k_StageStep = 340.0f;
    constexpr Vec2 k_Stage{260.0f, 120.0f};
    constexpr Vec2 k_Pole{k_StageStep - k_Stage.x, 28.0f};
    engine::SceneObject& poles = m_Ui.Node("Poles", strip, UiWidgetFactory::Fill());
    const auto pole = [&](std::string i_Name, float i_X) -> engine::UiImage& {
        engine::SceneObject& track =
            m_Ui.Picture(i_Name + "Track", poles, At(k_Center, {i_X, 0.0f}, k_Pole), SoftwareRenderer::k_Pill, k_Field)
                .Object();
        engine::UiImage& fill =
            m_Ui.Picture(std::move(i_Name), track, UiWidgetFactory::Fill(), SoftwareRenderer::k_Pill, k_Neutral);
        fill.SetFillAmount(0.0f);
        return fill;
    };
    progress.Pole1 = &pole("Pole1", -0.5f * k_StageStep);
    progress.Pole2 = &pole("Pole2", 0.5f * k_StageStep);

    const char* const k_StageTexts[] = {"Match 1", "Match 2", "Final"};
    for (int s = 0; s < 3; ++s) {
        const float x = k_StageStep * static_cast<float>(s - 1);
        engine::UiImage& background =
            m_Ui.Panel("Stage" + std::to_string(s + 1), strip, At(k_Center, {x, 0.0f}, k_Stage), Color::White());
        // The stage's first child is the overlay shown once the match is completed.
        engine::SceneObject& completed =
            m_Ui.Panel("Completed", background.Object(), UiWidgetFactory::Fill(), Color{1.0f, 1.0f, 1.0f, 0.15f})
                .Object();
        completed.SetActive(false);
        progress.Textes.emplace_back(&m_Ui.Label("Text", background.Object(), UiWidgetFactory::Fill(),
                                                 k_StageTexts[s], k_BodyFont, k_Neutral));
        engine::SceneObject& check =
            m_Ui.Picture("CheckMark", background.Object(), At({1.0f, 1.0f}, {-22.0f, -22.0f}, {56.0f, 56.0f}),
                         IconSprites::k_Check, k_Gold)
                .Object();
        check.SetActive(false);
        progress.CheckMarks.emplace_back(&check);
        progress.Backgrounds.emplace_back(&background);
    }
    progress.Cursor =
        &m_Ui.Picture("Cursor", strip, At(k_Center, {-k_StageStep, 0.0f}, {60.0f, 60.0f}), SoftwareRenderer::k_Ring,
                      Color{1.0f, 1.0f, 1.0f, 0.6f})
             .Object();
}

void ScreensBuilder::BuildMatchWonPanel(engine::SceneObject& i_Screen, const Placement& i_Placement) {
    engine::SceneObject& root = m_Ui.Node("MatchWonPanel", i_Screen, i_Placement);
    MatchWonTween& panel = root.AddComponent<MatchWonTween>();
    // A tap anywhere on the panel opens it early.
    root.AddComponent<engine::UiButton>().Clicked.Subscribe([tween = engine::Ref<MatchWonTween>(&panel)] {
        if (MatchWonTween* live = tween.Get()) live->TapToOpen();
    });

    // The reward lies behind the three panels, which slide apart to uncover it.
    engine::UiImage& reward = m_Ui.Panel("RewardPanel", root, At(k_Center, {}, {600.0f, 380.0f}), k_Panel);
    m_Ui.Label("Caption", reward.Object(), At(k_Top, {0.0f, -60.0f}, {560.0f, 80.0f}), "Reward chest", k_BodyFont,
               k_Gold);
    m_Ui.Picture("Chest", reward.Object(), At(k_Center, {0.0f, 10.0f}, {180.0f, 180.0f}), IconSprites::k_Chest);
    RewardScreensBuilder(m_Ui, m_Manager).BuildMatchRewardChest(reward.Object());
    panel.RewardPanel = reward.Object().GetComponent<engine::UiRect>();

    constexpr float k_Third = 1.0f / 3.0f;
    const Vec2 startMin[] = {{0.0f, 0.0f}, {k_Third, 0.0f}, {2.0f * k_Third, 0.0f}};
    const Vec2 startMax[] = {{k_Third, 1.0f}, {2.0f * k_Third, 1.0f}, {1.0f, 1.0f}};
    // The side panels slide out sideways, the middle one downwards.
    const Vec2 endMin[] = {{-k_Third, 0.0f}, {k_Third, -1.0f}, {1.0f, 0.0f}};
    const Vec2 endMax[] = {{0.0f, 1.0f}, {2.0f * k_Third, 0.0f}, {1.0f + k_Third, 1.0f}};
    const char* const k_PanelNames[] = {"LeftPanel", "MiddlePanel", "RightPanel"};
    for (int k = 0; k < 3; ++k) {
        const Placement place{startMin[k], startMax[k], {}, {}, {0.5f, 0.5f}};
        panel.Panels.emplace_back(
            m_Ui.Image(k_PanelNames[k], root, place, k_Steel).Object().GetComponent<engine::UiRect>());
        panel.AnchorStartMin.push_back(startMin[k]);
        panel.AnchorStartMax.push_back(startMax[k]);
        panel.AnchorEndMin.push_back(endMin[k]);
        panel.AnchorEndMax.push_back(endMax[k]);
    }

    panel.RaysImage =
        &m_Ui.Picture("RaysImage", root, At(k_Center, {0.0f, 20.0f}, {420.0f, 420.0f}), IconSprites::k_Rays,
                      Color{1.0f, 0.9f, 0.5f, 0.35f})
             .Object();
    panel.TrophyImage =
        &m_Ui.Picture("TrophyImage", root, At(k_Center, {0.0f, 20.0f}, {240.0f, 240.0f}), IconSprites::k_Trophy);
    // The trophy fades in from transparent.
    panel.StartAlpha = Color{1.0f, 1.0f, 1.0f, 0.0f};
    panel.TextToDisable.emplace_back(
        &m_Ui.Label("TapToOpenText", root, At(k_Bottom, {0.0f, 45.0f}, {600.0f, 70.0f}), "Tap to open", k_SmallFont)
             .Object());
}

// ---------------------------------------------------------------------------------------------
// Wheel, chests, tournament rewards and store; their own parts fill them

void ScreensBuilder::BuildMenus() {
    const Placement closePlace = At(k_Bottom, {0.0f, k_IconRowY}, {600.0f, 160.0f});
    RewardScreensBuilder rewards(m_Ui, m_Manager);

    engine::SceneObject& wheel = Screen(m_Manager.HappyWheelCanvas, "HappyWheelCanvas", 0, k_Menu);
    Title(wheel, "Prize wheel");
    rewards.BuildWheel(wheel);
    // The close handler switches no screen, so the button also returns to the start screen.
    engine::UiButton& closeWheel = m_Ui.Button("WheelCloseButton", wheel, closePlace, "Close", k_Neutral);
    Wire(closeWheel, m_Manager, &UiManager::CloseHappyWheelScreen);
    Wire(closeWheel, m_Manager, &UiManager::StartScreenUI);

    engine::SceneObject& chests = Screen(m_Manager.ChestsCanvas, "ChestsCanvas", 0, k_Menu);
    Title(chests, "Chests");
    engine::UiButton& closeChests = m_Ui.Button("ChestsCloseButton", chests, closePlace, "Close", k_Neutral);
    Wire(closeChests, m_Manager, &UiManager::CloseChestsScreen);
    Wire(closeChests, m_Manager, &UiManager::StartScreenUI);
    rewards.BuildChests(chests, closeChests.Object());

    // Shown under the tournament header.
    engine::SceneObject& tournament =
        Screen(m_Manager.TournamentRewardChestCanvas, "TournamentRewardChestCanvas", 0, k_Menu);
    m_Ui.Label("Title", tournament, At(k_Center, {0.0f, 400.0f}, {1000.0f, 160.0f}), "Tournament rewards", k_TitleFont,
               k_Gold);
    rewards.BuildTournamentReward(tournament);
    Wire(m_Ui.Button("RewardsBackButton", tournament, closePlace, "Back", k_Neutral), m_Manager,
         &UiManager::StartScreenUI);

    // The store lies over the start screen; closing it slides it away and hides only itself.
    engine::SceneObject& shop = Screen(m_Manager.ShopCanvas, "ShopCanvas", 20, k_Menu);
    StoreBuilder(m_Ui, m_Manager).Build(shop, m_Ui.Button("ShopCloseButton", shop, closePlace, "Close", k_Neutral));

    // Over every screen: what a chest gave, until it is claimed.
    rewards.BuildRewardPopUp(m_Canvas);
}

// ---------------------------------------------------------------------------------------------
// Pop-ups over the current screen; the accept controls ask for the rewarded video, the decline
// controls close their pop-up.

void ScreensBuilder::BuildOffers() {
    const Placement yes = At(k_Bottom, {-215.0f, 120.0f}, k_DialogButton);
    const Placement no = At(k_Bottom, {215.0f, 120.0f}, k_DialogButton);
    // What an offer gives, between its message and its buttons.
    const Placement k_OfferPicture = At(k_Center, {0.0f, -30.0f}, {180.0f, 180.0f});

    engine::SceneObject& bullet = Screen(m_Manager.ExtraBulettYesNoCanvas, "ExtraBulettYesNoCanvas", 30, k_PopUpDim);
    engine::SceneObject& bulletPanel = Dialog(bullet, "Extra bullet", "Watch a video to load one more bullet?");
    m_Ui.Picture("Picture", bulletPanel, k_OfferPicture, IconSprites::k_Bullet);
    Wire(m_Ui.Button("ExtraBulletYesButton", bulletPanel, yes, "Watch", k_Confirm), m_Manager, &UiManager::GetExtraBullet);
    Wire(m_Ui.Button("ExtraBulletNoButton", bulletPanel, no, "No thanks", k_Neutral), m_Manager,
         &UiManager::BulletYesNoHide);

    engine::SceneObject& shield = Screen(m_Manager.ShieldYesNoCanvas, "ShieldYesNoCanvas", 30, k_PopUpDim);
    engine::SceneObject& shieldPanel = Dialog(shield, "Shield", "Watch a video to stop the next bullet?");
    m_Ui.Picture("Picture", shieldPanel, k_OfferPicture, IconSprites::k_Shield);
    Wire(m_Ui.Button("ShieldYesButton", shieldPanel, yes, "Watch", k_Confirm), m_Manager, &UiManager::GetShield);
    Wire(m_Ui.Button("ShieldNoButton", shieldPanel, no, "No thanks", k_Neutral), m_Manager,
         &UiManager::ShieldYesNoHide);

    engine::SceneObject& revive = Screen(m_Manager.ReviveRewardVideoCanvas, "ReviveRewardVideoCanvas", 30, k_PopUpDim);
    engine::SceneObject& revivePanel = Dialog(revive, "Revive", "Watch a video to get back into the duel?");
    Wire(m_Ui.Button("ReviveYesButton", revivePanel, yes, "Watch", k_Confirm), m_Manager, &UiManager::RevivePlayer);
    Wire(m_Ui.Button("ReviveNoButton", revivePanel, no, "No thanks", k_Neutral), m_Manager,
         &UiManager::HideReviveYesOrNo);

    engine::SceneObject& tryOnce = Screen(m_Manager.TryItOnceCanvas, "TryItOnceCanvas", 30, k_PopUpDim);
    engine::SceneObject& tryPanel = Dialog(tryOnce, "Try it once", "Watch a video to use it in your next duel?");
    m_Manager.TryItOnceImage =
        &m_Ui.Picture("TryItOnceImage", tryPanel, At(k_Center, {0.0f, -60.0f}, {200.0f, 200.0f}), IconSprites::k_Revolver,
                      k_Gold);
    Wire(m_Ui.Button("TryOnceYesButton", tryPanel, yes, "Watch", k_Confirm), m_Manager, &UiManager::TryOnceYes);
    Wire(m_Ui.Button("TryOnceNoButton", tryPanel, no, "No thanks", k_Neutral), m_Manager, &UiManager::HideTryCanvas);

    // The offer's panel is the first child of its root: the offer scales it and counts the reward
    // up from it.
    engine::SceneObject& cash = Screen(m_Manager.RewardVideoCanvas, "RewardVideoCanvas", 30, k_PopUpDim);
    engine::SceneObject& cashPanel = Dialog(cash, "Extra cash", "Watch a video to get it now?");
    m_Manager.RewardAmount =
        &m_Ui.Label("RewardAmount", cashPanel, At(k_Center, {0.0f, -50.0f}, {840.0f, 140.0f}), "$0", 100, k_Gold);
    engine::UiButton& cashYes = m_Ui.Button("RewardVideoYesButton", cashPanel, yes, "Watch", k_Confirm);
    Wire(cashYes, m_Manager, &UiManager::RewardVideoYes);
    m_Manager.RewardVideoYesButton = &cashYes.Object();
    engine::UiButton& cashNo = m_Ui.Button("RewardVideoNoThanksButton", cashPanel, no, "No thanks", k_Neutral);
    Wire(cashNo, m_Manager, &UiManager::HideRewardVideoCanvas);
    m_Manager.RewardVideoNoThanksButton = &cashNo.Object();
}
