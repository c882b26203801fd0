// Money values: arithmetic on any groups (a store can hold anything) never misbehaves, and on
// normalised values it is exact, keeps its groups in range and writes the text it promises.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "game/MoneyConverter.h"

namespace {

using Amount = __int128;

// Lowest group first: index i weighs 1000 to the power i. Total, Show and CheckText depend on this
// order, and k_Suffixes is matched to it by index.
constexpr std::array<int32_t MoneyConverter::*, 8> k_Groups{
    &MoneyConverter::Coins,    &MoneyConverter::Kilos,       &MoneyConverter::Million,     &MoneyConverter::Billion,
    &MoneyConverter::Trillion, &MoneyConverter::Quadrillion, &MoneyConverter::Quintillion, &MoneyConverter::Sextillion};
constexpr std::array<const char*, 8> k_Suffixes{"", "K", "M", "B", "T", "Q", "QT", "S"};

// Hands out the input front to back. When fewer bytes remain than a value needs, the missing ones
// stay zero, so short or empty input still gives complete values.
struct Reader {
    const uint8_t* Data;
    size_t Size;
    template <class T>
    T Take() {
        T value{};
        const size_t n = Size < sizeof(T) ? Size : sizeof(T);
        std::memcpy(&value, Data, n);
        Data += n;
        Size -= n;
        return value;
    }
};

MoneyConverter Value(Reader& i_Reader, bool i_Normalised) {
    MoneyConverter value;
    for (auto group : k_Groups) {
        const int32_t raw = i_Reader.Take<int32_t>();
        // The unsigned cast keeps the remainder in 0 to 999: -1 becomes 4294967295 and gives 295,
        // where a signed remainder would stay negative.
        value.*group = i_Normalised ? static_cast<int32_t>(static_cast<uint32_t>(raw) % 1000u) : raw;
    }
    return value;
}

// Folds the groups from the highest down: Kilos 2 and Coins 5 give 2 * 1000 + 5 = 2005. Eight full
// groups need 24 digits, more than 64 bits hold.
Amount Total(const MoneyConverter& i_Value) {
    Amount total = 0;
    for (size_t i = k_Groups.size(); i-- > 0;) total = total * 1000 + (i_Value.*k_Groups[i]);
    return total;
}

bool InRange(const MoneyConverter& i_Value) {
    for (auto group : k_Groups)
        if (i_Value.*group < 0 || i_Value.*group > 999) return false;
    return true;
}

std::string Show(const MoneyConverter& i_Value) {
    std::string text;
    for (size_t i = k_Groups.size(); i-- > 0;) text += std::to_string(i_Value.*k_Groups[i]) + (i ? "," : "");
    return text;
}

// The highest group of at least 1 picks the suffix, and only the group just below it is shown:
// Kilos 2 with Coins 5 must read "2.005K", with Coins 50 "2.050K", with Coins 0 "2.0K".
void CheckText(const MoneyConverter& i_Value) {
    const std::string text = i_Value.GetString();
    for (size_t i = k_Groups.size(); i-- > 1;) {
        if (i_Value.*k_Groups[i] >= 1) {
            // A lower group of 1 to 99 keeps its leading zeros; a lower group of 0 is one "0".
            const int32_t lower = i_Value.*k_Groups[i - 1];
            const std::string padding = lower >= 1 && lower <= 9 ? "00" : lower >= 10 && lower <= 99 ? "0" : "";
            const std::string expected =
                std::to_string(i_Value.*k_Groups[i]) + "." + padding + std::to_string(lower) + k_Suffixes[i];
            FUZZ_CHECK(text == expected, Show(i_Value) + " shows as " + text);
            return;
        }
    }
    FUZZ_CHECK(text == std::to_string(i_Value.Coins), Show(i_Value) + " shows as " + text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size) {
    Reader reader{i_Data, i_Size};
    const bool normalised = (reader.Take<uint8_t>() & 1) == 0;
    const MoneyConverter a = Value(reader, normalised);
    const MoneyConverter b = Value(reader, normalised);
    // The remainder keeps its sign, so the factor runs from -39 to 39.
    const int32_t factor = reader.Take<int8_t>() % 40; // repeated addition: keep it short
    const float share = static_cast<float>(reader.Take<uint16_t>()) / 65535.0f; // a fraction from 0 to 1

    const MoneyConverter sum = MoneyConverter::Addition(a, b);
    const MoneyConverter difference = MoneyConverter::Substarction(a, b);
    const MoneyConverter product = MoneyConverter::Multiply(a, factor);
    const MoneyConverter part = MoneyConverter::GetPurcentage(a, share);
    const bool atLeast = MoneyConverter::Compare(a, b);
    (void)MoneyConverter::IsEqual(a, b);
    for (const MoneyConverter* value : {&a, &b, &sum, &difference, &product, &part}) (void)value->GetString();
    // Raw groups only have to get through the calls above; the checks below hold for groups of 0
    // to 999.
    if (!normalised) return 0;

    constexpr Amount k_Max = Amount{1000000000000} * 1000000000000 - 1; // 999 in every group
    const Amount exact = Total(a) + Total(b);
    FUZZ_CHECK(InRange(sum), Show(a) + " + " + Show(b) + " = " + Show(sum));
    // A sum past k_Max cannot fit the eight groups, so only its range is checked.
    if (exact <= k_Max) FUZZ_CHECK(Total(sum) == exact, Show(a) + " + " + Show(b) + " = " + Show(sum));
    // No range check here: with a smaller than b the total is negative, and Total accepts groups
    // of either sign.
    FUZZ_CHECK(Total(difference) == Total(a) - Total(b), Show(a) + " - " + Show(b) + " = " + Show(difference));
    FUZZ_CHECK(atLeast == (Total(a) >= Total(b)), Show(a) + " >= " + Show(b));
    FUZZ_CHECK(InRange(product), Show(a) + " x " + std::to_string(factor) + " = " + Show(product));
    // For a factor of zero or less only the range check above applies.
    if (factor >= 1 && Total(a) * factor <= k_Max) FUZZ_CHECK(Total(product) == Total(a) * factor, Show(product));
    // The share is a float, so the part is checked for range and text, not for an exact amount.
    FUZZ_CHECK(InRange(part), Show(a) + " x " + std::to_string(share) + " = " + Show(part));
    CheckText(a);
    CheckText(sum);
    CheckText(part);
    return 0;
}
