#include "output/CellaReport.h"

#include "platform/BoxDrawing.h"
#include "platform/Calendar.h"
#include "platform/Cp1252.h"

namespace ravelt {

namespace {

// The most digits a number read from a cell may have: every integer up to 10^15 is
// exact in a double, so the spreadsheet holds the report's value to its last digit.
constexpr std::size_t CifreMassime = 15;

bool cifra(char c) { return c >= '0' && c <= '9'; }

std::string_view senzaBlanchi(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The digits of a whole part written plainly ("0", "1276", no leading zero) or grouped
// ("1.234", "12.345.678": one to three digits, then groups of a point and three
// digits). nullopt for anything else.
std::optional<std::string> cifreIntere(std::string_view s)
{
    if (s.empty() || (s.front() == '0' && s.size() > 1))
        return std::nullopt;
    std::string digits;
    std::size_t i = 0;
    while (i < s.size() && cifra(s[i]))
        digits += s[i++];
    if (i == s.size())
        return digits;
    if (digits.size() > 3)
        return std::nullopt;
    while (i < s.size()) {
        if (s[i] != '.' || s.size() - i < 4)
            return std::nullopt;
        for (std::size_t k = 1; k <= 3; ++k) {
            if (!cifra(s[i + k]))
                return std::nullopt;
            digits += s[i + k];
        }
        i += 4;
    }
    return digits;
}

// The value of at most CifreMassime digits; nullopt when there are more.
std::optional<std::int64_t> valore(const std::string& digits)
{
    if (digits.size() > CifreMassime)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

bool leggiImporto(std::string_view s, CellaReport& c)
{
    const bool meno = !s.empty() && s.front() == '-';
    if (meno)
        s.remove_prefix(1);
    if (s.size() < 4 || s[s.size() - 3] != ',' || !cifra(s[s.size() - 2]) || !cifra(s.back()))
        return false;
    auto intera = cifreIntere(s.substr(0, s.size() - 3));
    if (!intera)
        return false;
    auto centesimi = valore(*intera + std::string(s.substr(s.size() - 2)));
    if (!centesimi)
        return false;
    c.genere = GenereCella::Importo;
    c.importo = Currency::fromUnits((meno ? -*centesimi : *centesimi) * (Currency::Scale / 100));
    return true;
}

bool leggiNumero(std::string_view s, CellaReport& c)
{
    const bool meno = !s.empty() && s.front() == '-';
    if (meno)
        s.remove_prefix(1);
    auto digits = cifreIntere(s);
    if (!digits)
        return false;
    auto v = valore(*digits);
    if (!v)
        return false;
    c.genere = GenereCella::Numero;
    c.numero = meno ? -*v : *v;
    return true;
}

bool leggiData(std::string_view s, CellaReport& c)
{
    if (s.size() != 10 || s[2] != '/' || s[5] != '/')
        return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!cifra(s[i]))
            return false;
    const int d = (s[0] - '0') * 10 + (s[1] - '0');
    const int m = (s[3] - '0') * 10 + (s[4] - '0');
    const int y = (s[6] - '0') * 1000 + (s[7] - '0') * 100 + (s[8] - '0') * 10 + (s[9] - '0');
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return false;
    c.genere = GenereCella::Data;
    c.giorno = d;
    c.mese = m;
    c.anno = y;
    return true;
}

bool verticale(char b) { return b == BoxDrawing::Vertical || b == '|'; }

}

std::int64_t CellaReport::numeroDataExcel() const
{
    return serialDay(anno, static_cast<unsigned>(mese), static_cast<unsigned>(giorno));
}

CellaReport LeggiCellaReport(std::string_view cella)
{
    CellaReport c;
    c.larghezza = cella.size();
    const std::string_view s = senzaBlanchi(cella);
    c.testo = fromCp1252(s);
    if (s.empty())
        return c;
    if (!leggiImporto(s, c) && !leggiData(s, c) && !leggiNumero(s, c))
        c.genere = GenereCella::Testo;
    return c;
}

bool RigaDiRiquadro(std::string_view riga)
{
    bool orizzontale = false;
    for (char b : riga) {
        switch (b) {
        case BoxDrawing::Horizontal:
        case '-':
        case '=':
            orizzontale = true;
            break;
        case BoxDrawing::Vertical:
        case BoxDrawing::TopLeft:
        case BoxDrawing::TopRight:
        case BoxDrawing::BottomLeft:
        case BoxDrawing::BottomRight:
        case BoxDrawing::TopTee:
        case BoxDrawing::BottomTee:
        case BoxDrawing::LeftTee:
        case BoxDrawing::RightTee:
        case BoxDrawing::Cross:
        case '|':
        case '+':
        case '\xE0':  // à, a lower left corner after the preview's conversion
        case '\xF9':  // ù, a lower right corner after the same
            break;
        default:
            return false;
        }
    }
    return orizzontale;
}

std::optional<std::vector<CellaReport>> CelleRigaReport(std::string_view riga)
{
    if (riga.size() < 2 || !verticale(riga.front()) || !verticale(riga.back()) || RigaDiRiquadro(riga))
        return std::nullopt;
    std::vector<CellaReport> celle;
    std::size_t inizio = 1;
    for (std::size_t i = 1; i < riga.size(); ++i) {
        if (verticale(riga[i])) {
            celle.push_back(LeggiCellaReport(riga.substr(inizio, i - inizio)));
            inizio = i + 1;
        }
    }
    return celle;
}

}
