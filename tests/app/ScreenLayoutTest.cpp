// Every screen of the shipped game, laid out at the usual portrait sizes and on a tall window: no
// text lies over a name plate, a flag or a control it is not part of, and no control hides a name
// plate or a flag over the table. The rectangles come from the laid-out widget tree, the drawn
// extent of each text, and the name plates as they are projected over the duelists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/ShippedStartScene.h"
#include "app/SceneCamera.h"
#include "duel/GameManager.h"
#include "engine/log/Log.h"
#include "engine/render/TextPainter.h"
#include "engine/render/WorldLabels.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiScreen.h"
#include "ui/MenuManagerBase.h"
#include "ui/UiFlagImage.h"
#include "ui/UiManager.h"
#include "ui/WorldMap.h"

namespace {

using Area = engine::PixelBuffer::Area;

// A named rectangle in frame pixels, the name serving the failure message. For a control, Control
// is the button's own object; it stays null for flags, plates and texts outside any button.
struct Element {
    std::string Name;
    Area Box;
    const engine::SceneObject* Control = nullptr; // the control a text belongs to
};

// The comparisons are strict, so boxes that only share an edge do not overlap: X ranges 0 to 10
// and 10 to 20 give 10 > 10, which is false. An empty box overlaps nothing for the same reason.
bool Overlap(const Area& a, const Area& b) {
    return std::min(a.X1, b.X1) > std::max(a.X0, b.X0) && std::min(a.Y1, b.Y1) > std::max(a.Y0, b.Y0);
}

// Climbs the parents and stops below the one that holds the screen, so the path tells where in its
// screen a widget sits without naming the screen itself.
std::string PathOf(const engine::SceneObject& i_Object) {
    std::string path = i_Object.Name();
    for (const engine::SceneObject* p = i_Object.Parent(); p && !p->GetComponent<engine::UiScreen>(); p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// What the frame of i_Width x i_Height shows of the world: texts, controls and flags of the shown
// screens, and the name plates and flags over the table unless a screen covers the table.
class LayoutSnapshot {
public:
    // Collects everything at once: the screens are walked first, and the plates and flags of the
    // table are added afterwards if the table is still in view. World and size are only read here,
    // so the snapshot does not follow later steps of the world.
    LayoutSnapshot(const engine::World& i_World, int i_Width, int i_Height)
        : m_Layout(i_Width, i_Height), m_Height(i_Height) {
        bool tableInView = true;
        // The order matters: a backdrop can only clear what earlier screens have recorded, and
        // screens that come after it add to the lists again.
        for (const engine::UiScreen* screen : engine::UiLayout::DrawOrder(i_World)) {
            const engine::UiImage* backdrop = screen->Object().GetComponent<engine::UiImage>();
            // A screen that dims what lies under it hides the screens before it and the table.
            if (backdrop && backdrop->Enabled() && backdrop->Color().a >= 0.5f) {
                tableInView = false;
                Texts.clear();
                Controls.clear();
                Flags.clear();
            }
            // The walk follows the clearing, so a dimming screen keeps its own widgets. A screen
            // nested in another object is placed in that object's box, a free one in the whole
            // reference area.
            const engine::SceneObject& root = screen->Object();
            Walk(root, root.Parent() ? m_Layout.BoxOf(*root.Parent()) : m_Layout.ReferenceArea(), nullptr);
        }
        // Plates is filled only below this line, so it stays empty when a screen covers the table,
        // and nothing on that screen can clash with a plate.
        if (!tableInView) return;
        const std::optional<engine::SceneView> view = SceneCamera::ViewOf(i_World);
        if (!view) return;
        for (const engine::WorldLabels::Placed& placed :
             engine::WorldLabels::Places(i_World, i_Width, i_Height, *view, m_Layout.Scale())) {
            // An entry with an empty area takes up no pixels and could not clash.
            if (placed.Area.Empty()) continue;
            if (placed.Label) Plates.push_back({"plate '" + placed.Label->Text() + "'", placed.Area});
            // The flag is named after the object two levels above it, to tell in a failure message
            // whose flag it is. It joins the flags found on the screens, so texts are checked
            // against both kinds.
            if (placed.Image) Flags.push_back({"flag over " + placed.Image->Object().Parent()->Parent()->Name(), placed.Area});
        }
    }

    // One line per text over something it is not part of, and per control over a plate or flag.
    std::vector<std::string> Clashes() const {
        // Compares every text with every control, flag and plate, then the controls with the
        // plates. An empty result means a clean layout; each entry names both sides of one clash.
        std::vector<std::string> found;
        for (const Element& text : Texts) {
            for (const Element& control : Controls)
                if (text.Control != control.Control && Overlap(text.Box, control.Box))
                    found.push_back(text.Name + " covers " + control.Name);
            for (const std::vector<Element>* others : {&Flags, &Plates})
                for (const Element& other : *others)
                    if (Overlap(text.Box, other.Box)) found.push_back(text.Name + " covers " + other.Name);
        }
        for (const Element& control : Controls)
            for (const Element& plate : Plates)
                if (plate.Name.rfind("plate", 0) == 0 && Overlap(control.Box, plate.Box))
                    found.push_back(control.Name + " hides " + plate.Name);
        return found;
    }

    std::vector<Element> Texts, Controls, Flags, Plates;

private:
    // Turns a box with y counted upwards from the bottom into rows counted from the top, hence the
    // swap of Top and Y. At a height of 960, a box from Y 900 to Top 950 becomes rows 10 to 60.
    Area ToPixels(const engine::UiBox& i_Box) const {
        const float height = static_cast<float>(m_Height);
        return {static_cast<int>(std::lround(i_Box.X)), static_cast<int>(std::lround(height - i_Box.Top())),
                static_cast<int>(std::lround(i_Box.Right())), static_cast<int>(std::lround(height - i_Box.Y))};
    }

    // Goes down the tree with two things inherited from above: the box in which a child is placed,
    // and the nearest enclosing button. An inactive object ends the walk for its whole subtree.
    void Walk(const engine::SceneObject& i_Object, const engine::UiBox& i_Parent, const engine::SceneObject* i_Control) {
        if (!i_Object.ActiveInHierarchy()) return;
        const engine::UiRect* rect = i_Object.GetComponent<engine::UiRect>();
        // An object without a rectangle of its own hands its parent's box on unchanged, so its
        // children are still placed.
        const engine::UiBox box = rect ? m_Layout.Place(*rect, i_Parent) : i_Parent;
        const Area area = ToPixels(box);
        const engine::UiButton* button = i_Object.GetComponent<engine::UiButton>();
        if (button) {
            // From here down texts belong to this button. A button nested in it takes over for its
            // own subtree, as the pointer is passed by value.
            i_Control = &i_Object;
            Controls.push_back({"control " + PathOf(i_Object), area, &i_Object});
        }
        // Labels that are switched off, empty or almost transparent show nothing to the player and
        // must not count as clashes.
        if (const engine::UiLabel* label = i_Object.GetComponent<engine::UiLabel>();
            label && label->Enabled() && !label->Text().empty() && label->Color().a > 0.1f) {
            // Font sizes are in layout units, so they are scaled to the frame. The text is then
            // measured as drawn, because a label's rectangle can be larger than its letters and
            // would report clashes nobody sees.
            const int size = static_cast<int>(std::lround(static_cast<float>(label->FontSize()) * m_Layout.Scale()));
            const Area drawn = m_Text.Extent(label->Text(), size, area);
            if (!drawn.Empty()) Texts.push_back({"text '" + label->Text() + "' (" + PathOf(i_Object) + ")", drawn, i_Control});
        }
        if (const UiFlagImage* flag = i_Object.GetComponent<UiFlagImage>(); flag && flag->Enabled() && flag->Color().a > 0.1f)
            Flags.push_back({"flag " + PathOf(i_Object), area});
        for (std::size_t i = 0; i < i_Object.ChildCount(); ++i) {
            const engine::SceneObject& child = i_Object.Child(i);
            // A child that starts its own screen is left to the constructor's loop over the
            // screens. Walking it here as well would list its widgets twice.
            if (!engine::UiLayout::StartsOwnScreen(child)) Walk(child, box, i_Control);
        }
    }

    engine::UiLayout m_Layout;
    int m_Height;
    mutable engine::TextPainter m_Text;
};

struct Size {
    int Width, Height;
};

// A way to reach one screen from a freshly started scene; the name labels the failure.
struct Visit {
    const char* Name;
    std::function<void(engine::World&, UiManager&, GameManager&)> Go;
};

WorldMap& Map(UiManager& i_Ui) { return *i_Ui.TournamentLevelSelectCanvas->GetComponent<WorldMap>(); }

// Picks the second country of the first continent, the first one having been won before.
void PickCountry(engine::World& io_World, UiManager& i_Ui) {
    // The runs in between give each map time to open before the next choice is made on it. Level
    // index 1 is the second country; the test has stored the win of the first beforehand.
    i_Ui.TournamentLevelSelectUI();
    shipped::Run(io_World, 0.2f);
    Map(i_Ui).SelectContinent(0);
    shipped::Run(io_World, 1.5f);
    Map(i_Ui).SelectLevel(1);
}

void StartTournamentMatch(engine::World& io_World, UiManager& i_Ui, GameManager& i_Game, int i_Match) {
    PickCountry(io_World, i_Ui);
    // Counted from zero: 0 and 1 are the first two matches and 2 is the final. It is set before
    // Tournament(), which starts the match.
    i_Game.Match = i_Match;
    i_Game.Tournament();
}

// A duel up to the shot, after which its results are shown: the power-up buttons have gone.
void TournamentUpToTheShot(engine::World& io_World, UiManager& i_Ui, GameManager& i_Game, int i_Match) {
    StartTournamentMatch(io_World, i_Ui, i_Game, i_Match);
    shipped::Run(io_World, 0.5f);
    i_Ui.GetReadyUI();
}

// The bet-mode counterpart of TournamentUpToTheShot: it needs no country, only the mode and the
// start of the game.
void BetDuelUpToTheShot(engine::World& io_World, UiManager& i_Ui) {
    i_Ui.SelectedPVPMode();
    i_Ui.StartGame();
    shipped::Run(io_World, 0.5f);
    i_Ui.GetReadyUI();
}

// Each visit runs in a world of its own, so an entry need not undo anything and their order does
// not matter. An entry only triggers the screen; the test runs the world on until it has settled.
const Visit k_Visits[] = {
    {"NameScreen", [](engine::World&, UiManager& ui, GameManager&) { ui.DisplayNameSelectCanvas(); }},
    {"StartScreen", [](engine::World&, UiManager& ui, GameManager&) { ui.StartScreenUI(); }},
    {"WorldMap", [](engine::World&, UiManager& ui, GameManager&) { ui.TournamentLevelSelectUI(); }},
    {"ContinentMap", [](engine::World& w, UiManager& ui, GameManager&) { PickCountry(w, ui); }},
    {"BetScreen", [](engine::World&, UiManager& ui, GameManager&) { ui.SelectedPVPMode(); }},
    {"BetDuel",
     [](engine::World&, UiManager& ui, GameManager&) {
         ui.SelectedPVPMode();
         ui.StartGame();
     }},
    {"TournamentMatch1", [](engine::World& w, UiManager& ui, GameManager& g) { StartTournamentMatch(w, ui, g, 0); }},
    {"TournamentMatch2", [](engine::World& w, UiManager& ui, GameManager& g) { StartTournamentMatch(w, ui, g, 1); }},
    {"TournamentFinal", [](engine::World& w, UiManager& ui, GameManager& g) { StartTournamentMatch(w, ui, g, 2); }},
    {"RoundOver",
     [](engine::World& w, UiManager& ui, GameManager& g) {
         TournamentUpToTheShot(w, ui, g, 1);
         ui.TournamentRoundWinUi();
     }},
    {"MatchWon",
     [](engine::World& w, UiManager& ui, GameManager& g) {
         TournamentUpToTheShot(w, ui, g, 0);
         ui.TournamentMatchWinUI();
     }},
    {"TournamentWon",
     [](engine::World& w, UiManager& ui, GameManager& g) {
         TournamentUpToTheShot(w, ui, g, 2);
         ui.TournamentWinUI();
     }},
    {"TournamentLost",
     [](engine::World& w, UiManager& ui, GameManager& g) {
         TournamentUpToTheShot(w, ui, g, 0);
         ui.TournamentFailedUI();
     }},
    {"ReviveOffer",
     [](engine::World& w, UiManager& ui, GameManager& g) {
         TournamentUpToTheShot(w, ui, g, 0);
         // The offer is opened on top of the failed screen, so both are part of what is checked.
         ui.TournamentFailedUI();
         ui.ShowReviveYesOrNo();
     }},
    {"BetWon",
     [](engine::World& w, UiManager& ui, GameManager&) {
         BetDuelUpToTheShot(w, ui);
         ui.LevelWonUi();
     }},
    {"BetLost",
     [](engine::World& w, UiManager& ui, GameManager&) {
         BetDuelUpToTheShot(w, ui);
         ui.LevelLostUi();
     }},
    {"BetDraw",
     [](engine::World& w, UiManager& ui, GameManager&) {
         BetDuelUpToTheShot(w, ui);
         ui.LevelDrawUi();
     }},
    {"BetSurvivors",
     [](engine::World& w, UiManager& ui, GameManager&) {
         BetDuelUpToTheShot(w, ui);
         ui.LevelDrawSurvivorsUi();
     }},
    {"ExtraBulletOffer",
     [](engine::World&, UiManager& ui, GameManager&) {
         ui.SelectedPVPMode();
         ui.StartGame();
         ui.BulletYesNo();
     }},
    {"ShieldOffer",
     [](engine::World&, UiManager& ui, GameManager&) {
         ui.SelectedPVPMode();
         ui.StartGame();
         ui.ShieldYesNo();
     }},
    {"ExtraCashOffer", [](engine::World&, UiManager& ui, GameManager&) { ui.RewardVideoPopUp(); }},
    {"Store", [](engine::World&, UiManager& ui, GameManager&) { ui.OpenShop(); }},
    {"TryOnceOffer",
     [](engine::World&, UiManager& ui, GameManager&) {
         ui.OpenShop();
         ui.ShowTryCanvas();
     }},
    {"Chests", [](engine::World&, UiManager& ui, GameManager&) { ui.OpenChestsUI(); }},
    {"Wheel", [](engine::World&, UiManager& ui, GameManager&) { ui.HappyWheelUI(); }},
    {"TournamentRewards", [](engine::World&, UiManager& ui, GameManager&) { ui.OpenTournamentRewardPanel(); }},
    {"OpponentCount", [](engine::World&, UiManager& ui, GameManager&) { ui.EnemyPlus(); }},
    {"Settings",
     [](engine::World&, UiManager& ui, GameManager&) {
         ui.StartScreenUI();
         MenuManager::Instance()->OpenMenuScreen("Screen_Settings");
     }},
};

class ScreenLayoutTest : public ::testing::TestWithParam<Size> {};

// Runs once per size. Every visit gets a new world, is left to settle and is then measured from
// the widget tree, without rendering a frame.
TEST_P(ScreenLayoutTest, NoTextCoversANamePlateAFlagOrAControl) {
    const Size size = GetParam();
    for (const Visit& visit : k_Visits) {
        SCOPED_TRACE(visit.Name);
        auto world = shipped::StartScene(21, "Tester");
        // Stored before any map is opened, as PickCountry relies on the first country having been
        // won.
        world->Store().SetInt(GameConfig::Instance()->Player.Countries[0].Name, 1);
        shipped::Run(*world, 1.0f);
        // Fetched anew for each visit, because the manager belongs to the world just started.
        UiManager& ui = *UiManager::Instance;
        visit.Go(*world, ui, *GameManager::Instance());
        // Entry motions and the match-won panel's sequence have ended.
        shipped::Run(*world, 4.0f);
        const LayoutSnapshot shown(*world, size.Width, size.Height);
        // A screen that failed to open could have no clashes either, so at least one text must be
        // shown.
        EXPECT_FALSE(shown.Texts.empty());
        std::ostringstream clashes;
        for (const std::string& clash : shown.Clashes()) clashes << "\n  " << clash;
        // Joining the clashes into one string makes a single failure list them all.
        EXPECT_EQ(clashes.str(), "") << visit.Name << " at " << size.Width << "x" << size.Height;
    }
    engine::Log::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}, Size{1080, 2400}),
                         [](const ::testing::TestParamInfo<Size>& i_Info) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // which a form such as 540x960 satisfies.
                             return std::to_string(i_Info.param.Width) + "x" + std::to_string(i_Info.param.Height);
                         });

// On a tall window the balance bar keeps to the top edge.
TEST(TallWindowTest, TheBalanceBarSitsAtTheTopEdge) {
    auto world = shipped::StartScene(21, "Tester");
    shipped::Run(*world, 0.5f);
    engine::SceneObject* bar = nullptr;
    for (engine::UiScreen* screen : world->FindComponents<engine::UiScreen>(true))
        if (screen->Object().Name() == "MoneyBarCanvas") bar = screen->Object().FindChild("MoneyBar");
    ASSERT_NE(bar, nullptr);
    // One world serves all sizes, as the layout is worked out from the same widget tree for each.
    for (const Size size : {Size{1080, 1920}, Size{1080, 2400}, Size{720, 1800}}) {
        const engine::UiLayout layout(size.Width, size.Height);
        const engine::UiBox box = layout.BoxOf(*bar);
        // Boxes count y upwards, so the top edge of the window is at its height. Half a pixel is
        // allowed for scaling.
        EXPECT_NEAR(box.Top(), static_cast<float>(size.Height), 0.5f) << size.Width << "x" << size.Height;
    }
    engine::Log::SetEnabled(true);
}

} // namespace
