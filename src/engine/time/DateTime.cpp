/*
 * Turns calendar fields into one count of milliseconds since 0001-01-01 and back. Dates pass
 * through a day number relative to 1970-01-01, shifted by k_EpochOffsetDays, while the time of day
 * is plain arithmetic on the remainder of a day. The getters work their field out from the count
 * on each call, so nothing is cached.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
constexpr int64_t k_MsPerDay = 86'400'000;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its very end and January and February
    // belong to the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe
    // 135080, which gives day 0.
    y -= m <= 2;
    // Integer division truncates toward zero; the shift by 399 makes it round down, so yoe stays
    // within 0 to 399 for negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& o_Year, int& o_Month, int& o_Day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term keeps day 146096, the end of a
    // 400-year era, in year 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    o_Year = static_cast<int>(y + (m <= 2));
    o_Month = static_cast<int>(m);
    o_Day = static_cast<int>(d);
}

// constexpr so it is ready before any other file's static date-times are built.
constexpr int64_t k_EpochOffsetDays = -DaysFromCivil(1, 1, 1); // days from 0001-01-01 to 1970-01-01
} // namespace

DateTime DateTime::FromCivil(int i_Year, int i_Month, int i_Day, int i_Hour, int i_Minute, int i_Second,
                             int i_Millisecond) {
    const int64_t days = DaysFromCivil(i_Year, static_cast<unsigned>(i_Month), static_cast<unsigned>(i_Day)) +
                         k_EpochOffsetDays;
    // Fields are summed without a range check, so hour 24 becomes midnight of the next day.
    const int64_t ms = days * k_MsPerDay + ((i_Hour * 60LL + i_Minute) * 60LL + i_Second) * 1000LL + i_Millisecond;
    return DateTime(ms);
}

DateTime DateTime::MinValue() { return DateTime(0); }
DateTime DateTime::MaxValue() { return FromCivil(9999, 12, 31, 23, 59, 59, 999); }

DateTime DateTime::FromSystemLocal(std::chrono::system_clock::time_point i_Point) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(i_Point.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The broken-down time stops at whole seconds, so the milliseconds come from ms.
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec, static_cast<int>(ms % 1000));
}

void DateTime::Civil(int& o_Year, int& o_Month, int& o_Day) const {
    CivilFromDays(m_Milliseconds / k_MsPerDay - k_EpochOffsetDays, o_Year, o_Month, o_Day);
}

int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }
int DateTime::Hour() const { return static_cast<int>(m_Milliseconds % k_MsPerDay / 3'600'000); }
int DateTime::Minute() const { return static_cast<int>(m_Milliseconds % 3'600'000 / 60'000); }
int DateTime::Second() const { return static_cast<int>(m_Milliseconds % 60'000 / 1000); }
int DateTime::Millisecond() const { return static_cast<int>(m_Milliseconds % 1000); }

DateTime DateTime::AddSeconds(double i_Seconds) const {
    const double target = static_cast<double>(m_Milliseconds) + std::round(i_Seconds * 1000.0);
    const double lo = static_cast<double>(MinValue().m_Milliseconds);
    const double hi = static_cast<double>(MaxValue().m_Milliseconds);
    // Clamped while still a double, because converting an out-of-range double to int64_t is
    // undefined. Both limits are below 2^53 and therefore exact.
    return DateTime(static_cast<int64_t>(std::clamp(target, lo, hi)));
}

double DateTime::SecondsSince(DateTime i_Earlier) const {
    return static_cast<double>(m_Milliseconds - i_Earlier.m_Milliseconds) / 1000.0;
}

} // namespace engine
