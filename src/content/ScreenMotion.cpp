/*
 * Adds motion to screens that are already built. Decorate looks up widgets by their path of names
 * below the canvas and gives them tween components, and the helpers skip null, so a renamed widget
 * loses its motion without stopping the others. Paths that were not found are logged, gathered in
 * Finder and returned to the caller. The canvas must hold its finished widget tree before Decorate
 * runs.
 */
#include "content/ScreenMotion.h"

#include <initializer_list>

#include "content/ScreenPalette.h"
#include "content/UiWidgetFactory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "ui/OnEnableSpinRays.h"
#include "ui/TextPulseTween.h"
#include "ui/TextTween.h"
#include "ui/TweenINButton.h"
#include "ui/UITween.h"
#include "ui/UpdownTween.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Result titles drop in from a quarter screen above; the start screen's main buttons come in
// from the sides, the second a little after the first.
constexpr float k_TitleDropSeconds = 0.5f;
constexpr float k_TitleDrop = 0.25f;
constexpr float k_ButtonSlideSeconds = 0.6f;
// The second button starts 0.1 seconds late and so arrives at about 0.7 seconds, the first at 0.6.
constexpr float k_SecondButtonDelay = 0.1f;
constexpr float k_MarkBob = 12.0f;
// A faint, wide fan behind the title: also right as a plain translucent square.
constexpr Vec2 k_RaysSize{900.0f, 900.0f};
// The palette's gold with an opacity of its own, taken by component so that a change of the
// palette carries over.
constexpr engine::Color k_RaysColor{screen_palette::k_Gold.r, screen_palette::k_Gold.g, screen_palette::k_Gold.b,
                                    0.12f};

// Resolves paths and remembers the failures, so one run reports all missing widgets, not just the
// first.
class Finder {
public:
    explicit Finder(SceneObject& i_Canvas) : m_Canvas(i_Canvas) {}

    // The object at a path of names below the canvas, or null (and the path noted as missing).
    SceneObject* Find(std::initializer_list<std::string_view> i_Path) {
        // The walk goes on after a failed step, only without further lookups, so the warning holds
        // the full path. With no GameWonCanvas, the title is still reported as
        // GameWonCanvas/Title. A path that is looked up twice is also listed twice.
        SceneObject* at = &m_Canvas;
        std::string path;
        for (std::string_view name : i_Path) {
            if (!path.empty()) path += '/';
            path += name;
            if (at) at = at->FindChild(name);
        }
        if (!at) {
            engine::Log::Warning("ScreenMotion: no widget at " + path);
            Missing.push_back(path);
        }
        return at;
    }

    std::vector<std::string> Missing;

private:
    SceneObject& m_Canvas;
};

void Pulse(SceneObject* i_Prompt) {
    if (i_Prompt) i_Prompt->AddComponent<TextPulseTween>();
}

// The start position counts in screens, so 0.25 means a quarter screen up. The title also grows
// from 0.6 of its size, and OutBack carries it slightly past its goal before it settles.
void DropIn(SceneObject* i_Title) {
    if (!i_Title) return;
    UITween& tween = i_Title->AddComponent<UITween>();
    tween.StartPosition = {0.0f, k_TitleDrop, 0.0f};
    tween.DoScale = true;
    tween.InitialScale = {0.6f, 0.6f, 0.6f};
    tween.Durration = k_TitleDropSeconds;
    tween.EaseType = engine::Ease::OutBack;
}

// The sign of i_FromScreens picks the side: -1 starts one screen to the left, 1 one screen to the
// right. The easing stays at the component's default.
void SlideIn(SceneObject* i_Button, float i_FromScreens, float i_Delay) {
    if (!i_Button) return;
    UITween& tween = i_Button->AddComponent<UITween>();
    tween.StartPosition = {i_FromScreens, 0.0f, 0.0f};
    tween.Durration = k_ButtonSlideSeconds;
    tween.Delay = i_Delay;
}

void SlideFromEdge(SceneObject* i_Button, bool i_FromLeft) {
    if (i_Button) i_Button->AddComponent<TweenINButton>().FromLeft = i_FromLeft;
}

// A turning fan of rays behind the screen's title: the screen's first child, so it lies under all.
void Rays(SceneObject* i_Screen, SceneObject* i_Title) {
    if (!i_Screen || !i_Title) return;
    // The fan is centred on the title's anchored position, or on the middle of the screen if the
    // title has no rectangle.
    const engine::UiRect* title = i_Title->GetComponent<engine::UiRect>();
    const Vec2 centre = title ? title->AnchoredPosition() : Vec2{};
    engine::UiImage& rays = UiWidgetFactory(i_Screen->GetWorld())
                                .Image("Rays", *i_Screen, UiWidgetFactory::At(screen_palette::k_Center, centre, k_RaysSize),
                                       k_RaysColor);
    rays.SetSprite(std::string(ScreenMotion::k_RaysSprite));
    // A new child is added last and would cover the screen's widgets; moving it to the front of
    // the list puts it behind them.
    rays.Object().SetAsFirstSibling();
    rays.Object().AddComponent<OnEnableSpinRays>();
}

} // namespace

std::vector<std::string> ScreenMotion::Decorate(SceneObject& i_Canvas) {
    engine::World& world = i_Canvas.GetWorld();
    // Configured before any creation hook runs, as for components an editor placed.
    world.BeginBatch();
    Finder find(i_Canvas);

    for (std::string_view prompt : {"TapToLoad", "SwipeToRoll", "GetReady", "TapToShoot"})
        Pulse(find.Find({"InGameCanvas", prompt}));

    for (std::string_view screen : {"GameWonCanvas", "GameLostCanvas", "GameDrawCanvas", "GameDrawSurvivorsCanvas",
                                    "TournamentMatchWinCanvas", "TournamentWinCanvas", "TournamentFailedCanvas"})
        DropIn(find.Find({screen, "Title"}));
    // Here the fan stands behind the amount won, while the tournament screen has it behind the
    // title.
    Rays(find.Find({"GameWonCanvas"}), find.Find({"GameWonCanvas", "WinAmountText"}));
    Rays(find.Find({"TournamentWinCanvas"}), find.Find({"TournamentWinCanvas", "Title"}));

    SlideIn(find.Find({"StartScreenCanvas", "TournamentButton"}), -1.0f, 0.0f);
    SlideIn(find.Find({"StartScreenCanvas", "BetDuelButton"}), 1.0f, k_SecondButtonDelay);

    SlideFromEdge(find.Find({"PowerUpsCanvas", "ShieldButton"}), true);
    SlideFromEdge(find.Find({"PowerUpsCanvas", "ExtraBulletButton"}), false);

    if (SceneObject* mark = find.Find({"StartScreenCanvas", "ChestButton", "ChestExclamationMark"}))
        mark->AddComponent<UpdownTween>().Distance = k_MarkBob;

    // The label's present colour is stored as the default, so it must be set before this runs.
    // Without a label, DefaultColor keeps the component's own value.
    if (SceneObject* spent = find.Find({"MoneyBarCanvas", "MoneyBar", "MoneyReductionTween"})) {
        TextTween& popOut = spent->AddComponent<TextTween>();
        popOut.PriceTextPopOut = spent->GetComponent<engine::UiLabel>();
        if (popOut.PriceTextPopOut) popOut.DefaultColor = popOut.PriceTextPopOut->Color();
    }

    // Ends the batch only after the last field is set. An early return added above would have to
    // end it too.
    world.EndBatch();
    // Missing is a member of a local object, so a plain return would copy it; the move avoids
    // that, and the finder isn't used again.
    return std::move(find.Missing);
}
