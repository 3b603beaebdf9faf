#pragma once
#include "output/IncassiGiornalieri.h"

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ravelt {

// The picture of the days' takings: one stacked bar per day made of the headed money
// columns (amounts below zero stacked downwards), a line through the days' totals, the
// title with the period and the hotel, the headings in the legend and the amounts of
// the axis written the Italian way (1.234,56).
enum class FormatoGrafico { Svg, Png };

inline constexpr int LarghezzaGrafico = 1600;
inline constexpr int AltezzaGrafico = 900;

// The picture's format from the file's extension, ".svg" or ".png" in any letter case;
// nullopt for any other.
std::optional<FormatoGrafico> FormatoGraficoDelFile(const std::filesystem::path& file);

// The colour of the i-th headed column's bars and legend box, and of the totals' line.
QColor ColoreSerieGrafico(std::size_t i);
QColor ColoreTotaleGrafico();

// The picture's bytes. Needs the toolkit's application (fonts). Raises std::runtime_error
// when there is nothing to draw: no day in the period, or no column with a heading.
std::string GraficoIncassi(const IncassiGiornalieri& incassi, FormatoGrafico formato);

// Reads the cash report file and replaces 'file' in one step with its picture, in the
// format of the file's extension. An unknown extension, a missing report, a report that
// is not the cash report or cannot be read: std::runtime_error with the reason for the
// operator, and no file is written.
void ConvertiGrafico(const std::filesystem::path& report, const std::filesystem::path& file);

// The picture of a workstation by default: "fd" + the number + ".svg".
std::string NomeFileGrafico(std::int16_t pcLocal);

}
