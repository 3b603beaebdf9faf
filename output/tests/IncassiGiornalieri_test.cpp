#include "output/CartellaXlsx.h"
#include "output/GraficoIncassi.h"
#include "output/IncassiGiornalieri.h"
#include "testing/TempFolder.h"

#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <set>

using namespace ravelt;

namespace {

// A cash report of two days in the report's frames: two headed columns, one without
// heading, the total and the two counts; the totals row adds up.
std::vector<std::string> cassa(const std::string& totaleContanti = "1.300,50", const std::string& giorno2 = "1.200,00")
{
    return {
        "Hotel Bellavista",
        "15/03/2026                                      Dettaglio incassi dal 01/03/2026 al 02/03/2026           09:05",
        "\xda\xc4\xc4\xbf",
        "\xb3" "Data Rif. \xb3" "Contanti  \xb3" "Citt\xe0     \xb3          \xb3 TOTALE   \xb3PRES\xb3" "CAM.\xb3",
        "\xc3\xc4\xc4\xb4",
        "\xb3" "01/03/2026\xb3    100,50\xb3    -20,00\xb3          \xb3     80,50\xb3   4\xb3   2\xb3",
        "\xb3" "02/03/2026\xb3  " + giorno2 + "\xb3      0,00\xb3          \xb3  1.200,00\xb3   6\xb3   0\xb3",
        "\xc3\xc4\xc4\xb4",
        "\xb3          \xb3  " + totaleContanti + "\xb3    -20,00\xb3      0,00\xb3  1.280,50\xb3  10\xb3   2\xb3",
        "\xc0\xc4\xc4\xd9",
        "",
    };
}

IncassiGiornalieri leggi(const std::vector<std::string>& righe)
{
    auto t = LeggiTabellaReport(righe);
    EXPECT_TRUE(t);
    EXPECT_TRUE(TabellaDiCassa(*t));
    return LeggiIncassiGiornalieri(*t);
}

TEST(IncassiGiornalieri, FiguresOfTheDays)
{
    IncassiGiornalieri g = leggi(cassa());
    EXPECT_EQ(g.hotel, "Hotel Bellavista");
    EXPECT_EQ(g.titolo, "Dettaglio incassi dal 01/03/2026 al 02/03/2026");
    EXPECT_EQ(g.periodo, "dal 01/03/2026 al 02/03/2026");
    EXPECT_EQ(g.intestazioni, (std::vector<std::string>{"Contanti", "Città"}));
    EXPECT_EQ(g.colonne, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(g.colonnaTotale, 4u);
    ASSERT_EQ(g.giorni.size(), 2u);
    EXPECT_EQ(g.giorni[0].data, "01/03/2026");
    EXPECT_EQ(g.giorni[0].importi, (std::vector<Currency>{Currency::fromUnits(1005000), Currency::fromUnits(-200000)}));
    EXPECT_EQ(g.giorni[1].totale, Currency::fromUnits(12000000));
    EXPECT_EQ(g.rigaTotali, 2u);
}

// A report that cannot be read to the cent is refused with the place of the fault.
TEST(IncassiGiornalieri, UnreadableReportsAreRefused)
{
    struct Case {
        std::vector<std::string> righe;
        const char* detto;
    } cases[] = {
        {cassa("1.300,00"), "non è la somma dei giorni"},
        {cassa("1.300,50", "1.2OO,00"), "\"1.2OO,00\", che non è un importo"},
        {cassa("1.300,50", "  1200,0"), "che non è un importo"},
    };
    for (const auto& c : cases) {
        try {
            leggi(c.righe);
            ADD_FAILURE() << "accepted: " << c.detto;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.detto), std::string::npos) << e.what();
        }
    }
    auto senzaTotali = cassa();
    senzaTotali.erase(senzaTotali.begin() + 8);
    EXPECT_THROW(leggi(senzaTotali), std::runtime_error);
    auto tabella = LeggiTabellaReport({"|Col.|Sigla|", "|1|01|"});
    ASSERT_TRUE(tabella);
    EXPECT_FALSE(TabellaDiCassa(*tabella));
    EXPECT_THROW(LeggiIncassiGiornalieri(*tabella), std::runtime_error);
}

// The SVG picture read back as XML: its texts hold the title, the hotel, both headings,
// amounts of the axis written the Italian way; its fills hold both columns' colours.
TEST(GraficoIncassi, SvgHoldsTheSeries)
{
    const std::string svg = GraficoIncassi(leggi(cassa()), FormatoGrafico::Svg);
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QStringList testi;
    std::set<QString> riempimenti;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (xml.name() == u"text")
                testi << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else if (xml.attributes().hasAttribute("fill"))
                riempimenti.insert(xml.attributes().value("fill").toString().toLower());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const char* atteso : {"Dettaglio incassi dal 01/03/2026 al 02/03/2026", "Hotel Bellavista", "Contanti", "Città",
                               "Totale del giorno", "01/03/2026", "02/03/2026", "0,00", "1.000,00"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(atteso))) << atteso << " in " << testi.join("|").toStdString();
    for (std::size_t s = 0; s < 2; ++s)
        EXPECT_TRUE(riempimenti.count(ColoreSerieGrafico(s).name())) << ColoreSerieGrafico(s).name().toStdString();
    EXPECT_FALSE(riempimenti.count(ColoreSerieGrafico(2).name())) << "two series only";
}

TEST(GraficoIncassi, PngIsAPictureOfTheSeries)
{
    const std::string png = GraficoIncassi(leggi(cassa()), FormatoGrafico::Png);
    QImage img;
    ASSERT_TRUE(img.loadFromData(QByteArray::fromStdString(png), "PNG"));
    EXPECT_EQ(img.size(), QSize(LarghezzaGrafico, AltezzaGrafico));
    std::map<QRgb, int> colori;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            ++colori[img.pixel(x, y) & 0xffffff];
    EXPECT_GT(colori[ColoreSerieGrafico(0).rgb() & 0xffffff], 100) << "the bars of the first column";
    EXPECT_GT(colori[ColoreSerieGrafico(1).rgb() & 0xffffff], 10) << "the bars of the second column";
}

// Files: an unknown extension or a report that is not the cash report writes nothing;
// a workbook over a report without a table leaves the one already there.
TEST(GraficoIncassi, RefusalsWriteNothing)
{
    ravelt::testing::TempFolder dir;
    std::string cash;
    for (const auto& r : cassa())
        cash += r + "\r\n";
    dir.write("FD1", cash);
    dir.write("FD2", "|Col.|Sigla|\r\n|   1|   01|\r\n");
    dir.write("FD3", "nessuna tabella\r\n");
    EXPECT_THROW(ConvertiGrafico(dir / "FD1", dir / "g.gif"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir / "g.gif"));
    EXPECT_THROW(ConvertiGrafico(dir / "FD2", dir / "g.svg"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir / "g.svg"));
    ConvertiGrafico(dir / "FD1", dir / "g.PNG");
    EXPECT_EQ(dir.read("g.PNG").substr(1, 3), "PNG");

    dir.write("fd3.xlsx", "prima");
    EXPECT_THROW(ConvertiXlsx(dir / "FD3", dir / "fd3.xlsx"), std::runtime_error);
    EXPECT_EQ(dir.read("fd3.xlsx"), "prima");
    ConvertiXlsx(dir / "FD2", dir / "fd3.xlsx");
    EXPECT_EQ(dir.read("fd3.xlsx").substr(0, 2), "PK");
}

}
