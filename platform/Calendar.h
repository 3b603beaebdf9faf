#pragma once
#include <array>
#include <cstdint>

namespace ravelt {

// The months' lengths of a common year, indexed as the program counts months, 1 to 12
// (index 0 unused): the program-wide month table starts as this, and the date checks
// then write February's length for the year they check.
inline constexpr std::array<std::int16_t, 13> CommonYearMonthLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The Gregorian leap-year rule, with its century rule (1900 common, 2000 leap), for the
// days the program itself walks and makes. The check of typed dates keeps the suite's
// own rule (every fourth year), so that it agrees with the rest of the suite.
constexpr bool isGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The length of a month of the Gregorian calendar, month 1 to 12.
constexpr int daysInMonth(int year, int month)
{
    return month == 2 && isGregorianLeapYear(year) ? 29 : CommonYearMonthLengths[static_cast<std::size_t>(month)];
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, for any year
// (the year counted from March puts the leap day at its end), and back. The stores of
// the suite's engine and its spreadsheets count dates as days from 30/12/1899 in this
// calendar: serialDay and its inverse work in those days.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

inline constexpr long long SerialDayZero = daysFromCivil(1899, 12, 30);

constexpr long long serialDay(long long y, unsigned m, unsigned d)
{
    return daysFromCivil(y, m, d) - SerialDayZero;
}

constexpr void dateOfSerialDay(long long day, long long& y, unsigned& m, unsigned& d)
{
    civilFromDays(SerialDayZero + day, y, m, d);
}

}
