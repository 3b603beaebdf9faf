#include "platform/AtomicFile.h"
#include "testing/ShellRun.h"
#include "testing/TempFolder.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace ravelt;
using ravelt::testing::runShell;
using ravelt::testing::shellQuoted;
using ravelt::testing::ShellOutcome;

namespace {

// Runs the program in 'folder' as workstation 3, without a display.
ShellOutcome ravelt(const std::filesystem::path& folder, const std::string& args)
{
    return runShell("cd " + shellQuoted(folder.string()) + " && env -u RAVELT_PASSWORD -u DISPLAY -u WAYLAND_DISPLAY PCLocal=3 " +
                    shellQuoted(RAVELT_EXE) + " " + args);
}

// The workbook checked by an independent reader: the test data's script reads the report
// file by itself and the workbook with openpyxl, and compares every cell.
ShellOutcome verifica(const std::filesystem::path& folder)
{
    return runShell("/usr/bin/python3 " + shellQuoted(std::string(RAVELT_APP_TEST_DATA) + "/verifica_xlsx.py") + " " +
                    shellQuoted((folder / "FD3").string()) + " " + shellQuoted((folder / "fd3.xlsx").string()));
}

// A demo hotel's year, its cash report and its table print of the columns.
class XlsxChart : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new ravelt::testing::TempFolder();
        ShellOutcome r = ravelt(root->path(), "demo hotel --days 365 --from 01/01/2026 --rooms 12 --seed 7");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        r = ravelt(hotel(), "report --from 01/01/2026 --to 31/12/2026");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    static void TearDownTestSuite() { delete root; }
    static std::filesystem::path hotel() { return root->path() / "hotel"; }
    static ravelt::testing::TempFolder* root;
};

ravelt::testing::TempFolder* XlsxChart::root = nullptr;

TEST_F(XlsxChart, TheYearsWorkbookHoldsTheReportsNumbersAndTotals)
{
    ShellOutcome r = ravelt(hotel(), "xlsx");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, (hotel() / "fd3.xlsx").string() + "\n");
    ShellOutcome v = verifica(hotel());
    EXPECT_EQ(v.status, 0) << v.out << v.err;
    // 365 days and the totals row; the demo's columns all in the chart.
    EXPECT_NE(v.out.find("righe 366 "), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("date 365 "), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("formule 13 "), std::string::npos) << v.out;
    EXPECT_EQ(v.out.find("serie 0\n"), std::string::npos) << v.out;
    EXPECT_EQ(v.out.find("serie -1\n"), std::string::npos) << v.out;
}

TEST_F(XlsxChart, TheTablePrintsWorkbookHoldsItsTable)
{
    ravelt::testing::TempFolder copy;
    for (const auto& e : std::filesystem::directory_iterator(hotel()))
        if (e.is_regular_file())
            std::filesystem::copy(e.path(), copy.path() / e.path().filename());
    ASSERT_EQ(ravelt(copy.path(), "table-print ColonneRavelt").status, 0);
    ShellOutcome r = ravelt(copy.path(), "xlsx");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ShellOutcome v = verifica(copy.path());
    EXPECT_EQ(v.status, 0) << v.out << v.err;
    EXPECT_NE(v.out.find("serie -1"), std::string::npos) << "no chart for a table that is not the cash report: " << v.out;

    // Not the cash report: no picture.
    ShellOutcome chart = ravelt(copy.path(), "chart");
    EXPECT_EQ(chart.status, 1);
    EXPECT_NE(chart.err.find("non è il dettaglio incassi"), std::string::npos) << chart.err;
    EXPECT_FALSE(std::filesystem::exists(copy / "fd3.svg"));

    // A report without a table: told, and the workbook there stays as it was.
    const std::string prima = copy.read("fd3.xlsx");
    copy.write("FD3", "testo libero\r\n");
    r = ravelt(copy.path(), "xlsx");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("non contiene una tabella"), std::string::npos) << r.err;
    EXPECT_EQ(copy.read("fd3.xlsx"), prima);
}

TEST_F(XlsxChart, TheChartIsWrittenAsSvgOrPng)
{
    ShellOutcome svg = ravelt(hotel(), "chart");
    ASSERT_EQ(svg.status, 0) << svg.out << svg.err;
    EXPECT_EQ(svg.out, (hotel() / "fd3.svg").string() + "\n");
    const std::string testo = readFileBytes(hotel() / "fd3.svg");
    EXPECT_NE(testo.find("Dettaglio incassi dal 01/01/2026 al 31/12/2026"), std::string::npos);

    const auto png = hotel() / "incassi.png";
    ShellOutcome r = ravelt(hotel(), "chart --out incassi.png");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    QImage img(QString::fromStdString(png.string()));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(1600, 900));
    int colorati = 0;
    for (int y = 100; y < 750; y += 3)
        for (int x = 140; x < 1560; x += 3)
            colorati += qRed(img.pixel(x, y)) != qGreen(img.pixel(x, y)) || qGreen(img.pixel(x, y)) != qBlue(img.pixel(x, y));
    EXPECT_GT(colorati, 10000) << "the plot holds coloured bars, not only the white ground and grey lines";

    r = ravelt(hotel(), "chart --out incassi.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("estensione"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(hotel() / "incassi.bmp"));
}

}
