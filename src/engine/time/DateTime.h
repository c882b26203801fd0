#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// A local calendar date and time with millisecond resolution, counted from 0001-01-01 00:00:00.
// It carries no time zone: values come from the wall clock already in local time.
class DateTime {
public:
    constexpr DateTime() = default;

    static DateTime FromCivil(int i_Year, int i_Month, int i_Day, int i_Hour = 0, int i_Minute = 0,
                              int i_Second = 0, int i_Millisecond = 0);
    static constexpr DateTime FromTicks(int64_t i_Milliseconds) { return DateTime(i_Milliseconds); }
    static DateTime MinValue();
    static DateTime MaxValue();
    // Converts a point of the system clock to the machine's local time.
    static DateTime FromSystemLocal(std::chrono::system_clock::time_point i_Point);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int64_t Ticks() const { return m_Milliseconds; }

    // Adds whole or fractional seconds, saturating at the representable range.
    DateTime AddSeconds(double i_Seconds) const;
    // Seconds from i_Earlier to this (negative when this is earlier).
    double SecondsSince(DateTime i_Earlier) const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit constexpr DateTime(int64_t i_Milliseconds) : m_Milliseconds(i_Milliseconds) {}
    void Civil(int& o_Year, int& o_Month, int& o_Day) const;

    int64_t m_Milliseconds = 0;
};

} // namespace engine
