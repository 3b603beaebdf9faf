#pragma once
#include "output/CellaReport.h"

#include <optional>
#include <string>
#include <vector>

namespace ravelt {

// The table of a report file, as the workbook and the chart take it: the text lines
// above the table (the hotel, the title), the headings row, and the rows under it.
struct TabellaReport {
    // The lines before the headings that are neither empty nor rules, in UTF-8, without
    // the blanks around them and with each run of blanks inside made one blank.
    std::vector<std::string> righeSopra;
    std::vector<CellaReport> intestazioni;
    std::vector<std::vector<CellaReport>> righe;
};

// Reads the table from a report file's lines (code-page-1252 bytes without line ends).
// The first table row is the headings row. Rules, empty lines, page breaks and any text
// line after the headings (a page's repeated head) leave no row; so do a row that
// repeats the headings (a new page's) and a row of blank cells. nullopt when the lines
// hold no table row at all: a report that is not a table.
std::optional<TabellaReport> LeggiTabellaReport(const std::vector<std::string>& righe);

}
