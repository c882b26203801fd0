// Money arithmetic on eight base-1000 groups, each beside the same sum on a plain 128-bit
// integer, so the cost of the group form can be read as a ratio; the money text beside the same
// text made from the integer.
#include "game/MoneyConverter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{
__extension__ typedef unsigned __int128 Uint128;

// A balance in the quintillions and a win in the trillions, so every group takes part.
const MoneyConverter k_Balance(0, 12, 345, 678, 901, 234, 567, 890);
const MoneyConverter k_Win(0, 0, 0, 5, 432, 100, 999, 1);
constexpr int32_t k_Factor = 3;
constexpr float k_Share = 0.15f;

Uint128 ToUint128(const MoneyConverter& i_Value)
{
    Uint128 amount = 0;
    for (const int32_t group : {i_Value.Sextillion, i_Value.Quintillion, i_Value.Quadrillion, i_Value.Trillion,
                                i_Value.Billion, i_Value.Million, i_Value.Kilos, i_Value.Coins})
    {
        amount = amount * 1000 + static_cast<Uint128>(group);
    }
    return amount;
}

// The same text as MoneyConverter::GetString, from the integer: the top base-1000 group, a point,
// the next group without leading zeros, and the suffix letter of the top group.
std::string ToMoneyText(Uint128 i_Value)
{
    static constexpr const char* k_Suffixes[] = {"", "K", "M", "B", "T", "Q", "QT", "S"};
    std::array<int32_t, 8> groups{};
    for (int32_t& group : groups)
    {
        group = static_cast<int32_t>(i_Value % 1000);
        i_Value /= 1000;
    }
    for (std::size_t group = groups.size() - 1; group > 0; --group)
    {
        if (groups[group] >= 1)
        {
            std::string text = std::to_string(groups[group]);
            text += '.';
            text += std::to_string(groups[group - 1]);
            text += k_Suffixes[group];
            return text;
        }
    }
    return std::to_string(groups[0]);
}

void MoneyAddition(benchmark::State& i_State)
{
    MoneyConverter a = k_Balance;
    MoneyConverter b = k_Win;
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        MoneyConverter sum = MoneyConverter::Addition(a, b);
        benchmark::DoNotOptimize(sum);
    }
}

void Uint128Addition(benchmark::State& i_State)
{
    Uint128 a = ToUint128(k_Balance);
    Uint128 b = ToUint128(k_Win);
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        Uint128 sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}

void MoneyMultiply(benchmark::State& i_State)
{
    MoneyConverter a = k_Balance;
    int32_t factor = k_Factor;
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(factor);
        MoneyConverter product = MoneyConverter::Multiply(a, factor);
        benchmark::DoNotOptimize(product);
    }
}

void Uint128Multiply(benchmark::State& i_State)
{
    Uint128 a = ToUint128(k_Balance);
    int32_t factor = k_Factor;
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(factor);
        Uint128 product = a * static_cast<Uint128>(factor);
        benchmark::DoNotOptimize(product);
    }
}

void MoneyGetPurcentage(benchmark::State& i_State)
{
    MoneyConverter a = k_Balance;
    float share = k_Share;
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(share);
        MoneyConverter part = MoneyConverter::GetPurcentage(a, share);
        benchmark::DoNotOptimize(part);
    }
}

// The share as a fixed-point fraction in millionths, the usual way to take a float
// percentage of a wide integer.
void Uint128GetPurcentage(benchmark::State& i_State)
{
    Uint128 a = ToUint128(k_Balance);
    float share = k_Share;
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(share);
        const auto millionths = static_cast<Uint128>(std::nearbyint(share * 1'000'000.0f));
        Uint128 part = a * millionths / 1'000'000;
        benchmark::DoNotOptimize(part);
    }
}

void MoneyGetString(benchmark::State& i_State)
{
    MoneyConverter a = k_Balance;
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        std::string text = a.GetString();
        benchmark::DoNotOptimize(text);
    }
}

// Like for like: the same money text, made from the integer.
void Uint128GetString(benchmark::State& i_State)
{
    Uint128 a = ToUint128(k_Balance);
    if (ToMoneyText(a) != k_Balance.GetString())
        i_State.SkipWithError("the integer's text differs from the money text");
    for (auto _ : i_State)
    {
        benchmark::DoNotOptimize(a);
        std::string text = ToMoneyText(a);
        benchmark::DoNotOptimize(text);
    }
}
} // namespace

BENCHMARK(MoneyAddition);
BENCHMARK(Uint128Addition);
BENCHMARK(MoneyMultiply);
BENCHMARK(Uint128Multiply);
BENCHMARK(MoneyGetPurcentage);
BENCHMARK(Uint128GetPurcentage);
BENCHMARK(MoneyGetString);
BENCHMARK(Uint128GetString);

BENCHMARK_MAIN();
