#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AutoplayMeta.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerInput.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

class UiManager;

// A scripted player for headless runs. It plays whole games as a person's finger does: it taps and
// holds where each control is drawn, through the same pointer input and hit testing the window
// uses, and only once the control is there to see - shown, grown in, standing still, and not
// covered by anything drawn over it; until then it waits. It writes a transcript: every change of
// the shown screens, every spin, hit, shield, round result, advert and balance change.
class Autoplay {
public:
    enum class Mode { Tournament, Bet, All };

    Autoplay(engine::World& i_World, Mode i_Mode, int i_Games, std::ostream& o_Transcript);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Looks at the screens after a frame and acts; false once every game has been played.
    bool Update();
    int GamesPlayed() const { return m_GamesPlayed; }

    static bool ParseMode(const std::string& i_Text, Mode& o_Mode);

private:
    enum class Plan { None, Tournament, Bet };

    void WatchAdverts();
    // While the rate-us popup is up the player answers it: later the first time it comes, then a
    // five-star yes or a no.
    bool AnswerRateUs();
    // True while a full-screen advert is up; the player watches it or closes it early.
    bool HandleAdvertOnScreen();
    void ReportScreens();
    void ReportBalance();
    void Act();
    void PlayDuelTurn();
    void PickCountry();
    // One tap or hold on the bet screen's controls; starts the duel once the bet is set.
    void SetBet();
    void ReportBet();
    void LeaveWonBetDuel();
    void EndGame(const char* i_How);
    Plan NextPlan() const;
    bool Chance(float i_Probability) const;
    // Waits a human-like moment before the next tap.
    void Pause(float i_Min, float i_Max);
    static constexpr double k_ReadingSeconds = 0.7;

    // The finger. Where it would tap a control now: the control's drawn centre once it is shown,
    // at its full size, has not moved since the last frame, and a press there reaches it; nothing
    // while any of that is not so.
    std::optional<engine::Vec2> TapPoint(const engine::SceneObject* i_Control);
    // A press and a release on the control where it is drawn; false (nothing done) while it cannot
    // be tapped yet.
    bool Tap(const engine::SceneObject* i_Control);
    // A press that stays down on the control until Lift.
    bool PressDown(const engine::SceneObject* i_Control);
    void Lift();
    // Brings a control inside a scroll view into sight by dragging the view; false when it is in
    // sight already or there is no view to drag.
    bool ScrollTowards(const engine::SceneObject& i_Control);
    // A named control on one of the screen controller's roots, or null.
    engine::SceneObject* Control(const engine::Ref<engine::SceneObject>& i_Root, const char* i_Name) const;
    // What is left to do of the last decision, in order; each step is tried every frame (after the
    // pause) until it is done.
    using Step = std::function<bool()>;
    void Then(Step i_Step) { m_Steps.push_back(std::move(i_Step)); }
    // A tap on the control once it can be tapped, then i_After at once. A control that does not
    // come within k_GiveUpSeconds is given up, with the steps after it.
    void ThenTap(std::function<engine::SceneObject*()> i_Control, std::function<void()> i_After = {});
    void ThenTap(const engine::Ref<engine::SceneObject>& i_Root, const char* i_Name, std::function<void()> i_After = {});
    static constexpr double k_GiveUpSeconds = 15.0;
    void ThenSay(std::string i_Line);
    // Runs the next step when due; true while steps remain.
    bool RunSteps();

    engine::UiLayout m_Layout{static_cast<int>(engine::UiLayout::k_ReferenceSize.x),
                              static_cast<int>(engine::UiLayout::k_ReferenceSize.y)};
    engine::UiPointerInput m_Pointer;
    struct Look {
        engine::Vec2 Centre;
        float Scale = 0.0f;
        long Frame = -1;
    };
    std::unordered_map<const engine::SceneObject*, Look> m_Looks;
    long m_Frame = 0;
    engine::Vec2 m_HeldAt;
    std::deque<Step> m_Steps;

    engine::World& m_World;
    Mode m_Mode;
    int m_Games;
    std::ostream& m_Out;
    int m_GamesPlayed = 0;
    Plan m_Current = Plan::None;
    std::string m_LastScreens;
    std::string m_LastBalance;
    double m_NextActionAt = 0;
    bool m_Holding = false;
    double m_ReleaseAt = 0;
    bool m_OfferedPowerUps = false;
    bool m_RateUsUp = false;
    int m_RateUsShowings = 0;
    std::deque<std::string> m_RateUsTaps; // names of the popup's controls still to tap
    int m_BetActions = -1;                       // taps left on the bet screen; -1: not begun
    bool m_HoldingBetControl = false;
    double m_BetReleaseAt = 0;
    std::string m_LastBet;
    bool m_TriplePending = false; // a granted triple claim completes the duel by itself
    engine::Event<std::string_view>::Token m_JournalToken = 0;
    std::vector<std::function<void()>> m_Unsubscribe;
    bool m_AdvertDecided = false;
    bool m_AdvertClosing = false; // decided to close the advert on screen as soon as it may be
    // After taking an offer the player waits for its advert: until it ends, or a few seconds when
    // none comes (an advert that cannot be shown gives no answer at all).
    void WaitForAdvert();
    bool m_AdvertOpen = false;
    double m_AdvertWaitUntil = -1;
    // The chests, wheel, tournament rewards and store between games.
    AutoplayMeta m_Meta;
};
