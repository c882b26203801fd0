#pragma once

#include <cstdint>
#include <string>

// An amount of money as eight base-1000 groups, from Coins (weight 1) up to Sextillion
// (weight 10^21). The arithmetic is static and returns new values; nothing changes a value
// in place except its constructors.
class MoneyConverter
{
public:
    // Lowest group first, the order the arithmetic carries in.
    int32_t Coins = 0;
    int32_t Kilos = 0;
    int32_t Million = 0;
    int32_t Billion = 0;
    int32_t Trillion = 0;
    int32_t Quadrillion = 0;
    int32_t Quintillion = 0;
    int32_t Sextillion = 0;

    MoneyConverter() = default;

    // Highest group first; the groups are kept exactly as passed, without validation.
    MoneyConverter(int32_t i_Sextillion, int32_t i_Quintillion, int32_t i_Quadrillion, int32_t i_Trillion,
                   int32_t i_Billion, int32_t i_Million, int32_t i_Kilos, int32_t i_Coins);

    // Highest group of 1 or more, ".", the group below it, the suffix: 1,000 is "1.0K",
    // 1,005 is "1.005K", 1,050 is "1.050K", 2,500,000 is "2.500M". A lower group of 1 to 99
    // is padded to three digits so the text never reads as another amount. Below 1,000 only
    // the coins: "250".
    [[nodiscard]] std::string GetString() const;

    // A + B with carries; a sum past the largest amount (999 in every group) saturates to it.
    [[nodiscard]] static MoneyConverter Addition(const MoneyConverter& i_A, const MoneyConverter& i_B);

    // A - B with borrows; the lower seven groups end in 0..999 and Sextillion carries the
    // sign, so a difference below zero has a negative Sextillion.
    [[nodiscard]] static MoneyConverter Substarction(const MoneyConverter& i_A, const MoneyConverter& i_B);

    // A added to itself until there are i_B of it; a factor below 2 gives a copy of A.
    [[nodiscard]] static MoneyConverter Multiply(const MoneyConverter& i_A, int32_t i_B);

    // The share i_Purcentage (0.1 is ten per cent, expected in 0..1) of A, built group by
    // group in 32-bit float. A group whose share is less than one unit passes it to the
    // group below; a coin share of 1 or less is dropped.
    [[nodiscard]] static MoneyConverter GetPurcentage(const MoneyConverter& i_A, float i_Purcentage);

    // True when A is at least B.
    [[nodiscard]] static bool Compare(const MoneyConverter& i_A, const MoneyConverter& i_B);

    // True when all eight groups are equal.
    [[nodiscard]] static bool IsEqual(const MoneyConverter& i_A, const MoneyConverter& i_B);
};
