#include "demohotel/CivilDate.h"

#include "platform/Calendar.h"

#include <cstdio>

namespace ravelt {

std::optional<CivilDate> CivilDate::fromYmd(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    if (day > daysInMonth(year, month))
        return std::nullopt;
    return CivilDate(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

CivilDate CivilDate::plusDays(std::int64_t n) const
{
    return CivilDate(days_ + n);
}

CivilDate::Ymd CivilDate::ymd() const
{
    long long y = 0;
    unsigned m = 0, d = 0;
    civilFromDays(days_, y, m, d);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int CivilDate::year() const { return ymd().y; }
int CivilDate::month() const { return ymd().m; }
int CivilDate::day() const { return ymd().d; }

std::string CivilDate::iso() const
{
    Ymd v = ymd();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", v.y, v.m, v.d);
    return buf;
}

}
