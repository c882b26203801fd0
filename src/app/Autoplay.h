#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/AutoplayFinger.h"
#include "app/AutoplayMeta.h"
#include "app/TranscriptWriter.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

class RateUsPopUp;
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

    // Whether it visits the chests, wheel, tournament rewards and store between games (on unless
    // switched off, for a run that looks at the games alone).
    void SetMetaVisits(bool i_On) { m_MetaVisits = i_On; }

private:
    enum class Plan { None, Tournament, Bet };

    void WatchAdverts();
    // While the rate-us popup is up the player answers it: later the first time it comes, then a
    // five-star yes or a no.
    bool AnswerRateUs();
    // True while a full-screen advert is up; the player watches it or closes it early.
    bool HandleAdvertOnScreen();
    void ReportScreens();
    void Act();
    void PlayDuelTurn();
    void PickCountry();
    // One tap or hold on the bet screen's controls; starts the duel once the bet is set.
    void SetBet();
    void LeaveWonBetDuel();
    void EndGame(const char* i_How);
    Plan NextPlan() const;
    bool Chance(float i_Probability) const;
    static constexpr double k_ReadingSeconds = 0.7;

    engine::World& m_World;
    Mode m_Mode;
    int m_Games;
    std::ostream& m_Out;
    // Before the finger and the visits: what the game did is written ahead of the player's lines.
    TranscriptWriter m_Transcript;
    int m_GamesPlayed = 0;
    Plan m_Current = Plan::None;
    bool m_Holding = false;
    double m_ReleaseAt = 0;
    bool m_OfferedPowerUps = false;
    bool m_RateUsUp = false;
    // The popup as last found: looking it up among every component each frame is what the
    // scripted player spent most of its time on.
    engine::Ref<RateUsPopUp> m_RateUsPopUp;
    int m_RateUsShowings = 0;
    std::deque<std::string> m_RateUsTaps; // names of the popup's controls still to tap
    int m_BetActions = -1;                       // taps left on the bet screen; -1: not begun
    bool m_HoldingBetControl = false;
    double m_BetReleaseAt = 0;
    bool m_TriplePending = false; // a granted triple claim completes the duel by itself
    std::vector<std::function<void()>> m_Unsubscribe;
    bool m_AdvertDecided = false;
    bool m_AdvertClosing = false; // decided to close the advert on screen as soon as it may be
    // After taking an offer the player waits for its advert: until it ends, or a few seconds when
    // none comes (an advert that cannot be shown gives no answer at all).
    void WaitForAdvert();
    bool m_AdvertOpen = false;
    double m_AdvertWaitUntil = -1;
    // Every tap and hold, for the games and for the visits between them.
    AutoplayFinger m_Finger;
    // The chests, wheel, tournament rewards and store between games.
    AutoplayMeta m_Meta;
    bool m_MetaVisits = true;
};
