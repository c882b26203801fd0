#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class World;
}

class AutoplayFinger;
class Item;
class StoreEntry;

// The scripted player's visits to the meta game, between its games: it opens the chests when they
// are ready and watches the video chest's videos, spins the prize wheel from its stock and now and
// then for a video, opens the tournament reward chests after a won tournament, buys what it can
// afford, selects what it owns, sometimes tries an item by video, and claims every reward pop-up.
// It does all of it by tapping the drawn controls with the scripted player's finger, as a person
// would, never by calling their handlers. Between games it may move the simulated clock forward so
// timers run out. Each of these gets a transcript line, with amounts as the screens show them.
class AutoplayMeta {
public:
    enum class Result {
        None,  // nothing for the meta game: the caller plays on
        Acted, // a tap is on its way or an animation is awaited
    };

    // i_AwaitAdvert is called once a tap has asked for a rewarded video; i_TournamentLeft once a
    // won tournament has been left through its reward chests.
    AutoplayMeta(engine::World& i_World, AutoplayFinger& i_Finger, std::ostream& o_Transcript,
                 std::function<void()> i_AwaitAdvert, std::function<void()> i_TournamentLeft)
        : m_World(i_World), m_Finger(i_Finger), m_Out(o_Transcript), m_AwaitAdvert(std::move(i_AwaitAdvert)),
          m_TournamentLeft(std::move(i_TournamentLeft)) {}

    // Looks at the shown screens and acts on a reward or store screen, or on the start screen before
    // the next game is chosen. Called when the finger has nothing left to do.
    Result Act();
    // The next game starts: the start screen's visits may be made again afterwards.
    void GameStarted();

private:
    Result ClaimRewardPopUp();
    Result OnStartScreen();
    Result OnChests();
    Result OnWheel();
    Result OnTournamentReward();
    Result OnTournamentWon();
    Result OnMatchWon();
    Result OnSpecialRewardChests();
    Result OnShop();
    Result OnTrialOffer();
    // Moves the simulated clock on to the next video-chest step or daily chest now and then.
    bool JumpClock();

    bool Chance(float i_Probability) const;
    // Waits until the time has passed; true while waiting.
    bool Busy() const;
    void Wait(double i_Seconds);
    // Taps the store's page control until the entry's page is shown, then the entry's control.
    void ThenTapEntry(const StoreEntry& i_Entry);
    static std::string ItemLine(bool i_IsWeapon, int i_Index);
    static const Item* CatalogueOf(bool i_IsWeapon, int i_Index);

    engine::World& m_World;
    AutoplayFinger& m_Finger;
    std::ostream& m_Out;
    std::function<void()> m_AwaitAdvert;
    std::function<void()> m_TournamentLeft;
    double m_BusyUntil = 0;
    // What this start-screen visit has done already.
    bool m_ClockChecked = false;
    bool m_ChestsVisited = false;
    bool m_WheelVisited = false;
    bool m_ShopVisited = false;
    bool m_RewardsVisited = false;
    bool m_TournamentWon = false;
    // Within one showing of a screen.
    bool m_WatchedChestVideo = false;
    int m_Spins = 0;
    bool m_VideoSpinAsked = false;
    int m_ShopActions = 0;
    // The store's list chosen for the next action, its tab tapped first when another is open.
    bool m_ShopTabTapped = false;
    bool m_ShopGuns = true;
    bool m_TrialDecided = false;
    // An item has been on trial in this run; until then the player is keener to try one.
    bool m_HasTried = false;
    bool m_WinDecided = false;
    bool m_SecondChestAsked = false;
    double m_MatchWonSince = -1;
    static constexpr double k_MatchWonPatience = 6.0;
};
