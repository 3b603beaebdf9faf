#pragma once
#include "output/TabellaReport.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace ravelt {

// The name of the report's sheet and of the chart's, as the workbook's readers find them.
inline constexpr const char* FoglioReport = "Report";
inline constexpr const char* FoglioGrafico = "Grafico";

// Writes a report's table as a spreadsheet workbook, replacing 'destinazione' in one
// step. The sheet FoglioReport holds the lines above the table, then one row per table
// row, one cell per framed cell: amounts as numbers "#,##0.00", dates as dates
// "dd/mm/yyyy", whole numbers as numbers, the rest as text; the headings row stays in
// view (frozen) and each column is as wide as the report's.
//
// The cash report gets more: its totals row is made of SUM formulas over the days,
// written with the report's totals as their values, and the sheet FoglioGrafico holds a
// chart of the days' takings stacked by money column (when there are days and headed
// columns). A cash report whose figures cannot all be read raises std::runtime_error
// (see LeggiIncassiGiornalieri), and so does a workbook that cannot be written; the
// destination then keeps what it held.
void ScriviCartellaXlsx(const TabellaReport& tabella, const std::filesystem::path& destinazione);

// Reads the report file and writes its workbook. A missing file, a report without a
// table, a cash report that cannot be read: std::runtime_error with the reason for the
// operator, and no workbook is written.
void ConvertiXlsx(const std::filesystem::path& report, const std::filesystem::path& xlsx);

// The workbook of a workstation, beside its CSV file: "fd" + the number + ".xlsx".
std::string NomeFileXlsx(std::int16_t pcLocal);

}
