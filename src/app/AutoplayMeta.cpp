/*
 * Acts for a scripted player on the screens between duels: it looks at which screen is shown,
 * writes a transcript line for what it decides and queues the matching tap on the finger. Act is
 * the entry point. It passes control to the handler of the first shown screen in a fixed order,
 * and the handler's result tells the caller whether to wait or to play on. Handlers return at once
 * and the tap happens in later frames, so progress within a visit is kept in member flags and
 * counters that the next call reads. Several of these are reset by the handler that opens a
 * screen, before the screen appears. Waits run on game time, while chest timers run on the wall
 * clock, which may be moved forward here.
 */
#include "app/AutoplayMeta.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/AutoplayFinger.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "frame/DateTimeText.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "meta/Chests.h"
#include "meta/HappyWheel.h"
#include "meta/MatchRewardChest.h"
#include "meta/RewardItem.h"
#include "meta/RewardTimer.h"
#include "meta/ShopTabs.h"
#include "meta/SpecialRewardChests.h"
#include "meta/StoreEntry.h"
#include "meta/StorePages.h"
#include "meta/TournamentReward.h"
#include "ui/HideShowTween.h"
#include "ui/UiManager.h"

namespace {

// Falls back to a default-built configuration when there is no live one, so callers can read it
// without a null check. The fallback is static because a reference to it is returned.
const GameConfig& Config() {
    if (const GameConfig* config = GameConfig::Instance()) return *config;
    static const GameConfig k_Defaults;
    return k_Defaults;
}

// Takes null and answers false, so the handlers can pass optional controls without testing them
// first.
bool Shown(const engine::SceneObject* i_Object) { return i_Object && i_Object->ActiveInHierarchy(); }

template <class T>
bool Shown(const engine::Ref<T>& i_Ref) {
    // A reference to a scene object is tested directly, while a reference to a component goes
    // through the object it sits on. The choice is made at compile time, so the branch not taken
    // need not compile for that type.
    if constexpr (std::is_same_v<T, engine::SceneObject>) return Shown(i_Ref.Get());
    else return i_Ref && Shown(&i_Ref->Object());
}

// A missing label gives an empty string, so a transcript line is still written, with a gap in it.
std::string Text(const engine::Ref<engine::UiLabel>& i_Label) { return i_Label ? i_Label->Text() : std::string(); }

// Seconds still to run on a stored timer of i_Interval seconds.
double Remaining(const std::string& i_Stored, double i_Interval) {
    // An interval of 3600 with 3000 seconds elapsed gives 600. The result is zero or negative once
    // the timer has run out, which JumpClock relies on. The callback is empty, so whatever
    // ElapsedSince passes to it is dropped.
    return i_Interval - RewardTimer::ElapsedSince(i_Stored, [](const std::string&) {});
}

} // namespace

// Each call draws a new random value, so the place of a Chance call in a condition matters: behind
// && or || it draws only when the tests before it leave the answer open.
bool AutoplayMeta::Chance(float i_Probability) const { return engine::Random::Value() < i_Probability; }

bool AutoplayMeta::Busy() const { return m_World.Time().GameTime() < m_BusyUntil; }

// Replaces the current deadline and does not add to it. At game time 10.0 a wait of 1.5 ends at
// 11.5, but a wait of 0.8 set at 10.2 brings the end forward to 11.0.
void AutoplayMeta::Wait(double i_Seconds) { m_BusyUntil = m_World.Time().GameTime() + i_Seconds; }

// Gun indices run through the regular guns and on into the special ones. With 10 regular guns,
// index 12 is SpecialGuns[2]. Outfits have one list. An index outside the lists, negative ones
// included, gives null.
const Item* AutoplayMeta::CatalogueOf(bool i_IsWeapon, int i_Index) {
    const LevelsVariablesEditor& levels = Config().Levels;
    const auto guns = static_cast<int>(levels.Guns.size());
    if (!i_IsWeapon)
        return i_Index >= 0 && i_Index < static_cast<int>(levels.Skins.size()) ? &levels.Skins[static_cast<std::size_t>(i_Index)]
                                                                               : nullptr;
    if (i_Index >= 0 && i_Index < guns) return &levels.Guns[static_cast<std::size_t>(i_Index)];
    if (i_Index >= guns && i_Index - guns < static_cast<int>(levels.SpecialGuns.size()))
        return &levels.SpecialGuns[static_cast<std::size_t>(i_Index - guns)];
    return nullptr;
}

// Builds text such as "gun 12 Name", with "?" for the name when the index is not in the catalogue.
std::string AutoplayMeta::ItemLine(bool i_IsWeapon, int i_Index) {
    const Item* item = CatalogueOf(i_IsWeapon, i_Index);
    return std::string(i_IsWeapon ? "gun " : "outfit ") + std::to_string(i_Index) + " " + (item ? item->Name : "?");
}

// Makes the start screen's visits possible again. m_TournamentWon is left alone, so a win whose
// chests were not visited is still remembered at the next start screen.
void AutoplayMeta::GameStarted() {
    m_ClockChecked = m_ChestsVisited = m_WheelVisited = m_ShopVisited = m_RewardsVisited = false;
    m_WinDecided = false;
}

// The order of the checks is the priority when several screens are shown together. A reward pop-up
// comes first, so it is claimed before the screen that produced it is acted on again.
AutoplayMeta::Result AutoplayMeta::Act() {
    UiManager* ui = UiManager::Instance.Get();
    if (!ui) return Result::None;
    // Noted before the wait check, so a trial item is seen even during a wait. Nothing here clears
    // the flag again.
    if (const GameManager* game = GameManager::Instance(); game && (game->TempItemGun || game->TempItemOutfit))
        m_HasTried = true;
    // When none of the screens listed here is shown, the checks below still run, so a trial offer,
    // a tournament win or a match win is handled even while a wait is running.
    if (Busy()) {
        // Only the screens this visitor looks after wait; the duel goes on.
        if (Shown(ui->RewardItem) || Shown(ui->ChestsCanvas) || Shown(ui->HappyWheelCanvas) || Shown(ui->ShopCanvas) ||
            Shown(ui->TournamentRewardChestCanvas) || Shown(ui->StartScreenCanvas))
            return Result::Acted;
        if (const auto* special = m_World.FindComponent<SpecialRewardChests>(); special && Shown(&special->Object()))
            return Result::Acted;
    }
    if (Shown(ui->RewardItem)) return ClaimRewardPopUp();
    if (const auto* special = m_World.FindComponent<SpecialRewardChests>(); special && Shown(&special->Object()))
        return OnSpecialRewardChests();
    // Tested before the shop, so an offer shown together with the shop is answered first instead
    // of OnShop choosing another item.
    if (Shown(ui->TryItOnceCanvas)) return OnTrialOffer();
    if (Shown(ui->ShopCanvas)) return OnShop();
    if (Shown(ui->ChestsCanvas)) return OnChests();
    if (Shown(ui->HappyWheelCanvas)) return OnWheel();
    if (Shown(ui->TournamentRewardChestCanvas)) return OnTournamentReward();
    if (Shown(ui->TournamentWinCanvas)) return OnTournamentWon();
    // Reached when the win screen is no longer shown, so the next tournament win gets its own
    // decision.
    m_WinDecided = false;
    if (Shown(ui->TournamentMatchWinCanvas)) return OnMatchWon();
    // Clears the start time, so the next match win is given its full patience.
    m_MatchWonSince = -1;
    if (Shown(ui->StartScreenCanvas)) return OnStartScreen();
    return Result::None;
}

// ---------------------------------------------------------------------------------------------
// The reward pop-up

AutoplayMeta::Result AutoplayMeta::ClaimRewardPopUp() {
    ::RewardItem& popUp = *UiManager::Instance->RewardItem;
    if (popUp.IsGold())
        m_Out << "claim reward " << Text(popUp.ItemRarety) << " $" << Text(popUp.ItemName) << '\n';
    else
        m_Out << "claim reward " << Text(popUp.ItemRarety) << ' ' << ItemLine(popUp.IsWeapon(), popUp.RewardedItem().Index)
              << ", selected\n";
    // The wait starts once the tap is done. Until it ends Act answers Acted for a pop-up still on
    // screen, which keeps one that is closing from being claimed twice.
    m_Finger.ThenTap(popUp.ClaimButton, [this] { Wait(1.0); });
    return Result::Acted;
}

// ---------------------------------------------------------------------------------------------
// The start screen between games

bool AutoplayMeta::JumpClock() {
    const StorageManager* storage = StorageManager::Instance();
    const GamePlayVariablesEditor& play = Config().GamePlay;
    double jump = 0;
    // The daily chest gets its roll when a video chest is available or the first roll fails. With
    // neither chest available that is 0.4 * 0.3, a 12% chance of jumping to the daily chest.
    if (storage->AvailableAdChest() <= 0 && Chance(0.6f)) jump = Remaining(storage->TimeLastAdChest(), play.AdChestTime);
    else if (storage->AvailableChest() <= 0 && Chance(0.3f))
        jump = Remaining(storage->TimeLastDaiyChest(), play.DailyChestTime);
    // Covers both the case where no timer was chosen and a chosen timer that has already run out.
    if (jump <= 0) return false;
    // Rounds up and adds a second so that the clock lands past the end of the timer: 59.2 seconds
    // left becomes a jump of 61.
    jump = std::ceil(jump) + 1.0;
    m_World.Wall().Advance(jump);
    m_Out << "clock jumps " << RewardTimer::CountdownText(jump) << " ahead to "
          << ZorvikSDKSlim::DateTimeText::FormatSortable(m_World.Wall().Now()) << '\n';
    // The reward timer takes in the new time on its next tick.
    Wait(1.5);
    return true;
}

// Takes at most one action per call and goes on from the next stage when called again. Each stage
// sets its flag before testing its condition, so a visit turned down by chance is not rolled for
// again until GameStarted resets the flags. None is returned once every stage has had its turn.
AutoplayMeta::Result AutoplayMeta::OnStartScreen() {
    UiManager* ui = UiManager::Instance.Get();
    const StorageManager* storage = StorageManager::Instance();
    if (!m_ClockChecked) {
        m_ClockChecked = true;
        // Comes before the chest stage so that the chest counts are read after the jump and its
        // wait, when they may have gone up.
        if (JumpClock()) return Result::Acted;
    }
    if (!m_ChestsVisited) {
        m_ChestsVisited = true;
        const int ad = storage->AvailableAdChest();
        // A video-chest value of 1 or 2 is enough to open the screen. With 0 or 3 the visit
        // depends on the daily chest.
        if (storage->AvailableChest() > 0 || ad == 1 || ad == 2) {
            m_Out << "open the chests\n";
            m_WatchedChestVideo = false;
            // This form of ThenTap needs the root's reference to outlive the step, so it is given
            // the UiManager's own member and not a local copy.
            m_Finger.ThenTap(ui->StartScreenCanvas, "ChestButton");
            return Result::Acted;
        }
    }
    if (!m_WheelVisited) {
        m_WheelVisited = true;
        // Spins in stock always lead to a visit. Without them the wheel is still opened 30% of the
        // time, which gives the video spin a chance.
        if (storage->HappyWheelSpins() > 0 || Chance(0.3f)) {
            m_Out << "open the wheel, " << storage->HappyWheelSpins() << " spins in stock\n";
            // OnWheel counts against this and has no notion of a new visit, so the count must
            // start at zero here.
            m_Spins = 0;
            m_VideoSpinAsked = false;
            m_Finger.ThenTap(ui->SpinAndTrophyButtonCanvas, "WheelButton");
            return Result::Acted;
        }
    }
    if (!m_RewardsVisited) {
        m_RewardsVisited = true;
        // Set by OnTournamentWon and cleared on use, so one win leads to one visit from here.
        if (m_TournamentWon) {
            m_TournamentWon = false;
            m_SecondChestAsked = false;
            m_Out << "open the tournament rewards\n";
            m_Finger.ThenTap(ui->SpinAndTrophyButtonCanvas, "TrophyButton");
            return Result::Acted;
        }
    }
    if (!m_ShopVisited) {
        m_ShopVisited = true;
        if (Chance(0.6f)) {
            m_Out << "open the shop\n";
            // The number of looks at the store in this visit. OnShop counts it down and closes the
            // shop at zero.
            m_ShopActions = engine::Random::RangeInclusive(1, 3);
            m_ShopTabTapped = false;
            // Lets this visit ask for a try again. OnTrialOffer sets it once an offer has been
            // answered.
            m_TrialDecided = false;
            m_Finger.ThenTap(ui->ShopButtonCanvas, "ShopButton", [this] { Wait(0.8); });
            return Result::Acted;
        }
    }
    return Result::None;
}

// ---------------------------------------------------------------------------------------------
// Chests

AutoplayMeta::Result AutoplayMeta::OnChests() {
    UiManager* ui = UiManager::Instance.Get();
    // Without the component there is nothing to tap, so None hands control back to the caller.
    Chests* chests = ui->ChestsCanvas->GetComponent<Chests>();
    if (!chests) return Result::None;
    // The opening plays until the chest has shrunk away.
    if (Shown(chests->DailyChest) || Shown(chests->AdvChest)) return Result::Acted;
    if (Shown(chests->DailyChestOpenButton)) {
        m_Out << "open the daily chest\n";
        m_Finger.ThenTap(chests->DailyChestOpenButton);
        return Result::Acted;
    }
    if (Shown(chests->AdChestOpenButton)) {
        m_Out << "open the video chest\n";
        m_Finger.ThenTap(chests->AdChestOpenButton);
        return Result::Acted;
    }
    // The flag makes the next call pass over this branch instead of asking for a second video. If
    // the video made the chest ready, the open button above is found first.
    if (Shown(chests->AdChestWatchButton) && !m_WatchedChestVideo) {
        m_WatchedChestVideo = true;
        m_Out << "watch a video for the video chest, " << Text(chests->WatchedAdsText) << " watched\n";
        // The advert callback runs after the tap is done, so a tap that is given up does not leave
        // the caller awaiting a video.
        m_Finger.ThenTap(chests->AdChestWatchButton, m_AwaitAdvert);
        return Result::Acted;
    }
    // Reached on a later call than the tap, so the count is read again from storage and can
    // include the video just watched.
    if (m_WatchedChestVideo) {
        m_Out << "video chest: " << StorageManager::Instance()->WatchedAds() << "/"
              << Config().GamePlay.RequiredWatchedVids << " videos\n";
        m_WatchedChestVideo = false;
    }
    m_Out << "close the chests\n";
    m_Finger.ThenTap(chests->BackButton);
    return Result::Acted;
}

// ---------------------------------------------------------------------------------------------
// Prize wheel

AutoplayMeta::Result AutoplayMeta::OnWheel() {
    UiManager* ui = UiManager::Instance.Get();
    HappyWheel* wheel = ui->HappyWheelCanvas->GetComponent<HappyWheel>();
    if (!wheel) return Result::None;
    // Must come before the button checks, so that nothing is tapped while the wheel turns.
    if (wheel->IsSpinning()) return Result::Acted;
    if (Shown(wheel->RewardPanel)) {
        m_Out << "wheel stops on segment " << wheel->RewardIndex << " at " << wheel->m_Rotation << " degrees, prize "
              << Text(wheel->RewardText) << '\n';
        m_Finger.ThenTap(AutoplayFinger::Control(wheel->RewardPanel, "WheelClaimButton"), [this] { Wait(1.0); });
        return Result::Acted;
    }
    // At most two spins from stock are made in a visit: with three in stock, two are used and the
    // third is kept.
    if (Shown(wheel->SpinButton) && m_Spins < 2) {
        ++m_Spins;
        m_Out << "spin the wheel, " << StorageManager::Instance()->HappyWheelSpins() << " spins in stock\n";
        m_Finger.ThenTap(wheel->SpinButton);
        return Result::Acted;
    }
    // A video spin does not raise m_Spins, but it is not asked for once two stock spins are done.
    // When the roll fails the code goes on to close the wheel.
    if (Shown(wheel->AdvSpinButton) && !m_VideoSpinAsked && m_Spins < 2 && Chance(0.5f)) {
        m_VideoSpinAsked = true;
        m_Out << "spin the wheel for a video\n";
        m_Finger.ThenTap(wheel->AdvSpinButton, m_AwaitAdvert);
        return Result::Acted;
    }
    m_Out << "close the wheel\n";
    m_Finger.ThenTap(ui->HappyWheelCanvas, "WheelCloseButton");
    return Result::Acted;
}

// ---------------------------------------------------------------------------------------------
// Tournament rewards

AutoplayMeta::Result AutoplayMeta::OnTournamentReward() {
    UiManager* ui = UiManager::Instance.Get();
    TournamentReward* panel = ui->TournamentRewardChestCanvas->GetComponent<TournamentReward>();
    if (!panel) return Result::None;
    // The special gun chest needs no video and is opened first. Later calls then move on to the
    // gold chest or leave.
    if (Shown(panel->OpenButtonCosmetic)) {
        m_Out << "open the tournament's special gun chest\n";
        m_Finger.ThenTap(panel->OpenButtonCosmetic);
        return Result::Acted;
    }
    if (Shown(panel->WatchButtonGold) && !m_SecondChestAsked && Chance(0.5f)) {
        // Shared with OnSpecialRewardChests. Whichever step opens a reward screen clears it first,
        // so the video is asked for once on that screen.
        m_SecondChestAsked = true;
        m_Out << "open the tournament's gold chest for a video\n";
        m_Finger.ThenTap(panel->WatchButtonGold, m_AwaitAdvert);
        return Result::Acted;
    }
    m_Out << "leave the tournament rewards\n";
    m_Finger.ThenTap(ui->TournamentRewardChestCanvas, "RewardsBackButton");
    return Result::Acted;
}

AutoplayMeta::Result AutoplayMeta::OnTournamentWon() {
    // The choice is made once per showing. After that None lets the caller deal with the win
    // screen.
    if (m_WinDecided) return Result::None;
    m_WinDecided = true;
    // Set before the roll, so when the player does not open the chests from here the start screen
    // offers the visit later.
    m_TournamentWon = true;
    const engine::SceneObject* button = AutoplayFinger::Control(UiManager::Instance->TournamentWinCanvas, "RewardChestsButton");
    if (!button || !Chance(0.5f)) return Result::None;
    m_Out << "open the reward chests\n";
    m_SecondChestAsked = false;
    m_Finger.ThenTap(UiManager::Instance->TournamentWinCanvas, "RewardChestsButton", [this] { Wait(1.0); });
    return Result::Acted;
}

AutoplayMeta::Result AutoplayMeta::OnMatchWon() {
    // The player watches the panel until its chest has opened, then goes on.
    const double now = m_World.Time().GameTime();
    // A negative value means the panel has not been timed yet, so the first call stamps the time
    // and later calls measure from it.
    if (m_MatchWonSince < 0) m_MatchWonSince = now;
    const MatchRewardChest* chest = m_World.FindComponent<MatchRewardChest>(true);
    // The patience stops a chest that never opens from holding up the run: a panel first seen at
    // 100.0 is waited on until 106.0 at the latest. With no chest the caller goes on at once.
    if (chest && !chest->IsOpened() && now - m_MatchWonSince < k_MatchWonPatience) return Result::Acted;
    return Result::None;
}

AutoplayMeta::Result AutoplayMeta::OnSpecialRewardChests() {
    // Dereferenced without a test because Act calls this just after finding the component and
    // seeing it shown.
    SpecialRewardChests& special = *m_World.FindComponent<SpecialRewardChests>();
    if (Shown(special.ClaimButton)) {
        m_Out << "claim reward " << Text(special.RaretyText) << ' '
              << (special.IsGold() ? "$" + Text(special.ItemNameText)
                                   : ItemLine(true, special.RewardedItem().Index) + ", selected")
              << '\n';
        // The claim control is a component, so a small function turns it into the scene object the
        // finger needs. It holds its own reference and reads it when the tap is due.
        m_Finger.ThenTap([button = special.ClaimButton]() -> engine::SceneObject* { return button ? &button->Object() : nullptr; },
                         [this] { Wait(1.0); });
        return Result::Acted;
    }
    // The chest opens and its reward panel grows.
    if (Shown(special.CosmeticChest) || Shown(special.GoldChest) || Shown(special.RewardItemPanel)) return Result::Acted;
    // The special gun chest is opened only while both chests are closed. Once either is open, the
    // choice is between the gold chest and leaving.
    if (!special.IsCosmeticChestOpened() && !special.IsGoldChestOpened()) {
        m_Out << "open the special gun chest\n";
        m_Finger.ThenTap(special.OpenCosmeticChestButton);
        return Result::Acted;
    }
    if (!special.IsGoldChestOpened() && !m_SecondChestAsked && Chance(0.5f)) {
        m_SecondChestAsked = true;
        m_Out << "open the gold chest for a video\n";
        m_Finger.ThenTap(special.OpenGoldChestButton, m_AwaitAdvert);
        return Result::Acted;
    }
    m_Out << "leave the reward chests\n";
    // Runs after the tap on the back button. Clearing m_TournamentWon keeps the start screen from
    // visiting the rewards of the same win again, and the caller is told that the tournament has
    // been left.
    m_Finger.ThenTap(special.BackButton, [this] {
        m_TournamentWon = false;
        if (m_TournamentLeft) m_TournamentLeft();
    });
    return Result::Acted;
}

// ---------------------------------------------------------------------------------------------
// Store

void AutoplayMeta::ThenTapEntry(const StoreEntry& i_Entry) {
    // As a person does: the entry's page first, a page at a time, then its control.
    const StorePages* pages = m_World.FindComponent<StorePages>();
    const engine::SceneObject& object = i_Entry.Object();
    const engine::SceneObject* list = object.Parent();
    // Pages are turned only for an entry that is itself inactive, meaning it is on another page.
    // The page size must be above zero because it divides the position below.
    if (pages && list && pages->PageSize > 0 && !object.ActiveSelf()) {
        std::size_t position = 0;
        while (position < list->ChildCount() && &list->Child(position) != &object) ++position;
        const int count = pages->PageCount();
        // Counts forward turns only, wrapping past the last page. With 6 entries a page and 3
        // pages, position 13 is on page 2, so from page 0 it takes (2 - 0 + 3) % 3 = 2 turns. From
        // page 2 back to page 0 it takes 1. Adding the count keeps the remainder from going
        // negative.
        const int turns = (static_cast<int>(position) / pages->PageSize - pages->CurrentPage() + count) % count;
        // Each turn is a step of its own, so the finger waits for the button to be ready again
        // before the next one.
        for (int i = 0; i < turns; ++i) m_Finger.ThenTap(UiManager::Instance->ShopCanvas, "NextPageButton");
    }
    // The buy control, or the select control of an item owned.
    m_Finger.ThenTap(
        [entry = engine::Ref<const StoreEntry>(&i_Entry)]() -> engine::SceneObject* {
            // Read when the tap is due, after any page turns. The entry may be gone by then, and
            // which of its two controls is shown is decided at that moment.
            const StoreEntry* live = entry.Get();
            if (!live) return nullptr;
            return Shown(live->BuyButton) ? live->BuyButton.Get() : live->SelectButton.Get();
        },
        [this] { Wait(0.8); });
}

// m_ShopActions drives the visit. A start value of 2 gives two looks at the store, then 0 closes
// it and -1 marks it as closing. A look is used up even when nothing is chosen.
AutoplayMeta::Result AutoplayMeta::OnShop() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    if (m_ShopActions < 0) return Result::Acted; // sliding away
    // The store slides in, or away by itself (after a granted try): a person waits for it.
    const engine::UiRect* panel = ui->ShopTween ? ui->ShopTween->Panel.Get() : nullptr;
    // Controls on a moving panel cannot be tapped yet, so no action is spent and no choice is made
    // until the slide is over.
    if (panel && m_World.Tweens().IsTweening(panel->Object())) return Result::Acted;
    if (m_ShopActions == 0) {
        m_Out << "close the shop\n";
        m_ShopActions = -1;
        m_Finger.ThenTap(ui->ShopCanvas, "ShopCloseButton", [this] { Wait(1.0); });
        return Result::Acted;
    }
    // Now the guns, now the outfits: the list's tab is tapped first when the other list is open.
    ShopTabs* tabs = m_World.FindComponent<ShopTabs>();
    // Skipped on the call after a tab tap, so the list chosen then is kept and not drawn again.
    if (!m_ShopTabTapped) {
        m_ShopGuns = Chance(0.6f);
        const engine::SceneObject* shown = tabs ? (m_ShopGuns ? tabs->GunContentHolder : tabs->SkinContentHolder).Get() : nullptr;
        if (shown && !shown->ActiveSelf()) {
            m_ShopTabTapped = true;
            m_Finger.ThenTap(ui->ShopCanvas, m_ShopGuns ? "GunsTab" : "OutfitsTab");
            return Result::Acted;
        }
    }
    m_ShopTabTapped = false;
    // Spent before the list is checked, so a tab tap that keeps failing still brings the visit to
    // an end.
    --m_ShopActions;
    const bool guns = m_ShopGuns;
    engine::SceneObject* list = tabs ? (guns ? tabs->GunContentHolder : tabs->SkinContentHolder).Get() : nullptr;
    // The tab's tap did not come through: this look at the store is spent.
    if (!list || !list->ActiveSelf()) return Result::Acted;
    engine::KeyValueStore& store = m_World.Store();
    const StorageManager& storage = *StorageManager::Instance();
    const int selected = guns ? storage.SelectedGun() : storage.SelectedOutfit();
    const int regularGuns = static_cast<int>(Config().Levels.Guns.size());
    // The second test matters when there are no tournament levels: progress 0 would otherwise
    // equal a count of 0 and pass as everything won.
    const bool everyCountryWon =
        storage.TournamentProgress() >= storage.TournamentLevelsCount() && storage.TournamentProgress() > 0;
    // An entry's place in its list is its item's index.
    std::vector<std::pair<StoreEntry*, const Item*>> buyable, selectable, tryable;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
        const int index = static_cast<int>(i);
        StoreEntry* entry = list->Child(i).GetComponent<StoreEntry>();
        const Item* item = CatalogueOf(guns, index);
        if (!entry || !item) continue;
        // Ownership is stored under keys such as "GUN12", where 1 means owned and a missing key
        // counts as not owned.
        const bool owned = store.GetInt((guns ? "GUN" : "OUTFIT") + std::to_string(index), 0) == 1;
        // With 10 regular guns this applies from index 10 on. An owned special gun passes and can
        // still be selected.
        if (guns && index >= regularGuns && !everyCountryWon && !owned) continue; // won only from chests
        if (owned) {
            // The item already in use is left out, since selecting it again would change nothing.
            if (index != selected) selectable.emplace_back(entry, item);
        } else if (MoneyConverter::Compare(game->PlayerMoney, item->Price)) {
            // An item it can afford goes into this list alone, so tries are asked only for items
            // it cannot pay for.
            buyable.emplace_back(entry, item);
        } else if (game->TryOnceIndex != index || !(guns ? game->TempItemGun : game->TempItemOutfit)) {
            // The item on trial shows no control to try it again.
            tryable.emplace_back(entry, item);
        }
    }
    // Needs a list with at least one entry, which the callers check first. Three entries give an
    // index from 0 to 2.
    const auto any = [](const auto& i_List) {
        return i_List[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(i_List.size())))];
    };
    // Stays null when every roll below fails. A failed roll passes on to the next choice, so with
    // all lists filled and a trial already had, the odds are 80% buy, 10% select, 3% try and 7%
    // nothing.
    std::pair<StoreEntry*, const Item*> pick{nullptr, nullptr};
    const auto askToTry = [&] {
        pick = any(tryable);
        m_Out << "ask to try " << ItemLine(guns, pick.second->Index) << " priced $" << pick.second->Price.GetString() << '\n';
    };
    // Once an offer has been answered in this visit, no further try is asked for.
    const bool mayTry = !tryable.empty() && !m_TrialDecided;
    // A player who has not had an item on trial yet is curious: now and then the try comes first.
    if (mayTry && !m_HasTried && Chance(0.35f)) {
        askToTry();
    } else if (!buyable.empty() && Chance(0.8f)) {
        // The last one it can afford; the catalogue rises in price.
        pick = buyable.back();
        m_Out << "buy " << ItemLine(guns, pick.second->Index) << " for $" << pick.second->Price.GetString() << '\n';
    } else if (!selectable.empty() && Chance(0.5f)) {
        pick = any(selectable);
        m_Out << "select " << ItemLine(guns, pick.second->Index) << '\n';
    } else if (mayTry && Chance(0.3f)) {
        askToTry();
    }
    // A look that picks nothing still takes a short wait, so the next one does not follow in the
    // same moment.
    if (pick.first) ThenTapEntry(*pick.first);
    else Wait(0.8);
    return Result::Acted;
}

AutoplayMeta::Result AutoplayMeta::OnTrialOffer() {
    UiManager* ui = UiManager::Instance.Get();
    GameManager* game = GameManager::Instance();
    // Set for either answer, so after a refusal the shop visit carries on with its remaining looks
    // but without another try.
    m_TrialDecided = true;
    // Accepts 90% of offers until an item has been on trial, and 60% afterwards.
    if (Chance(m_HasTried ? 0.6f : 0.9f)) {
        m_Out << "try " << ItemLine(game->IsWeapon, game->TryOnceIndex) << " once for a video\n";
        // Ends the shop visit: if the store is still open after the video, OnShop closes it
        // instead of choosing another item.
        m_ShopActions = 0;
        m_Finger.ThenTap(ui->TryItOnceCanvas, "TryOnceYesButton", m_AwaitAdvert);
        return Result::Acted;
    }
    m_Out << "decline the try\n";
    m_Finger.ThenTap(ui->TryItOnceCanvas, "TryOnceNoButton");
    return Result::Acted;
}
