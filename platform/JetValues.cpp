#include "platform/JetValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ravelt {

namespace {

std::uint64_t littleEndian(std::string_view raw)
{
    std::uint64_t v = 0;
    for (std::size_t i = raw.size(); i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(raw[i]);
    return v;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back: the
// engine counts days in that calendar for every year it allows.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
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

}

std::optional<std::string> jetDateText(std::string_view raw)
{
    if (raw.size() != 8)
        return std::nullopt;
    const std::uint64_t bits = littleEndian(raw);
    double days;
    std::memcpy(&days, &bits, sizeof days);
    return jetDateText(days);
}

// The time of day is rounded to the millisecond: the engine keeps whole seconds for
// what it is given through its own functions, and a double of days holds them only to
// about a microsecond, so rounding to the millisecond gives back what was stored.
std::optional<std::string> jetDateText(double days)
{
    if (!std::isfinite(days) || days < -700000.0 || days > 3000000.0)
        return std::nullopt;
    const double whole = std::trunc(days);
    long long day = static_cast<long long>(whole);
    long long ms = std::llround(std::fabs(days - whole) * 86400000.0);
    if (ms >= 86400000LL) {
        ms -= 86400000LL;
        ++day;
    }
    long long y;
    unsigned m, d;
    civilFromDays(daysFromCivil(1899, 12, 30) + day, y, m, d);
    if (y < 100 || y > 9999)
        return std::nullopt;
    const long long s = ms / 1000;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, s / 3600, s / 60 % 60, s % 60);
    std::string text = buf;
    if (ms % 1000 != 0) {
        std::snprintf(buf, sizeof buf, ".%03lld", ms % 1000);
        text += buf;
    }
    return text;
}

std::optional<Currency> jetCurrency(std::string_view raw)
{
    if (raw.size() != 8)
        return std::nullopt;
    return Currency::fromUnits(static_cast<std::int64_t>(littleEndian(raw)));
}

std::optional<long long> jetWhole(std::string_view raw, bool isUnsigned)
{
    const std::uint64_t v = littleEndian(raw);
    switch (raw.size()) {
    case 1: return isUnsigned ? static_cast<long long>(v) : static_cast<long long>(static_cast<std::int8_t>(v));
    case 2: return isUnsigned ? static_cast<long long>(v) : static_cast<long long>(static_cast<std::int16_t>(v));
    case 4: return isUnsigned ? static_cast<long long>(v) : static_cast<long long>(static_cast<std::int32_t>(v));
    default: return std::nullopt;
    }
}

std::optional<double> jetFloating(std::string_view raw)
{
    const std::uint64_t bits = littleEndian(raw);
    if (raw.size() == 4) {
        const auto b32 = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &b32, sizeof f);
        return static_cast<double>(f);
    }
    if (raw.size() == 8) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    return std::nullopt;
}

std::optional<std::string> jetGuidText(std::string_view raw)
{
    if (raw.size() != 16)
        return std::nullopt;
    auto b = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(raw[i])); };
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b(3), b(2), b(1), b(0),
                  b(5), b(4), b(7), b(6), b(8), b(9), b(10), b(11), b(12), b(13), b(14), b(15));
    return std::string(buf);
}

}
