/*
 * Checks MoneyConverter's arithmetic, comparison and text output against tables of rows, then
 * against algebraic properties. A row holds its operands as plain arrays of eight groups, a
 * pointer to the adapter that runs one operation, and the expected outcome. RunTable calls the
 * adapter with the row itself; the adapter builds converters through Make, runs the operation and,
 * for amounts, turns the result back into an array through GroupsOf. Results are therefore
 * compared group by group, so a wrong split into groups fails even when the total amount is right.
 */
#include "game/MoneyConverter.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace
{
// Groups highest first, the order of the eight-argument constructor.
using Groups = std::array<int32_t, 8>;
using Outcome = std::variant<Groups, bool, std::string>;

// Equals 10^24 - 1, the amount at which Addition and Multiply saturate in the rows below.
constexpr Groups k_Max{999, 999, 999, 999, 999, 999, 999, 999};
// 0 minus 5: the sign sits in Sextillion, the lower groups are normalised.
constexpr Groups k_MinusFive{-1, 999, 999, 999, 999, 999, 999, 995};

// The inverse of Make: index 0 is Sextillion and index 7 is Coins. Both must keep the same order,
// or every comparison would look at swapped groups.
Groups GroupsOf(const MoneyConverter& i_Value)
{
    return {i_Value.Sextillion, i_Value.Quintillion, i_Value.Quadrillion, i_Value.Trillion,
            i_Value.Billion,    i_Value.Million,     i_Value.Kilos,       i_Value.Coins};
}

// Passes the groups on as they are, with no carry and no range check, so rows can also feed in
// negative groups or groups above 999.
MoneyConverter Make(const Groups& i_Groups)
{
    return MoneyConverter(i_Groups[0], i_Groups[1], i_Groups[2], i_Groups[3], i_Groups[4], i_Groups[5],
                          i_Groups[6], i_Groups[7]);
}

// A non-negative amount below 2^64, split into its groups.
Groups Amount(uint64_t i_Amount)
{
    // Starts at zero, which is what Sextillion keeps: an amount below 2^64 is under 10^21 and
    // fills seven groups at most. Rows from 10^21 up therefore spell their groups out.
    Groups groups{};
    // Walks backwards because Coins, the lowest group, is the last element. 1,050 puts 50 in Coins
    // and then 1 in Kilos.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
    {
        *group = static_cast<int32_t>(i_Amount % 1000);
        i_Amount /= 1000;
    }
    return groups;
}

// One table row. Designated initialisers must follow the declaration order, so a new field has to
// go where the existing rows can still name theirs in sequence.
struct Case
{
    const char* Name;
    // Takes the whole row, so that operations with two amounts, an amount and a number, or a
    // single amount share one signature. Each adapter reads only the fields it needs.
    Outcome (*Run)(const Case&);
    Groups A;
    // Defaulted, like the two numbers below, so that rows whose operation takes no second amount
    // can leave it out.
    Groups B{};
    int32_t Factor = 0;
    float Purcentage = 0.0f;
    // Equality of variants also compares which alternative is held, so a bool never matches
    // groups. A string literal converts to the std::string alternative, because the variant's
    // converting constructor accepts bool only from a real bool. Braced groups need the type name
    // Groups in a row, as a bare list does not choose an alternative. A row that omits this field
    // expects eight zero groups.
    Outcome Expected;
};

Outcome Add(const Case& i_Case)
{
    return GroupsOf(MoneyConverter::Addition(Make(i_Case.A), Make(i_Case.B)));
}

Outcome Sub(const Case& i_Case)
{
    return GroupsOf(MoneyConverter::Substarction(Make(i_Case.A), Make(i_Case.B)));
}

// Rows with a factor of 0, 1 or below expect the amount back unchanged; from 2 up the result is
// that of repeated addition.
Outcome Mul(const Case& i_Case)
{
    return GroupsOf(MoneyConverter::Multiply(Make(i_Case.A), i_Case.Factor));
}

// The factor is a fraction, 0.1f for 10%, and stays a float: the exact float product decides how
// halves round in the rows.
Outcome Pct(const Case& i_Case)
{
    return GroupsOf(MoneyConverter::GetPurcentage(Make(i_Case.A), i_Case.Purcentage));
}

// Yields true when A is greater than or equal to B, so equal amounts compare true.
Outcome Cmp(const Case& i_Case)
{
    return MoneyConverter::Compare(Make(i_Case.A), Make(i_Case.B));
}

// Tests for identical groups, not equal amounts: 1 in Kilos and 1,000 in Coins are the same money
// but count as different.
Outcome Eq(const Case& i_Case)
{
    return MoneyConverter::IsEqual(Make(i_Case.A), Make(i_Case.B));
}

Outcome Text(const Case& i_Case)
{
    return Make(i_Case.A).GetString();
}

// Runs every row even after a mismatch, since EXPECT_EQ records the failure and goes on.
void RunTable(const std::vector<Case>& i_Cases)
{
    for (const Case& c : i_Cases)
    {
        // Adds the row's name to a failure message; all rows share one EXPECT_EQ, so the source
        // position alone would not tell them apart.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Run(c), c.Expected);
    }
}
} // namespace

// For the text rows, the highest positive group picks the suffix and the next one gives the
// decimals: zero prints as a single 0, other values as three digits. Lower groups are cut off, not
// rounded, and amounts below 1,000 print bare. 0 - 5 holds -1 in Sextillion, which is skipped, so
// its text starts at Quintillion.
TEST(MoneyConverterTest, DocumentedExamples)
{
    // The percentage rows scale each group on its own, and a share below one unit moves down as
    // thousandths. For 10% of 2,999, the 2 Kilos give 0.2, which becomes 200 coins, and the 999
    // coins give 99.9, rounded to 100: 300 in all. For 90% of 1,999,000, Million hands down 900
    // and Kilos keeps 899; their sum of 1,799 carries into 1 Million and 799 Kilos.
    RunTable({
        {.Name = "0 - 5", .Run = Sub, .A = Amount(0), .B = Amount(5), .Expected = k_MinusFive},
        {.Name = "999 + 1", .Run = Add, .A = Amount(999), .B = Amount(1), .Expected = Amount(1'000)},
        {.Name = "999,999 + 1", .Run = Add, .A = Amount(999'999), .B = Amount(1), .Expected = Amount(1'000'000)},
        // Past the largest amount the whole value saturates, so a sum is never smaller than
        // what was added to.
        {.Name = "top groups summing past 999",
         .Run = Add,
         .A = {500, 0, 0, 0, 0, 0, 0, 600},
         .B = {500, 0, 0, 0, 0, 0, 0, 700},
         .Expected = k_Max},
        {.Name = "1,000 - 1", .Run = Sub, .A = Amount(1'000), .B = Amount(1), .Expected = Amount(999)},
        {.Name = "1,000,000 - 1", .Run = Sub, .A = Amount(1'000'000), .B = Amount(1), .Expected = Amount(999'999)},
        {.Name = "equal values compare true", .Run = Cmp, .A = Amount(12'345), .B = Amount(12'345), .Expected = true},
        {.Name = "1,000 >= 999", .Run = Cmp, .A = Amount(1'000), .B = Amount(999), .Expected = true},
        {.Name = "999 >= 1,000", .Run = Cmp, .A = Amount(999), .B = Amount(1'000), .Expected = false},
        {.Name = "A x 0", .Run = Mul, .A = Amount(400'500'600), .Factor = 0, .Expected = Amount(400'500'600)},
        {.Name = "A x 1", .Run = Mul, .A = Amount(400'500'600), .Factor = 1, .Expected = Amount(400'500'600)},
        {.Name = "A x 3", .Run = Mul, .A = Amount(400'500'600), .Factor = 3, .Expected = Amount(1'201'501'800)},
        {.Name = "10% of 5,000", .Run = Pct, .A = Amount(5'000), .Purcentage = 0.1f, .Expected = Amount(500)},
        {.Name = "50% of 1,234", .Run = Pct, .A = Amount(1'234), .Purcentage = 0.5f, .Expected = Amount(617)},
        {.Name = "10% of 2,999", .Run = Pct, .A = Amount(2'999), .Purcentage = 0.1f, .Expected = Amount(300)},
        {.Name = "90% of 1,999", .Run = Pct, .A = Amount(1'999), .Purcentage = 0.9f, .Expected = Amount(1'799)},
        {.Name = "90% of 1,999,000",
         .Run = Pct,
         .A = Amount(1'999'000),
         .Purcentage = 0.9f,
         .Expected = Amount(1'799'000)},
        {.Name = "0% of a large value", .Run = Pct, .A = k_Max, .Purcentage = 0.0f, .Expected = Amount(0)},
        {.Name = "text 1,000", .Run = Text, .A = Amount(1'000), .Expected = "1.0K"},
        // A lower group of 1 to 99 keeps its leading zeros, so no text reads as another amount.
        {.Name = "text 1,050", .Run = Text, .A = Amount(1'050), .Expected = "1.050K"},
        {.Name = "text 1,005", .Run = Text, .A = Amount(1'005), .Expected = "1.005K"},
        {.Name = "text 3,049", .Run = Text, .A = Amount(3'049), .Expected = "3.049K"},
        {.Name = "text 1,099", .Run = Text, .A = Amount(1'099), .Expected = "1.099K"},
        {.Name = "text 1,100", .Run = Text, .A = Amount(1'100), .Expected = "1.100K"},
        {.Name = "text 2,009,000", .Run = Text, .A = Amount(2'009'000), .Expected = "2.009M"},
        {.Name = "text 5 sextillion 7 quintillion", .Run = Text, .A = {5, 7, 0, 0, 0, 0, 0, 0}, .Expected = "5.007S"},
        {.Name = "text 2,500,000", .Run = Text, .A = Amount(2'500'000), .Expected = "2.500M"},
        {.Name = "text 7 sextillion", .Run = Text, .A = {7, 0, 0, 0, 0, 0, 0, 0}, .Expected = "7.0S"},
        {.Name = "text 250", .Run = Text, .A = Amount(250), .Expected = "250"},
        {.Name = "text 0", .Run = Text, .A = Amount(0), .Expected = "0"},
        {.Name = "text of 0 - 5", .Run = Text, .A = k_MinusFive, .Expected = "999.999QT"},
    });
}

// Below zero only Sextillion carries the sign. 1,000 - 1,001 gives -1 there and 999 in the others,
// which is -10^21 + (10^21 - 1) = -1. 5 - 6 sextillion borrows nothing, so its lower groups stay
// 0.
TEST(MoneyConverterTest, EdgeCases)
{
    // Two INT32_MAX coins add up to 4,294,967,294, more than an int32_t holds, so the group sums
    // need a wider type. In the percentage rows, a coin share of exactly 1 (2 x 0.5) is dropped,
    // while 1.4988 (3 x 0.4996) rounds to 1 and counts.
    RunTable({
        {.Name = "carry through every group",
         .Run = Add,
         .A = {0, 999, 999, 999, 999, 999, 999, 999},
         .B = Amount(1),
         .Expected = Groups{1, 0, 0, 0, 0, 0, 0, 0}},
        {.Name = "adding to the largest amount keeps it",
         .Run = Add,
         .A = k_Max,
         .B = Amount(1),
         .Expected = k_Max},
        {.Name = "adding the largest amount to itself keeps it", .Run = Add, .A = k_Max, .B = k_Max, .Expected = k_Max},
        {.Name = "borrow through every group",
         .Run = Sub,
         .A = {1, 0, 0, 0, 0, 0, 0, 0},
         .B = Amount(1),
         .Expected = Groups{0, 999, 999, 999, 999, 999, 999, 999}},
        {.Name = "1,000 - 1,001",
         .Run = Sub,
         .A = Amount(1'000),
         .B = Amount(1'001),
         .Expected = Groups{-1, 999, 999, 999, 999, 999, 999, 999}},
        {.Name = "5 sextillion - 6 sextillion",
         .Run = Sub,
         .A = {5, 0, 0, 0, 0, 0, 0, 0},
         .B = {6, 0, 0, 0, 0, 0, 0, 0},
         .Expected = Groups{-1, 0, 0, 0, 0, 0, 0, 0}},
        {.Name = "0 - 0", .Run = Sub, .A = Amount(0), .B = Amount(0), .Expected = Amount(0)},
        {.Name = "0 + 0", .Run = Add, .A = Amount(0), .B = Amount(0), .Expected = Amount(0)},
        {.Name = "negative plus its opposite", .Run = Add, .A = k_MinusFive, .B = Amount(5), .Expected = Amount(0)},
        {.Name = "Multiply saturates once a step passes the largest amount",
         .Run = Mul,
         .A = {400, 0, 0, 0, 0, 0, 0, 1},
         .Factor = 3,
         .Expected = k_Max},
        {.Name = "negative factor", .Run = Mul, .A = Amount(7), .Factor = -4, .Expected = Amount(7)},
        {.Name = "0 x 5", .Run = Mul, .A = Amount(0), .Factor = 5, .Expected = Amount(0)},
        {.Name = "-5 >= 0", .Run = Cmp, .A = k_MinusFive, .B = Amount(0), .Expected = false},
        {.Name = "0 >= -5", .Run = Cmp, .A = Amount(0), .B = k_MinusFive, .Expected = true},
        {.Name = "the highest differing group decides",
         .Run = Cmp,
         .A = Amount(1'000'000),
         .B = Amount(999'999),
         .Expected = true},
        {.Name = "equal groups", .Run = Eq, .A = k_Max, .B = k_Max, .Expected = true},
        {.Name = "differ in Coins", .Run = Eq, .A = Amount(1'001), .B = Amount(1'000), .Expected = false},
        {.Name = "differ in Sextillion",
         .Run = Eq,
         .A = {1, 0, 0, 0, 0, 0, 0, 0},
         .B = {2, 0, 0, 0, 0, 0, 0, 0},
         .Expected = false},
        {.Name = "same amount in other groups",
         .Run = Eq,
         .A = Amount(1'000),
         .B = {0, 0, 0, 0, 0, 0, 0, 1'000},
         .Expected = false},
        // The constructor keeps any groups; Addition normalises them exactly, even near the
        // 32-bit limits.
        {.Name = "unvalidated groups added",
         .Run = Add,
         .A = {0, 0, 0, 0, 0, 0, 0, INT32_MAX},
         .B = {0, 0, 0, 0, 0, 0, 0, INT32_MAX},
         .Expected = Amount(4'294'967'294)},
        {.Name = "0% of 0", .Run = Pct, .A = Amount(0), .Purcentage = 0.5f, .Expected = Amount(0)},
        {.Name = "100% keeps every group", .Run = Pct, .A = k_Max, .Purcentage = 1.0f, .Expected = k_Max},
        // 25 x 0.1f is exactly 2.5 in float (2.50000004 in double) and rounds to the even 2.
        {.Name = "float product, half to even", .Run = Pct, .A = Amount(25), .Purcentage = 0.1f, .Expected = Amount(2)},
        // A group's own share keeps only whole units of the group: 25 x 0.1f is 2.5, so 2,000.
        {.Name = "group share, half to even",
         .Run = Pct,
         .A = Amount(25'000),
         .Purcentage = 0.1f,
         .Expected = Amount(2'000)},
        {.Name = "2.5 rounds to 2", .Run = Pct, .A = Amount(5), .Purcentage = 0.5f, .Expected = Amount(2)},
        {.Name = "3.5 rounds to 4", .Run = Pct, .A = Amount(7), .Purcentage = 0.5f, .Expected = Amount(4)},
        {.Name = "a coin share of exactly 1 is dropped",
         .Run = Pct,
         .A = Amount(2),
         .Purcentage = 0.5f,
         .Expected = Amount(0)},
        {.Name = "top group share moves down",
         .Run = Pct,
         .A = {5, 0, 0, 0, 0, 0, 0, 0},
         .Purcentage = 0.1f,
         .Expected = Groups{0, 500, 0, 0, 0, 0, 0, 0}},
        {.Name = "negative top group adds nothing",
         .Run = Pct,
         .A = {-3, 0, 0, 0, 0, 0, 0, 0},
         .Purcentage = 0.5f,
         .Expected = Amount(0)},
        // 1 x 0.9996 moves down as round(999.6) = 1000 coins, which carry back up.
        {.Name = "moved-down share of 1000",
         .Run = Pct,
         .A = Amount(1'000),
         .Purcentage = 0.9996f,
         .Expected = Amount(1'000)},
        // Million and Kilos each move 999 down; the coin share of 1 then carries into a
        // Kilos group that already holds 999, and on into Million.
        {.Name = "carry into a full group moves on",
         .Run = Pct,
         .A = Amount(2'002'003),
         .Purcentage = 0.4996f,
         .Expected = Amount(1'000'000)},
        {.Name = "text 999", .Run = Text, .A = Amount(999), .Expected = "999"},
        {.Name = "text 999,999", .Run = Text, .A = Amount(999'999), .Expected = "999.999K"},
        {.Name = "text 1,000,000", .Run = Text, .A = Amount(1'000'000), .Expected = "1.0M"},
        {.Name = "text 10^9 - 1", .Run = Text, .A = Amount(999'999'999), .Expected = "999.999M"},
        {.Name = "text 10^9", .Run = Text, .A = Amount(1'000'000'000), .Expected = "1.0B"},
        {.Name = "text 10^12 - 1", .Run = Text, .A = Amount(999'999'999'999), .Expected = "999.999B"},
        {.Name = "text 10^12", .Run = Text, .A = Amount(1'000'000'000'000), .Expected = "1.0T"},
        {.Name = "text 10^15 - 1", .Run = Text, .A = Amount(999'999'999'999'999), .Expected = "999.999T"},
        {.Name = "text 10^15", .Run = Text, .A = Amount(1'000'000'000'000'000), .Expected = "1.0Q"},
        {.Name = "text 10^18 - 1", .Run = Text, .A = Amount(999'999'999'999'999'999), .Expected = "999.999Q"},
        {.Name = "text 10^18", .Run = Text, .A = Amount(1'000'000'000'000'000'000), .Expected = "1.0QT"},
        {.Name = "text 10^21 - 1", .Run = Text, .A = {0, 999, 999, 999, 999, 999, 999, 999}, .Expected = "999.999QT"},
        {.Name = "text 10^21", .Run = Text, .A = {1, 0, 0, 0, 0, 0, 0, 0}, .Expected = "1.0S"},
        {.Name = "text of the largest value", .Run = Text, .A = k_Max, .Expected = "999.999S"},
    });
}

TEST(MoneyConverterTest, ConstructorsKeepGroups)
{
    EXPECT_EQ(GroupsOf(MoneyConverter()), Amount(0));
    // Mixes negative groups, groups of 1,000 and more, and the lowest int32_t, so a constructor
    // that carried or clamped would change at least one of them.
    const Groups unvalidated{-7, 1'000, 2'000, -3, 4, 5, 6'000'000, INT32_MIN};
    EXPECT_EQ(GroupsOf(Make(unvalidated)), unvalidated);
}

// Subtraction borrows and addition carries, so adding B back must undo each borrow. For 0 - 5, 995
// + 5 carries through all the 999s and lifts Sextillion from -1 to 0.
TEST(MoneyConverterTest, AddingBackTheSubtrahendRestoresTheValue)
{
    // Each left amount has lower groups from 0 to 999; Addition normalises its result, so other
    // groups would not come back as they went in. The fourth pair alternates empty and full groups
    // to force borrows, and the last one returns to the largest amount without passing it.
    const std::vector<std::pair<Groups, Groups>> pairs{
        {Amount(1'000), Amount(1)},
        {Amount(0), Amount(5)},
        {Amount(123'456'789), Amount(987'654'321'000)},
        {{3, 0, 999, 0, 1, 0, 999, 0}, {4, 999, 0, 999, 0, 999, 0, 999}},
        {k_Max, Amount(1)},
    };
    for (const auto& [a, b] : pairs)
    {
        // The sign of Sextillion alone tells whether the difference is negative: the normalised
        // lower groups add up to less than 10^21, so they cannot outweigh a -1 there.
        const MoneyConverter difference = MoneyConverter::Substarction(Make(a), Make(b));
        EXPECT_EQ(GroupsOf(MoneyConverter::Addition(difference, Make(b))), a);
        // The difference is below zero exactly when A is less than B.
        EXPECT_EQ(difference.Sextillion < 0, !MoneyConverter::Compare(Make(a), Make(b)));
    }
}

TEST(MoneyConverterTest, MultiplyIsRepeatedAddition)
{
    // Covers a plain amount, one that carries in separate places and a negative one. The second
    // triples to {901, 800, 0, 0, 0, 2, 100, 3}, still below saturation; -5 becomes -10, with 990
    // in Coins and -1 kept in Sextillion.
    for (const Groups& a : {Amount(400'500'600), Groups{300, 600, 0, 0, 0, 0, 700, 1}, k_MinusFive})
    {
        const MoneyConverter value = Make(a);
        const MoneyConverter twice = MoneyConverter::Addition(value, value);
        EXPECT_EQ(GroupsOf(MoneyConverter::Multiply(value, 3)), GroupsOf(MoneyConverter::Addition(twice, value)));
    }
}
