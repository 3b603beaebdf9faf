#include "platform/JetValues.h"

#include "platform/Calendar.h"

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
    dateOfSerialDay(day, y, m, d);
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
