#pragma once
#include "platform/Currency.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravelt {

// What one framed cell of a report line holds, read from its text.
enum class GenereCella {
    Vuota,    // only blanks
    Testo,    // anything the other kinds do not take
    Importo,  // an amount written the Italian way: -1.234,56
    Data,     // a calendar date dd/mm/yyyy
    Numero,   // a whole number: 42, 1.234 (grouped), -7
};

// One cell of a report's table row. 'testo' is the cell's text decoded from code page
// 1252 to UTF-8, without the blanks around it; 'larghezza' the number of characters
// between its two frames in the report line. Only the member of its kind is set.
struct CellaReport {
    GenereCella genere = GenereCella::Vuota;
    std::string testo;
    std::size_t larghezza = 0;
    Currency importo;           // Importo: exact, read digit by digit, never through a locale
    std::int64_t numero = 0;    // Numero
    int giorno = 0, mese = 0, anno = 0;  // Data

    // The Excel date number of a Data cell: days since 30/12/1899.
    std::int64_t numeroDataExcel() const;
};

// Reads one cell's bytes (code page 1252, blanks around it allowed).
//
// An amount is an optional minus, a whole part, a comma and exactly two digits
// ("1.234,56", "-0,50", "1276,00"); a whole number is an optional minus and a whole part
// ("0", "1276", "1.234"). A whole part is digits without a leading zero, or one to three
// digits followed by groups of a point and three digits. A code with a leading zero
// ("01") stays text: it is a code, not a count. A number of more than 15 digits stays
// text, so that every value written as a spreadsheet number is exact to its last digit.
// A date must be a real day of the calendar from 1900 on (31/02/2024 stays text).
CellaReport LeggiCellaReport(std::string_view cella);

// A rule of a table: a line made only of frame pieces (the box-drawing bytes, "|", "+",
// and the lower corners "à" and "ù" that the preview's conversion leaves) and at least
// one horizontal piece (byte 196, "-" or "=").
bool RigaDiRiquadro(std::string_view riga);

// The cells of a table row: a line that starts and ends with a vertical frame (byte 179
// or "|") and is not a rule, cut at every vertical frame. nullopt for any other line
// (text, an empty line, a rule, a page break).
std::optional<std::vector<CellaReport>> CelleRigaReport(std::string_view riga);

}
