#include "game/MoneyConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace
{
constexpr int64_t k_Base = 1000;
constexpr int32_t k_MaxGroup = 999;
constexpr std::size_t k_GroupCount = 8;
// Index of Sextillion, the signed and capped top group.
constexpr std::size_t k_Top = k_GroupCount - 1;

// The groups lowest first, so the arithmetic can walk them by index.
constexpr std::array<int32_t MoneyConverter::*, k_GroupCount> k_Groups{
    &MoneyConverter::Coins,       &MoneyConverter::Kilos,      &MoneyConverter::Million,
    &MoneyConverter::Billion,     &MoneyConverter::Trillion,   &MoneyConverter::Quadrillion,
    &MoneyConverter::Quintillion, &MoneyConverter::Sextillion,
};

constexpr std::array<std::string_view, k_GroupCount> k_Suffixes{"", "K", "M", "B", "T", "Q", "QT", "S"};

int64_t RoundHalfEven(float i_Value)
{
    return static_cast<int64_t>(std::nearbyint(i_Value));
}

// Adds i_Amount to one group of a share under construction and passes whatever reaches
// 1000 on to the groups above, so no group below the top ends at 1000 or more.
void AddWithCarry(MoneyConverter& i_Result, std::size_t i_Group, int64_t i_Amount)
{
    for (std::size_t group = i_Group; group < k_Top; ++group)
    {
        const int64_t sum = i_Result.*k_Groups[group] + i_Amount;
        i_Result.*k_Groups[group] = static_cast<int32_t>(sum % k_Base);
        i_Amount = sum / k_Base;
        if (i_Amount == 0)
        {
            return;
        }
    }
    i_Result.Sextillion = static_cast<int32_t>(i_Result.Sextillion + i_Amount);
}
} // namespace

MoneyConverter::MoneyConverter(int32_t i_Sextillion, int32_t i_Quintillion, int32_t i_Quadrillion,
                               int32_t i_Trillion, int32_t i_Billion, int32_t i_Million, int32_t i_Kilos,
                               int32_t i_Coins)
    : Coins(i_Coins), Kilos(i_Kilos), Million(i_Million), Billion(i_Billion), Trillion(i_Trillion),
      Quadrillion(i_Quadrillion), Quintillion(i_Quintillion), Sextillion(i_Sextillion)
{
}

std::string MoneyConverter::GetString() const
{
    for (std::size_t group = k_Top; group > 0; --group)
    {
        const int32_t value = this->*k_Groups[group];
        if (value >= 1)
        {
            std::string text = std::to_string(value);
            text += '.';
            // A lower group of 1 to 99 keeps its leading zeros, so 3,049 reads "3.049K" and not
            // "3.49K"; a lower group of 0 stays a single "0" ("1.0K").
            const int32_t lower = this->*k_Groups[group - 1];
            if (lower >= 1 && lower <= 99)
            {
                text += lower < 10 ? "00" : "0";
            }
            text += std::to_string(lower);
            text += k_Suffixes[group];
            return text;
        }
    }
    return std::to_string(Coins);
}

MoneyConverter MoneyConverter::Addition(const MoneyConverter& i_A, const MoneyConverter& i_B)
{
    // Sums are taken in 64 bits so unvalidated groups near the 32-bit limits cannot overflow.
    MoneyConverter result;
    int64_t carry = 0;
    for (std::size_t group = 0; group < k_Top; ++group)
    {
        const int64_t sum = int64_t{i_A.*k_Groups[group]} + i_B.*k_Groups[group] + carry;
        if (sum >= k_Base)
        {
            result.*k_Groups[group] = static_cast<int32_t>(sum % k_Base);
            carry = sum / k_Base;
        }
        else
        {
            result.*k_Groups[group] = static_cast<int32_t>(sum);
            carry = 0;
        }
    }
    const int64_t top = int64_t{i_A.Sextillion} + i_B.Sextillion + carry;
    if (top >= k_Base)
    {
        // Past the largest amount the whole value saturates: keeping the lower groups' sums
        // under a capped top group would make a sum smaller than what was added to.
        return MoneyConverter(k_MaxGroup, k_MaxGroup, k_MaxGroup, k_MaxGroup, k_MaxGroup, k_MaxGroup, k_MaxGroup,
                              k_MaxGroup);
    }
    result.Sextillion = static_cast<int32_t>(top);
    return result;
}

MoneyConverter MoneyConverter::Substarction(const MoneyConverter& i_A, const MoneyConverter& i_B)
{
    MoneyConverter result;
    int64_t borrow = 0;
    for (std::size_t group = 0; group < k_Top; ++group)
    {
        const int64_t difference = int64_t{i_A.*k_Groups[group]} - i_B.*k_Groups[group] - borrow;
        // As many thousands from the group above as make this group non-negative, the same as
        // adding 1000 while it is negative.
        borrow = difference < 0 ? (k_Base - 1 - difference) / k_Base : 0;
        result.*k_Groups[group] = static_cast<int32_t>(difference + borrow * k_Base);
    }
    result.Sextillion = static_cast<int32_t>(int64_t{i_A.Sextillion} - i_B.Sextillion - borrow);
    return result;
}

MoneyConverter MoneyConverter::Multiply(const MoneyConverter& i_A, int32_t i_B)
{
    // Repeated addition keeps the top-group cap of every step.
    MoneyConverter result = i_A;
    for (int32_t step = 1; step < i_B; ++step)
    {
        result = Addition(result, i_A);
    }
    return result;
}

MoneyConverter MoneyConverter::GetPurcentage(const MoneyConverter& i_A, float i_Purcentage)
{
    MoneyConverter result;
    for (std::size_t group = k_Top; group > 0; --group)
    {
        const int32_t value = i_A.*k_Groups[group];
        const float share = static_cast<float>(value) * i_Purcentage;
        if (share >= 1.0f)
        {
            AddWithCarry(result, group, RoundHalfEven(share));
        }
        else if (share > 0.0f)
        {
            // Less than one unit of this group: take the share in units of the group below.
            const float lowerShare = static_cast<float>(int64_t{value} * k_Base) * i_Purcentage;
            AddWithCarry(result, group - 1, RoundHalfEven(lowerShare));
        }
    }
    const float coinShare = static_cast<float>(i_A.Coins) * i_Purcentage;
    if (coinShare > 1.0f)
    {
        AddWithCarry(result, 0, RoundHalfEven(coinShare));
    }
    return result;
}

bool MoneyConverter::Compare(const MoneyConverter& i_A, const MoneyConverter& i_B)
{
    for (std::size_t group = k_Top; group > 0; --group)
    {
        const int32_t a = i_A.*k_Groups[group];
        const int32_t b = i_B.*k_Groups[group];
        if (a != b)
        {
            return a > b;
        }
    }
    return i_A.Coins >= i_B.Coins;
}

bool MoneyConverter::IsEqual(const MoneyConverter& i_A, const MoneyConverter& i_B)
{
    return std::all_of(k_Groups.begin(), k_Groups.end(),
                       [&](int32_t MoneyConverter::*i_Group) { return i_A.*i_Group == i_B.*i_Group; });
}
