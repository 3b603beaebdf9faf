#pragma once
#include "output/TabellaReport.h"
#include "platform/Currency.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ravelt {

// The cash report's table read as figures: for each day the amounts of the money columns
// that have a heading and the day's total; which cells of the table hold what, so that
// the workbook can put formulas over them.
struct IncassiGiornalieri {
    std::string hotel;    // the line above the title; empty when the report has none
    std::string titolo;   // "Dettaglio incassi dal 01/01/2026 al 31/12/2026"
    std::string periodo;  // "dal 01/01/2026 al 31/12/2026"

    // The money columns with a heading, by their index in a table row, and their headings.
    std::vector<std::size_t> colonne;
    std::vector<std::string> intestazioni;
    std::size_t colonnaTotale = 0;
    // Every column of figures (the ten money columns, the total, the two counts), by index.
    std::vector<std::size_t> colonneCifre;

    struct Giorno {
        std::string data;               // dd/mm/yyyy
        std::vector<Currency> importi;  // one per entry of 'colonne'
        Currency totale;
    };
    std::vector<Giorno> giorni;
    // The rows of the table holding the days (in order) and the totals.
    std::vector<std::size_t> righeGiorni;
    std::size_t rigaTotali = 0;
};

// Whether the table is the cash report's: its headings row begins with "Data Rif." and
// ends with "TOTALE", "PRES" and "CAM.", with at least one money column between.
bool TabellaDiCassa(const TabellaReport& t);

// Reads the cash report's figures. Raises std::runtime_error, with a message for the
// operator naming the row and the column, when a row has not the headings' number of
// cells, when a day cell is not a date, a money cell not an amount (or blank, in a
// column without heading), a count cell not a whole number, when the totals row is
// missing or is not the last row, or when a period total is not the sum of its days (a
// report edited by hand): no figure is ever taken from a cell that could not be read.
IncassiGiornalieri LeggiIncassiGiornalieri(const TabellaReport& t);

}
