#pragma once
#include "platform/Currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravelt {

// Conversions of the raw bytes an Access file stores for a fixed-size field into the
// values the program keeps, done here rather than by the reading library so that they
// are exact and cover every value the file can hold.

// The 8 bytes of a Date/Time field: a little-endian double counting days since
// 1899-12-30, its fraction the time of day. For a negative value the whole part is the
// day (counted back from that epoch) and the fraction still counts forward from its
// midnight: -1.25 is 1899-12-29 06:00. The result is "yyyy-mm-dd hh:mm:ss", with ".fff"
// added when the value holds milliseconds. nullopt for a value outside the years 100
// to 9999 (the range the engine allows), or not finite, or not 8 bytes.
std::optional<std::string> jetDateText(std::string_view raw);
// The same from the day count itself.
std::optional<std::string> jetDateText(double days);

// The 8 bytes of a Currency field: a little-endian 64-bit count of ten-thousandths, the
// program's own Currency exactly. nullopt when not 8 bytes.
std::optional<Currency> jetCurrency(std::string_view raw);

// A little-endian whole number of 1, 2 or 4 bytes (Byte unsigned, the others signed).
std::optional<long long> jetWhole(std::string_view raw, bool isUnsigned);

// A little-endian IEEE float (4 bytes) or double (8 bytes), as a double (a float widens
// exactly).
std::optional<double> jetFloating(std::string_view raw);

// The 16 bytes of a Replication ID as the engine shows it:
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the first three groups little-endian.
std::optional<std::string> jetGuidText(std::string_view raw);

}
