/*
 * Reports which of a UiManager's listed references are unset. A macro turns each field into a
 * table entry holding its name and a small test function, and MissingReferences runs those tests
 * against the manager it is given. The table is kept by hand: a field added to UiManager is not
 * checked until it gets an entry here, while renaming or removing a listed one stops the build.
 */
#include "content/ReferenceCheck.h"

#include "ui/UiManager.h"

namespace {

// One checked field. The test takes the manager as an argument, so the constant table is tied to
// no particular instance.
struct Field {
    const char* Name;
    // A plain function pointer is enough because the macro's lambdas capture nothing. Each
    // converts its field to bool, so a listed field must have a type that allows that conversion.
    bool (*IsSet)(const UiManager&);
};

// The name is the field's own spelling, so a report can never drift from the code.
#define RD_REFERENCE(field) Field{#field, [](const UiManager& i_Ui) { return static_cast<bool>(i_Ui.field); }}

// The order here is the order of the names in the report.
const Field k_Fields[] = {
    RD_REFERENCE(StartScreenCanvas),
    RD_REFERENCE(TournamentLevelSelectCanvas),
    RD_REFERENCE(GameWonCanvas),
    RD_REFERENCE(GameLostCanvas),
    RD_REFERENCE(GameDrawCanvas),
    RD_REFERENCE(GameDrawSurvivorsCanvas),
    RD_REFERENCE(BetCanvas),
    RD_REFERENCE(InGameCanvas),
    RD_REFERENCE(TapToStartCanvas),
    RD_REFERENCE(ShopCanvas),
    RD_REFERENCE(TryItOnceCanvas),
    RD_REFERENCE(ShopButtonCanvas),
    RD_REFERENCE(PowerUpsCanvas),
    RD_REFERENCE(RewardVideoCanvas),
    RD_REFERENCE(NameSelectCanvas),
    RD_REFERENCE(TournamentMatchWinCanvas),
    RD_REFERENCE(TournamentWinCanvas),
    RD_REFERENCE(TournamentRoundCanvas),
    RD_REFERENCE(TournamentFailedCanvas),
    RD_REFERENCE(TournamentTopUICanvas),
    RD_REFERENCE(HappyWheelCanvas),
    RD_REFERENCE(SpinAndTrophyButtonCanvas),
    RD_REFERENCE(ChestsCanvas),
    RD_REFERENCE(ExtraBulettYesNoCanvas),
    RD_REFERENCE(ShieldYesNoCanvas),
    RD_REFERENCE(TournamentHeaderCanvas),
    RD_REFERENCE(TournamentRewardChestCanvas),
    RD_REFERENCE(RoundText),
    RD_REFERENCE(RoundTextTournament),
    RD_REFERENCE(RoundTextDrawPanel),
    RD_REFERENCE(OwnedMoney),
    RD_REFERENCE(BetAmount),
    RD_REFERENCE(BetAmountInGame),
    RD_REFERENCE(BetAmountBetCanvas),
    RD_REFERENCE(WinAmountText),
    RD_REFERENCE(MoneyReductionTween),
    RD_REFERENCE(NumberOfEnemiesText),
    RD_REFERENCE(NumberOfSurviorsText),
    RD_REFERENCE(CountdownText),
    RD_REFERENCE(RewardAmount),
    RD_REFERENCE(CountryNameTextRoundWin),
    RD_REFERENCE(CountryNameTopUI),
    RD_REFERENCE(HappyWheelButtonTimer),
    RD_REFERENCE(TournamentProgressButtonText),
    RD_REFERENCE(DailyChestTimerText),
    RD_REFERENCE(AdChestTimerText),
    RD_REFERENCE(RoundTextTournamentTop),
    RD_REFERENCE(MatchTextTournamentTop),
    RD_REFERENCE(PlayerCountryNameSelectText),
    RD_REFERENCE(RoundWinMatchText),
    RD_REFERENCE(ClaimButton),
    RD_REFERENCE(DoubleButton),
    RD_REFERENCE(TripleButton),
    RD_REFERENCE(TapToLoad),
    RD_REFERENCE(SwipeToRoll),
    RD_REFERENCE(TapToShoot),
    RD_REFERENCE(TournamentReviveButton),
    RD_REFERENCE(PVPReviveButton),
    RD_REFERENCE(RewardVideoNoThanksButton),
    RD_REFERENCE(RewardVideoYesButton),
    RD_REFERENCE(GetReady),
    RD_REFERENCE(TryItOnceImage),
    RD_REFERENCE(LeftFlag),
    RD_REFERENCE(RightFlag),
    RD_REFERENCE(LeftFlagRoundWin),
    RD_REFERENCE(RightFlagRoundWin),
    RD_REFERENCE(PlayerCountryFlagSelect),
    RD_REFERENCE(HappyWheelButtonImage),
    RD_REFERENCE(ChestButtonImage),
    RD_REFERENCE(CountDownHolder),
    RD_REFERENCE(DuelTimer),
    RD_REFERENCE(Barell),
    RD_REFERENCE(UpperBarCoinIcon),
    RD_REFERENCE(ShopTween),
    RD_REFERENCE(NameInputField),
    RD_REFERENCE(RollPowerBar),
    RD_REFERENCE(ChestExclamationMark),
    RD_REFERENCE(Pointer),
    RD_REFERENCE(RewardItem),
    RD_REFERENCE(InGameWinAmount),
    RD_REFERENCE(ReviveRewardVideoCanvas),
    RD_REFERENCE(ExtraBulletButton),
    RD_REFERENCE(ShieldButton),
};

#undef RD_REFERENCE

} // namespace

// Only reads the manager, and returns an empty list when every listed field is set. It goes
// through the whole table rather than stopping at the first gap, so one call gives the full list.
std::vector<std::string> ReferenceCheck::MissingReferences(const UiManager& i_Ui) {
    std::vector<std::string> missing;
    for (const Field& field : k_Fields)
        if (!field.IsSet(i_Ui)) missing.emplace_back(field.Name);
    return missing;
}
