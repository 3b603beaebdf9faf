#include "output/CellaReport.h"
#include "output/TabellaReport.h"

#include <gtest/gtest.h>

using namespace ravelt;

namespace {

// Each cell text with the kind it is read as and its value: the Italian amounts to the
// cent, the whole numbers, the dates; and the near misses that must stay text.
TEST(CellaReport, KindsAndValues)
{
    struct Case {
        const char* cella;
        GenereCella genere;
        std::int64_t valore;  // cents, the number, or the Excel date number
    } cases[] = {
        {"      0,00", GenereCella::Importo, 0},
        {"  1.234,56", GenereCella::Importo, 123456},
        {"-150.000,00", GenereCella::Importo, -15000000},
        {"1.500.000,00", GenereCella::Importo, 150000000},
        {"     -0,50", GenereCella::Importo, -50},
        {"1234,56", GenereCella::Importo, 123456},
        {"9.999.999.999.999,99", GenereCella::Importo, 999999999999999},
        {"99.999.999.999.999,99", GenereCella::Testo, 0},  // 16 digits: not exact as a double
        {"12,5", GenereCella::Testo, 0},
        {"1.23,45", GenereCella::Testo, 0},
        {"1.2345,00", GenereCella::Testo, 0},
        {"01,00", GenereCella::Testo, 0},
        {"1,234", GenereCella::Testo, 0},
        {"   0", GenereCella::Numero, 0},
        {"1276", GenereCella::Numero, 1276},
        {"1.234", GenereCella::Numero, 1234},
        {"-7", GenereCella::Numero, -7},
        {"01", GenereCella::Testo, 0},
        {"1.23", GenereCella::Testo, 0},
        {"12a", GenereCella::Testo, 0},
        {"-", GenereCella::Testo, 0},
        {"01/01/2026", GenereCella::Data, 46023},
        {"29/02/2024", GenereCella::Data, 45351},
        {"01/03/1900", GenereCella::Data, 61},
        {"29/02/2023", GenereCella::Testo, 0},
        {"31/04/2024", GenereCella::Testo, 0},
        {"00/01/2024", GenereCella::Testo, 0},
        {"1/1/2024", GenereCella::Testo, 0},
        {"Data Rif. ", GenereCella::Testo, 0},
        {"          ", GenereCella::Vuota, 0},
        {"", GenereCella::Vuota, 0},
    };
    for (const auto& c : cases) {
        CellaReport r = LeggiCellaReport(c.cella);
        EXPECT_EQ(r.genere, c.genere) << '"' << c.cella << '"';
        EXPECT_EQ(r.larghezza, std::string_view(c.cella).size()) << c.cella;
        if (r.genere != c.genere)
            continue;
        switch (r.genere) {
        case GenereCella::Importo: EXPECT_EQ(r.importo.units(), c.valore * 100) << c.cella; break;
        case GenereCella::Numero: EXPECT_EQ(r.numero, c.valore) << c.cella; break;
        case GenereCella::Data: EXPECT_EQ(r.numeroDataExcel(), c.valore) << c.cella; break;
        default: break;
        }
    }
}

TEST(CellaReport, TextIsTrimmedAndDecodedFromTheCodePage)
{
    CellaReport c = LeggiCellaReport("  Citt\xe0 d'Agenzia  ");
    EXPECT_EQ(c.genere, GenereCella::Testo);
    EXPECT_EQ(c.testo, "Città d'Agenzia");
    EXPECT_EQ(c.larghezza, 19u);
}

// Which lines are table rows, and their cells: the report's box-drawing frames, the
// table print's "|" frames, and the lines the preview leaves after converting a report.
TEST(CellaReport, RowsRulesAndOtherLines)
{
    struct Case {
        std::string riga;
        bool riquadro;
        std::vector<std::string> celle;  // empty: not a table row
    } cases[] = {
        {"\xb3" "01/01/2026\xb3    100,00\xb3  12\xb3", false, {"01/01/2026", "100,00", "12"}},
        {"|Col.|Intestazione|Sigla |", false, {"Col.", "Intestazione", "Sigla"}},
        {"\xb3" "a\xb3\xb3" "b\xb3", false, {"a", "", "b"}},
        {"\xda\xc4\xc4\xc2\xc4\xbf", true, {}},
        {"\xc3\xc4\xc4\xc5\xc4\xb4", true, {}},
        {"\xc0\xc4\xc4\xc1\xc4\xd9", true, {}},
        {"|====|======|", true, {}},
        {"|---|---|", true, {}},
        {"\xe0---\xf9", true, {}},  // a bottom rule after the preview's conversion
        {"\xb3\xb3", false, {""}},
        {"Hotel Bellavista", false, {}},
        {"\xb3 non chiusa", false, {}},
        {"\f", false, {}},
        {"", false, {}},
        {"|", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RigaDiRiquadro(c.riga), c.riquadro) << c.riga;
        auto celle = CelleRigaReport(c.riga);
        if (c.celle.empty()) {
            EXPECT_FALSE(celle) << c.riga;
            continue;
        }
        ASSERT_TRUE(celle) << c.riga;
        std::vector<std::string> testi;
        for (const auto& cella : *celle)
            testi.push_back(cella.testo);
        EXPECT_EQ(testi, c.celle) << c.riga;
    }
}

// The table of a paginated report: the lines above, the headings, and the rows without
// the rules, the page break, the next page's head and headings, and a row of blanks.
TEST(TabellaReport, PagesAndRulesLeaveNoRows)
{
    const std::vector<std::string> righe = {
        "Hotel : Bellavista",
        "07/12/2026      Colonne      11:30",
        "|====|======|",
        "|Col.|Sigla |",
        "|====|======|",
        "|   1|    01|",
        "\f",
        "Hotel : Bellavista",
        "07/12/2026      Colonne      11:30",
        "|====|======|",
        "|Col.|Sigla |",
        "|====|======|",
        "|   2|    02|",
        "|    |      |",
        "|====|======|",
        "",
        "\f",
    };
    auto t = LeggiTabellaReport(righe);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->righeSopra, (std::vector<std::string>{"Hotel : Bellavista", "07/12/2026 Colonne 11:30"}));
    ASSERT_EQ(t->intestazioni.size(), 2u);
    EXPECT_EQ(t->intestazioni[1].testo, "Sigla");
    EXPECT_EQ(t->intestazioni[1].larghezza, 6u);
    ASSERT_EQ(t->righe.size(), 2u);
    EXPECT_EQ(t->righe[0][0].numero, 1);
    EXPECT_EQ(t->righe[1][0].numero, 2);
    EXPECT_EQ(t->righe[1][1].genere, GenereCella::Testo) << "a code keeps its leading zero";

    EXPECT_FALSE(LeggiTabellaReport({"solo testo", "", "\f"}));
    EXPECT_FALSE(LeggiTabellaReport({}));
}

}
